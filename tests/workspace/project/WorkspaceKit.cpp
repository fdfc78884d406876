// The shared workspace fixture of the load, save and compile tests.
#include "workspace/project/PrjSetup.h"
#include "workspace/project/WorkspaceKit.h"

#include "source/writer/RestOrv.h"
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace orv {

namespace fs = std::filesystem;

WorkspaceKit::WorkspaceKit()
{
    frame.SetLogLevel(3);
    // Opens the start-selection database in the kit's home copy and registers it with the frame
    // before CPrjMgr is used.
    EXPECT_TRUE(sel.OpenDb(kit.Home()));
    frame.SetStartSel(&sel);
    // The project folder that Data() names.
    fs::create_directories(kit.Home() + "DATA");
}

bool WorkspaceKit::Start(int devType, int spsType, int drvNo, bool intl)
{
    // Init runs only while the manager is not built; if it fails, nothing of the selection is set.
    if (!mgr.IsBuilt() && mgr.Setup().Init() != StepResult::Done)
        return false;
    // For intl, the database gets 755 as the device while SetPanelType below still gets devType.
    sel.SetOrvVals("ORVPRO", intl ? 755 : devType, spsType, drvNo, 0, 0, 10);
    mgr.Setup().SetPanelType(devType);
    mgr.Setup().SetPlcType(spsType);
    mgr.Setup().SetDrvNum(drvNo);
    mgr.Setup().SetIntlDisplay(intl);
    mgr.Setup().SetSimDrvBound(false);
    return mgr.Setup().Startselection();
}

bool WorkspaceKit::SelectFirst(int devId)
{
    const OfferedChoice offered = FirstOffered(sel.Db(), devId);
    const int drvId = offered.drvId;
    // 755 becomes panel 47 with intl set. A driver id of 1000 or more is divided by 100: 1100
    // gives 11, while 42 stays 42.
    return Start(devId == 755 ? 47 : devId, offered.spsId, drvId >= 1000 ? drvId / 100 : drvId, devId == 755);
}

std::string WorkspaceKit::ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; a file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WorkspaceKit::WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string WorkspaceKit::SourceOfMemory()
{
    const TempDir dir;
    const std::string path = dir.File("MEMORY.ORV");
    {
        // The description is written first, then all contents. A failed Finish only records a test
        // failure, and the text that reached the file is still returned.
        CRestOrv writer(path, &mgr.Bundle(), &mgr.Workspace());
        writer.WriteDescription();
        writer.WriteAll();
        EXPECT_TRUE(writer.Finish());
    }
    return ReadFile(path);
}

std::vector<std::string> WorkspaceKit::LogsStarting(const std::vector<std::string>& prefixes) const
{
    std::vector<std::string> lines;
    // Keeps the log order. A line matching several prefixes is taken once.
    for (const std::string& text : ui.TextsOf(UiCall::Kind::LogAppend))
        if (std::any_of(prefixes.begin(), prefixes.end(),
                        [&](const std::string& prefix) { return text.rfind(prefix, 0) == 0; }))
            lines.push_back(text);
    return lines;
}

bool WorkspaceKit::Logged(const std::string& line) const
{
    const auto logs = ui.TextsOf(UiCall::Kind::LogAppend);
    // Whole-line equality, unlike the prefix match of LogsStarting.
    return std::find(logs.begin(), logs.end(), line) != logs.end();
}

std::vector<int> WorkspaceKit::BoxIds() const
{
    std::vector<int> ids;
    // Catalogue ids of the boxes in call order; QuestionIds does the same for questions.
    for (const UiCall& call : ui.CallsOf(UiCall::Kind::Box))
        ids.push_back(call.id);
    return ids;
}

std::vector<int> WorkspaceKit::QuestionIds() const
{
    std::vector<int> ids;
    for (const UiCall& call : ui.CallsOf(UiCall::Kind::Question))
        ids.push_back(call.id);
    return ids;
}

} // namespace orv
