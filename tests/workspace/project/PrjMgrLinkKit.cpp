// The workspace over the emulated panel: kit, binding, and the project parsed
// and written as the load and save do.
#include "workspace/project/PrjMgrLinkKit.h"
#include "workspace/project/PrjSetup.h"

#include "link/SerLinkBinding.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjData.h"
#include "source/reader/ParsOrvLoad.h"
#include "source/writer/RestOrv.h"
#include "workspace/forms/StartSelForm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace orv {

// Reads the first two bytes as a big-endian offset and strips the trailing two bytes only when
// they are zero and sit exactly at that offset at the file's end. Example: a 10-byte driver
// starting 0x00 0x08 with zeros at 8 and 9 comes back as its first 8 bytes; shorter or other files
// come back unchanged.
std::string WithoutEndMark(const std::string& driver)
{
    if (driver.size() < 2)
        return driver;
    const size_t mark = static_cast<size_t>(static_cast<uint8_t>(driver[0]) << 8 | static_cast<uint8_t>(driver[1]));
    if (mark + 2 == driver.size() && driver.compare(mark, 2, std::string(2, '\0')) == 0)
        return driver.substr(0, mark);
    return driver;
}

std::string FileBytes(const std::string& path)
{
    // Binary mode keeps the bytes untranslated; a path that cannot be opened yields an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string GoldenSource(const std::string& name)
{
    // ORV_TEST_DATA_DIR must be defined at build time; a golden missing from the roundtrip
    // directory reads as empty.
    return FileBytes(std::string(ORV_TEST_DATA_DIR) + "/roundtrip/" + name);
}

PrjMgrLinkKit::PrjMgrLinkKit(KitFiles files)
{
    frame.SetLogLevel(3);
    // The maker's files go in before the database opens, so the start selection sees them.
    if (files == KitFiles::Makers) {
        kit.ReplacePlaceholders();
        kit.WriteRoundTripFirmware();
    }
    EXPECT_TRUE(sel.OpenDb(kit.Home()));
    frame.SetStartSel(&sel);
    EXPECT_TRUE(BindSerLink());
}

PrjMgrLinkKit::~PrjMgrLinkKit()
{
    // The workspace goes before the link is unbound, the reverse of the order they were set up in.
    m_mgr.reset();
    UnbindSerLink();
}

bool PrjMgrLinkKit::StartAsSet()
{
    // The old workspace is destroyed before a new one is built on the same frame and selection.
    m_mgr.reset();
    // A program started anew shows no project yet.
    frame.SetPrjPath("");
    frame.SetStateFlags(0);
    m_mgr = std::make_unique<CPrjMgr>(frame, sel);
    // The workspace's waits on the link do not sleep; each is recorded in sleeps and handed to the
    // emulated panel as a wait.
    m_mgr->SetLinkSleep([this](uint32_t ms) {
        sleeps.push_back(ms);
        emu.Panel().AddWait(ms);
    });
    return m_mgr->Setup().Init() == StepResult::Done;
}

bool PrjMgrLinkKit::Start(uint16_t panel, uint16_t drv)
{
    if (!StartAsSet())
        return false;
    // The held panel gives the code and variant to select; the variant alone decides the
    // international display.
    const HeldPanel held = HeldPanelOf(panel);
    m_mgr->Setup().SetPanelType(held.code);
    m_mgr->Setup().SetPlcType(33);
    m_mgr->Setup().SetDrvNum(drv);
    m_mgr->Setup().SetIntlDisplay(held.variant);
    m_mgr->Setup().SetSimDrvBound(false);
    return m_mgr->Setup().Startselection();
}

bool PrjMgrLinkKit::Select(uint16_t devId, uint16_t drv)
{
    CStartSelForm form(sel);
    if (!form.Init())
        return false;
    // A linear search of the query's rows for the id, -1 when it is not offered.
    const auto rowOf = [](const CIdQuery& query, int32_t id) {
        for (int row = 0; row < static_cast<int>(query.Names().size()); ++row)
            if (query.IdAt(row) == id)
                return row;
        return -1;
    };
    // Device, PLC and driver are picked in that order, each after the choice before it; any id not
    // offered ends with false before OK.
    const int dev = rowOf(form.Working().q.dev, devId);
    if (dev < 0)
        return false;
    form.OnDevChanged(dev);
    const int sps = rowOf(form.Working().q.sps, 33);
    if (sps < 0)
        return false;
    form.OnSpsChanged(sps);
    const int driver = rowOf(form.Working().q.drv, drv);
    if (driver < 0)
        return false;
    form.OnDrvChanged(driver);
    return form.OnOK();
}

bool PrjMgrLinkKit::Parse(const std::string& dir, const std::string& name, const std::string& source)
{
    const std::string path = dir + name;
    {
        // The stream closes at the end of this scope, so the file is complete before the parser
        // opens it.
        std::ofstream out(path, std::ios::binary);
        out << source;
    }
    bool ok = false;
    {
        // The load records the panel the file names; the goldens name the
        // project's own.
        CPrjData& prj = *m_mgr->GetPrjData();
        // The source's panel type is set from the project's type and variant before the parse.
        prj.SetSrcDevType(FileCodeOf(prj.GetDevType(), prj.GetVariant() != 0));
        CParsOrvLoad parser(path, true, m_mgr->Bundle());
        parser.ReadDescription();
        parser.Parse();
        ok = parser.GetError() == 0;
        EXPECT_TRUE(ok) << parser.GetLineNo() << ": " << parser.GetError() << "/" << parser.GetXError() << " "
                        << parser.GetErrorText();
    }
    // The path, the loaded flag and the driver and special-function files are taken even when the
    // parse failed; only the result reports it.
    m_mgr->GetPrjData()->SetPath(path);
    frame.SetPrjPath(path);
    frame.SetStateFlags(frame.GetStateFlags() | CFrameState::kStateProjectLoaded);
    m_mgr->Loader().LoadPrjDriver();
    m_mgr->Loader().LoadPrjFkt();
    return ok;
}

std::string PrjMgrLinkKit::WriteSource(const std::string& path)
{
    {
        // The writer's scope ends before the file is read back.
        CRestOrv w(path, &m_mgr->Bundle());
        w.WriteDescription();
        w.WriteAll();
        EXPECT_TRUE(w.Finish());
    }
    return FileBytes(path);
}

std::string PrjMgrLinkKit::LogText() const
{
    std::string text;
    // Only log lines and message boxes are kept, each box prefixed with its id.
    for (const UiCall& call : ui.Calls()) {
        if (call.kind == UiCall::Kind::LogAppend)
            text += call.text + "\n";
        else if (call.kind == UiCall::Kind::Box)
            text += "box " + std::to_string(call.id) + ": " + call.text + "\n";
    }
    return text;
}

} // namespace orv
