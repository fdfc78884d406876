// Builds the 043 and 118 families' files with the support builders, patched
// where the link reads fields the builders leave free.
#include "LinkKit043.h"

#include "LinkKit.h"
#include "model/project/SpsPar.h"
#include "support/Image043_118Builder.h"
#include "tools/cfggen/FwBuilders.h"

#include <filesystem>

namespace orv {

// The project directory is set after the form file, and only the 118 family gets one.
Link043Rig::Link043Rig(uint16_t type, const std::string& drvFile)
    : prj(LoadedWorld(type).Drv(&f.workspace)), drv(*prj.drvCfg), panelType(type)
{
    // The workspace is bound to the project's bundle before the driver number is set.
    f.workspace.SetBundle(&prj.bundle);
    drv.SetDrvNo(DrvNoOf(drvFile));
    prjPath = f.dir.File("ANLAGE1.ORV");
    if (Is118())
        f.workspace.SetFormFile(f.dir.File("ORV118.FRM"));
    f.workspace.SetPrjDir(f.dir.Path());
    emu.Reset(EmuScenario(type));

    const CSpsPar& sps = *prj.sps;
    drvEntry.drvFile = drvFile;
    drvEntry.kind = "100";
    drvEntry.params = {DrvParamSpec::Number("XY", 1, 0, 9), DrvParamSpec::Number("AK", sps.GetDataBlock(), 0, 255),
                       DrvParamSpec::Number("AL", sps.GetSpsAdr(0), 0, 9999),
                       DrvParamSpec::Number("AM", sps.GetSpsAdr(static_cast<uint16_t>(sps.GetLength() - 1)), 0, 9999)};
    // Builds the driver before the image, since the 043 image embeds the driver bytes.
    Rebuild();
}

void Link043Rig::Rebuild()
{
    driver = drvEntry.Build().bytes;
    const uint16_t type = panelType;
    // Type 755 uses OG047. Otherwise one "0" goes before types below 100: 14 gives OG014 and 118
    // gives OG118.
    const std::string id = type == 755 ? "OG047" : "OG" + std::string(type < 100 ? "0" : "") + std::to_string(type);
    if (Is118()) {
        Image118Builder builder;
        builder.SourceName("ANLAGE1.ORV");
        builder.AddDescription("LINK TEST");
        image = builder.Finish();
        // Offset 22 of both image kinds carries the id followed by "100".
        Patch(image, 22, id + "100");
        // The word at 228 is the same 0x1234 under which the recipes are added just below.
        Patch(image, 228, "\x12\x34");
        RecipeImageBuilder recipes;
        recipes.AddRecipes(0x1234, {{1, 2, "\x01\x02\x03\x04"}});
        recipe = recipes.Finish();
        firmware = Fw118Image().Build();
    } else {
        Image043Builder builder;
        builder.SourceName("ANLAGE1.ORV");
        builder.AddDescription("LINK TEST");
        // The 043 image is finished around the driver, so a change of drvEntry needs Rebuild
        // before Write.
        image = builder.Finish(driver);
        Patch(image, 22, id + "100");
    }
}

void Link043Rig::Write()
{
    // The 043 family writes only the image. Its driver travels inside it.
    f.dir.Write("ANLAGE1.BIN", image);
    if (Is118()) {
        f.dir.Write("ANLAGE1.DRV", driver);
        f.dir.Write("ANLAGE1.REC", recipe);
        f.dir.Write("ORV118.FRM", firmware);
    }
}

LinkRun Link043Rig::Transmit()
{
    return RunTransfer(LinkJob(emu.Context(), f.workspace, panelType, 0),
                       TransferFilesOf(f.workspace, panelType, *prj.prj, MakePrjFiles(prjPath, f.workspace.Tags())));
}

LinkRun Link043Rig::Receive(bool withProject)
{
    LinkJob job(emu.Context(), f.workspace, panelType, 0);
    if (!withProject)
        return RunReadBack(job, {});
    return RunReadBack(job, {prj.prj.get(), &drv, prj.sps.get(), loadedSource});
}

bool Link043Rig::Exists(const std::string& name) const
{
    return std::filesystem::exists(f.dir.File(name));
}

// Moves the project directory into a created back/ subdirectory, so read-back output cannot
// overwrite the sent files.
std::string Link043Rig::UseBackDir()
{
    const std::string dir = f.dir.File("back/");
    std::filesystem::create_directories(dir);
    f.workspace.SetPrjDir(dir);
    return dir;
}

std::string Link043Rig::ReadBack(const std::string& name) const
{
    return f.dir.Read("back/" + name);
}

bool Link043Rig::ExistsBack(const std::string& name) const
{
    return Exists("back/" + name);
}

std::vector<std::string> Link043WithoutWrites(const std::vector<std::string>& log)
{
    // Keeps empty entries and every entry not starting with 'W'.
    std::vector<std::string> out;
    for (const std::string& e : log)
        if (e.empty() || e[0] != 'W')
            out.push_back(e);
    return out;
}

std::vector<uint8_t> Link043Bytes(const std::string& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// The panel's check word is the sum of the bytes at 2 to 0x7FFF, the erased
// rest of the bank included.
panelemu::PanelScenario Link043Holding(const Link043Rig& rig, uint8_t bank, bool validChecksum,
                                       panelemu::PanelScenario s)
{
    // Example of the checksum: a 0x100-byte image whose bytes from 2 on sum to 0x1234 gives 0x1234
    // + 0xFF * 0x7F00 = 0x7E9334, masked to 0x9334. The image is assumed to be at most 0x8000
    // bytes.
    std::vector<uint8_t> bytes = Link043Bytes(rig.image);
    uint32_t sum = 0;
    for (size_t i = 2; i < bytes.size(); ++i)
        sum += bytes[i];
    sum += 0xFFu * (0x8000u - bytes.size());
    sum &= 0xFFFF;
    // Flipping the lowest bit makes the stored word wrong while the rest of the image stays
    // intact.
    if (!validChecksum)
        sum ^= 1;
    // The word is stored high byte first over the first two image bytes, and the copy is preloaded
    // at address 0 of the bank.
    bytes[0] = static_cast<uint8_t>(sum >> 8);
    bytes[1] = static_cast<uint8_t>(sum);
    s.preloads.push_back({bank, 0, bytes});
    return s;
}

// Status bytes 4 and 5 are set to 1, the image goes to bank 0 at 0, the recipe to bank 0x30 at 0
// and the driver to bank 0x20 from address 4.
panelemu::PanelScenario Link118Holding(const Link043Rig& rig, panelemu::PanelScenario s)
{
    s.status[4] = 0x01;
    s.status[5] = 0x01;
    s.preloads.push_back({0, 0, Link043Bytes(rig.image)});
    s.preloads.push_back({0x30, 0, Link043Bytes(rig.recipe)});
    s.preloads.push_back({0x20, 4, Link043Bytes(rig.driver)});
    return s;
}

std::string Link043Ident(const std::string& idAndDigits, char sub)
{
    std::string id = idAndDigits + sub;
    // Pads with spaces, or truncates, to exactly 30 chars. "OG036299" with '0' becomes 9 chars and
    // 21 spaces.
    id.resize(30, ' ');
    return id;
}

} // namespace orv
