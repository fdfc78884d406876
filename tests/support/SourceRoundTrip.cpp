/*
 * Projects for source round trips are built here. Each is a parser world with a 256-word example
 * PLC parameter set, one shared firmware variable source and driver 5. WriteSource and ReadSource
 * pass a project through a file in a temporary directory. CheckAgreement chains them: W1 is
 * written from the built project and read into a new project, W2 is written from that and read
 * into a third, and W3 is written from the third. W3 must equal W2 and leave nothing out. W1 must
 * only read without error and without questions.
 */
#include "support/SourceRoundTrip.h"

#include "model/project/DrvCfg.h"
#include "model/project/FwVarSource.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarList.h"
#include "model/project/PanelType.h"
#include "source/reader/ParsOrvFile.h"
#include "source/writer/RestOrv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace orv {

namespace {

constexpr uint16_t kDriver = 5;
constexpr uint32_t kIntFlags = 0x33FB;

// Words 0 to 14 get system items with text 1, and words 15 to 22 get message items. Words 23 to 29
// get system items with text 2, and 30 to 255 get variables. Each of the 256 words of Length(256)
// gets one item. Message starts step by 16: word 15 starts at 0, and word 22 at 112.
SpsParBuilder ExampleItems()
{
    SpsParBuilder sps;
    sps.Type(33).Offset(0).Length(256);
    for (uint16_t w = 0; w <= 14; ++w)
        sps.Sys(w, 1, 3);
    for (uint16_t w = 15; w <= 22; ++w)
        sps.Msg(w, static_cast<uint16_t>((w - 15) * 16), 1, 1);
    for (uint16_t w = 23; w <= 29; ++w)
        sps.Sys(w, 2, 3);
    for (uint16_t w = 30; w <= 255; ++w)
        sps.Var(w, 3);
    return sps;
}

// A name the root already made (the softkey rows of the 118 family) stays.
void AddStates(CPrjData& prj, const char* name, int last)
{
    if (prj.GetVarList()->FindByName(name))
        return;
    // States 0 to last get the texts "S0" to "S<last>". With last 6, that is "S0" to "S6".
    auto var = std::make_unique<CPrjIntVarStr>(name, kIntFlags, 2, 142, 0, 0, prj.GetTextPool());
    var->SetTxtCount(last);
    for (int i = 0; i <= last; ++i)
        var->SetStateTxt(i, ("S" + std::to_string(i)).c_str());
    var->SetWidth(2);
    prj.InsVar(std::move(var));
}

// The built-in variables that a firmware image gives the 706 and 118
// families, as far as the round trip needs them: state texts that a file
// may set, and a hex text.
class RoundTripFirmware : public CFwVarSource {
public:
    bool ReadSysVars(CPrjData& prj) override
    {
        // Only the 706 family gets [Z018] and the hex variable. [Z084] and [Z085] are added for
        // every panel type.
        if (PanelType(prj.GetDevType(), false).InFamily(Family::F706)) {
            AddStates(prj, "[Z018]", 6);
            prj.InsFwVar(std::make_unique<CPrjIntVarHex>("[Z078]", kIntFlags, 0, 249, 0, 0, "1B45"));
        }
        AddStates(prj, "[Z084]", 1);
        AddStates(prj, "[Z085]", 1);
        return true;
    }
};

// One instance serves every RoundTripProject, and the project keeps only a pointer to it. It must
// outlive all of them, which a namespace-scope object does.
RoundTripFirmware g_firmware;

} // namespace

RoundTripProject::RoundTripProject(uint16_t panelType)
    : panel(panelType), p(ParserWorld(panelType).Sps(ExampleItems()).Build())
{
    // As the workspace's, the source stays for every later panel type.
    Prj().SetFwVarSource(&g_firmware);
    Prj().Clear();
    p->drvCfg->SetDrvNo(kDriver);
}

std::string WriteSource(RoundTripProject& project, const TempDir& dir, int* leftOut)
{
    // The block ends the writer's life before the file is read back, so the text returned is what
    // the writer left behind.
    const std::string path = dir.File("W.ORV");
    {
        CRestOrv writer(path, &project.p->bundle);
        writer.WriteDescription();
        writer.WriteAll();
        EXPECT_TRUE(writer.Finish());
        if (leftOut)
            *leftOut = writer.GetLeftOut();
    }
    return dir.Read("W.ORV");
}

ParseOutcome ReadSource(RoundTripProject& project, const TempDir& dir, const std::string& bytes)
{
    dir.Write("R.ORV", bytes);
    {
        // This first pass only takes the model from the header and prepares an empty project for
        // it. The file object is gone before ParseInto parses the same bytes in full.
        CParsOrvFile file(dir.File("R.ORV"), project.p->bundle);
        const uint16_t model = file.GetModel();
        file.EmptyProjectFor(model);
        project.Prj().SetSrcDevType(model);
    }
    return ParseInto(*project.p, dir, bytes);
}

std::string ReadSourceData(const std::string& name)
{
    // A file that cannot be opened gives an empty string, because the stream yields no characters.
    std::ifstream in(std::string(ORV_TEST_DATA_DIR) + "/source/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Agreement CheckAgreement(RoundTripProject& built)
{
    Agreement a;
    TempDir dir;
    a.w1 = WriteSource(built, dir, &a.leftOut);
    a.read = std::make_unique<RoundTripProject>(built.panel);
    const ParseOutcome r1 = ReadSource(*a.read, dir, a.w1);
    EXPECT_EQ(r1.error, 0) << "W1 line " << r1.line << " column " << r1.column << ": " << r1.xerror << " "
                           << r1.errorText << "\n"
                           << a.w1;
    // A file the writer produced must read back without asking the user anything.
    EXPECT_TRUE(a.read->p->ui.CallsOf(UiCall::Kind::Question).empty());
    a.w2 = WriteSource(*a.read, dir);
    RoundTripProject again(built.panel);
    const ParseOutcome r2 = ReadSource(again, dir, a.w2);
    EXPECT_EQ(r2.error, 0) << "W2 line " << r2.line << ": " << r2.errorText;
    int leftOut3 = 0;
    // W2 written and read again must come out byte for byte the same. This is the fixed point the
    // round trip requires.
    EXPECT_EQ(WriteSource(again, dir, &leftOut3), a.w2);
    EXPECT_EQ(leftOut3, 0) << "a written file leaves nothing more out";
    return a;
}

} // namespace orv
