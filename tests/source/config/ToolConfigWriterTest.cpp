/*
 * Tests for CCfgWriter, which writes the tool's configuration file, checked byte for byte against
 * expected text or a reference file and read back with CCfgReader. Each test sets the workspace
 * through a FrameWorld fixture, calls SaveAll, SaveEnvironment or SaveConfiguration, and then
 * checks the result with ReportError or GetError. The writer keeps the first error it meets.
 * ReportError returns false and shows one message box, which the fake UI records. ScopedWriteFault
 * makes writes fail while it is in scope, and the tests then check that the file and its directory
 * look as they did before.
 */
#include "model/project/DrvParItem.h"
#include "model/core/FrameState.h"
#include "model/project/PrjData.h"
#include "model/project/SpsPar.h"
#include "source/config/CfgReader.h"
#include "source/config/CfgWriter.h"
#include "source/writer/ReplaceFile.h"
#include "support/CfgTextBuilders.h"
#include "support/FrameWorld.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace orv;

namespace {

// Binary mode keeps every CR and LF, so comparisons see the exact line ends. If the file cannot be
// opened, the iterators meet at once and the result is an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ToolConfigWriterTest : public ::testing::Test {
protected:
    // Every test writes, reads or checks this one path.
    std::string Ini() const { return fx.workspace.GetIniFile(); }
    // The message boxes the fake UI has recorded so far. Error reports from ReportError end up
    // here.
    std::vector<UiCall> Boxes() const { return fx.ui.CallsOf(UiCall::Kind::Box); }

    // The names in the directory of the configuration file.
    std::vector<std::string> CfgDirNames() const
    {
        std::vector<std::string> names;
        // directory_iterator throws if the directory does not exist, so callers use this only
        // after a file was written or the directory was made. Its order is unspecified, which is
        // harmless because the tests compare only against one name or none.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(Ini()).parent_path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // The environment lines of a workspace with default settings but the
    // palette 3, as SaveEnvironment writes them.
    static std::string DefaultEnvLines()
    {
        // Each line ends in CR LF. The ARCNET keys carry 0000, 0000 and 2, the values the
        // round-trip test expects after reading back a new file. MOUSE_REVERSE does not appear,
        // and PRINT_HEAD stands as a bare key.
        return "COUNTRY=GR\r\nDISPLAY=DEFAULT\r\nBATCHMODE=0\r\nPALETTE=3\r\nREQUEST_INTERVAL=30\r\n"
               "LINK_COM=1\r\nSIM_COM=1\r\nLPT=1\r\nTELESERVICE=0\r\nARC_IO_BASE=0000\r\n"
               "ARC_MEMORY_BASE=0000\r\nARC_ORV_ID=2\r\nPAPERLEN=60\r\nLEFT_MARGIN=0\r\nPRINT_HEAD\r\n"
               "PRINTER_HEADLINE=\"\"\r\nPRINTER_INIT=\"\"\r\nPRINTER_END=\"\"\r\nEXT_SOURCE=ORV\r\n"
               "EXT_BACKUP=OR$\r\nEXT_OLDSYNTAX=OLD\r\nEXT_COMPILE=BIN\r\nEXT_DRIVER=DRV\r\n"
               "EXT_FUNCTION=FKT\r\nEXT_PRINTER=PRN\r\n";
    }

    // Members are initialised in declaration order, and root and sps are references into fx, so fx
    // must stay declared first.
    FrameWorld fx{World()};
    CPrjData& root = fx.prj;
    CSpsPar& sps = fx.sps;
};

// Every field SaveAll writes is set here, so the reference file covers each key at once. The
// read-back then shows which values survive a new file.
TEST_F(ToolConfigWriterTest, SaveAllWritesTheWholeFileAndReadsBack)
{
    EnvSettings& env = fx.workspace.Env();
    env.country = 3;
    env.palette = 2;
    env.mouseReverse = 1; // not in a new file
    env.orvLight = 1;     // not in a new file
    env.requestInterval = 100;
    env.linkCom = 1;
    env.simCom = -1;
    env.lpt = 2;
    env.teleService = 0;
    env.arcIoBase = 0x2E0; // a new file has the ARCNET defaults
    env.arcMemoryBase = 0xD000;
    env.arcOrvId = 9;
    env.paperLen = 72;
    env.leftMargin = 5;
    env.printHead = 1;
    env.printerHeadline = "Kopf \x81";
    env.printerInit = "\x1b@";
    env.printerEnd = "";
    env.formFeed = 1;
    env.asciiPrint = 0;
    fx.workspace.Tags().printer = "LST";
    fx.workspace.SetDesignFlag(1);
    fx.frame.SetStateFlags(CFrameState::kStateProjectLoaded);
    fx.workspace.SetPrjFile("/home/user/Projekte/Anlage 1.ORV");
    const std::string cfgDir = fx.workspace.GetCfgDir();
    fx.workspace.SetStdFktPath(0, cfgDir + "STD014.FKT");
    fx.workspace.SetStdFktPath(1, cfgDir + "STD043.FKT");
    fx.workspace.SetStdFktPath(3, cfgDir + "STD706.FKT");
    // Six fields, compared as a whole with what ReadConfiguration returns.
    const CfgChoice choice{43, 33, 5, 10, 128, 3};

    CCfgWriter writer(fx.workspace, fx.bundle);
    writer.SaveAll(choice);
    // ASSERT rather than EXPECT, because a byte comparison after a failed write would only add
    // noise.
    ASSERT_TRUE(writer.ReportError());
    EXPECT_EQ(ReadBytes(Ini()), ReadBytes(ORV_TEST_DATA_DIR "/cfg/saveall.ini"));

    // Read back into a workspace that starts from other values.
    const EnvSettings written = env;
    // Everything is reset to other values, so each later EXPECT proves that the value came from
    // the file and not from what was left behind.
    env = EnvSettings{};
    fx.workspace.Tags() = FileTags{};
    fx.workspace.SetDesignFlag(0);
    fx.workspace.SetPrjFile("");
    for (int group = 0; group < CWorkspaceState::kStdFktGroups; ++group)
        fx.workspace.SetStdFktPath(group, "");
    // Thirty parameter items give ReadSimulation words to attach its values to. The counts and
    // values checked at the end come from the reference file.
    for (uint16_t word = 0; word < 30; ++word)
        sps.GetItems().Add(new CDrvParVarItem(word, 3));
    // Device type 43, the same value as the choice's first field.
    root.SetDevType(43);

    CCfgReader reader(fx.workspace, fx.bundle);
    CfgChoice read;
    std::string descr;
    // The sections are read in file order. CheckError then covers all four reads at once.
    reader.ReadEnvironment();
    reader.ReadConfiguration(read);
    EXPECT_TRUE(reader.ReadDescription(descr));
    reader.ReadSimulation();
    ASSERT_TRUE(reader.CheckError());

    EXPECT_EQ(env.palette, written.palette);
    EXPECT_EQ(env.requestInterval, written.requestInterval);
    EXPECT_EQ(env.linkCom, written.linkCom);
    EXPECT_EQ(env.simCom, written.simCom);
    EXPECT_EQ(env.lpt, written.lpt);
    EXPECT_EQ(env.teleService, written.teleService);
    EXPECT_EQ(env.paperLen, written.paperLen);
    EXPECT_EQ(env.leftMargin, written.leftMargin);
    EXPECT_EQ(env.printHead, written.printHead);
    EXPECT_EQ(env.printerHeadline, written.printerHeadline);
    EXPECT_EQ(env.printerInit, written.printerInit);
    EXPECT_EQ(env.printerEnd, written.printerEnd);
    EXPECT_EQ(env.formFeed, written.formFeed);
    EXPECT_EQ(env.asciiPrint, written.asciiPrint);
    // These come back as 0, 0 and 2 rather than the values set before saving.
    EXPECT_EQ(env.arcIoBase, 0);
    EXPECT_EQ(env.arcMemoryBase, 0);
    EXPECT_EQ(env.arcOrvId, 2);
    // This stays 0 even though it was 1 before saving.
    EXPECT_EQ(env.mouseReverse, 0);
    EXPECT_EQ(fx.workspace.Tags().printer, "LST");
    EXPECT_EQ(fx.workspace.GetDesignFlag(), 1);
    EXPECT_EQ(fx.workspace.GetPrjFile(), "/home/user/Projekte/Anlage 1.ORV");
    EXPECT_EQ(read, choice);
    EXPECT_EQ(fx.workspace.GetStdFktPath(0), cfgDir + "STD014.FKT");
    EXPECT_EQ(fx.workspace.GetStdFktPath(1), cfgDir + "STD043.FKT");
    // Group 2 was never set, so it stays empty through the round trip.
    EXPECT_EQ(fx.workspace.GetStdFktPath(2), "");
    EXPECT_EQ(fx.workspace.GetStdFktPath(3), cfgDir + "STD706.FKT");
    // The description section that a new file gets, with its labels followed by empty lines.
    EXPECT_EQ(descr, "\r\nFirma:\r\n\r\n\r\n\r\n\r\nKunde:\r\n\r\nProjekt:\r\n\r\nBearbeiter:\r\n\r\n"
                     "Erstellungsdatum:\r\n\r\nBemerkungen:\r\n\r\n");
    EXPECT_EQ(sps.GetSimWords().GetCount(), 24); // words 3..26
    EXPECT_EQ(sps.GetItems().FindItem(13)->GetSimValue(), 4040);
    EXPECT_EQ(sps.GetItems().FindItem(26)->GetSimFmt(), 1);
}

TEST_F(ToolConfigWriterTest, SaveEnvironmentRewritesOnlyItsSection)
{
    // The text holds a leading comment, a description with high bytes, a header padded with
    // spaces, an unknown key FOO, a comment inside the section and the keys MOUSE_REVERSE and
    // DESIGN.
    const std::string before = "; head comment\r\n"
                               "[DEFAULT_DESCRIPTION]\r\n"
                               "Firma: \x84\x81\r\n"
                               "\r\n"
                               " [ENVIRONMENT] \r\n"
                               "PALETTE=1\r\n"
                               "FOO=1\r\n"
                               "MOUSE_REVERSE\r\n"
                               "; note\r\n"
                               "DESIGN=OEM\r\n"
                               "\r\n";
    // Begins with an LF-only line end and has no final line end. It must come out unchanged, which
    // shows that only the environment section is rewritten.
    const std::string after = "[CONFIGURATION]\n"
                              "ORV=ORV043\r\n"
                              "LENGTH=256";
    WriteFileBytes(Ini(), before + after);
    fx.workspace.Env().palette = 3;
    fx.workspace.Env().mouseReverse = 0;

    CCfgWriter writer(fx.workspace, fx.bundle);
    writer.SaveEnvironment();
    ASSERT_TRUE(writer.ReportError());
    const std::string header = " [ENVIRONMENT] \r\n";
    // Everything up to and including the padded header line is expected unchanged.
    const std::string head = before.substr(0, before.find(header) + header.size());
    // The known keys are replaced by the full default list in writer order. FOO, the comment and
    // the blank line are kept after them, while MOUSE_REVERSE and DESIGN=OEM disappear.
    EXPECT_EQ(ReadBytes(Ini()), head + DefaultEnvLines() + "FOO=1\r\n; note\r\n\r\n" + after);
    // No backup or temporary file may be left beside the file.
    EXPECT_EQ(CfgDirNames(), (std::vector<std::string>{"ORVPRO.INI"}));
}

TEST_F(ToolConfigWriterTest, SaveConfigurationRewritesOrAppendsItsSection)
{
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    // These are the lines SaveConfiguration writes for the choice and settings below. The FUNCTION
    // line takes STD14 from the path set for group 0. An old DB=4 line disappears, while an
    // unknown X=1 line is kept.
    const std::string keys = "ORV=ORV0755\r\nSPS=SIEMENS_MB\r\nDRIVER=DF1_DIR\r\nFUNCTION_ORV014=STD14\r\n"
                             "OFFSET=1\r\nLENGTH=2\r\n";
    // In the first case the section is last and has no final line end, so CR LF and a blank line
    // are added. In the second case the missing section is added after the last line once that
    // line is ended. In the third case the header [CONFIGURATIONS] must not be taken for
    // [CONFIGURATION].
    const std::vector<Case> cases = {
        {"the last section without a final line end",
         "[ENVIRONMENT]\r\nPALETTE=1\r\n\r\n[CONFIGURATION]\r\nORV=ORV043\r\nDB=4\r\nX=1",
         "[ENVIRONMENT]\r\nPALETTE=1\r\n\r\n[CONFIGURATION]\r\n" + keys + "X=1\r\n\r\n"},
        {"a missing section goes to the end", "[ENVIRONMENT]\r\nPALETTE=1",
         "[ENVIRONMENT]\r\nPALETTE=1\r\n[CONFIGURATION]\r\n" + keys + "\r\n"},
        {"a section whose name extends it is another one", "[CONFIGURATIONS]\r\nORV=1\r\n",
         "[CONFIGURATIONS]\r\nORV=1\r\n[CONFIGURATION]\r\n" + keys + "\r\n"},
    };
    root.SetVariant(1);
    fx.workspace.SetStdFktPath(0, "/cfg/STD14.FKT");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(Ini(), c.before);
        // A fresh writer for each case, because a writer keeps the first error it meets.
        CCfgWriter writer(fx.workspace, fx.bundle);
        writer.SaveConfiguration({47, 34, 74, 1, 2, 0});
        EXPECT_TRUE(writer.ReportError());
        EXPECT_EQ(ReadBytes(Ini()), c.after);
    }
}

TEST_F(ToolConfigWriterTest, SectionRewriteNeedsTheFile)
{
    CCfgWriter writer(fx.workspace, fx.bundle);
    // No file exists yet, so a section rewrite has nothing to read and reports kErrRead.
    writer.SaveEnvironment();
    EXPECT_EQ(writer.GetError(), CCfgWriter::kErrRead);
    writer.SaveConfiguration({}); // the first error wins
    EXPECT_FALSE(writer.ReportError());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].id, 15080);
    // The message names the file that could not be read.
    EXPECT_NE(Boxes()[0].text.find(Ini()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Ini()));

    // On the same writer, the read error reported before does not carry over into this call.
    writer.SaveAll({}); // a first file needs none
    EXPECT_TRUE(writer.ReportError());
    EXPECT_TRUE(std::filesystem::exists(Ini()));
}

TEST_F(ToolConfigWriterTest, UnchangedConfigurationLeavesTheFileAlone)
{
    // Each start and end of the program stores the configuration; when it
    // is what the file holds, the file is not replaced, while a change is
    // still written.
    CCfgWriter first(fx.workspace, fx.bundle);
    first.SaveAll({});
    ASSERT_TRUE(first.ReportError());
    const std::string written = ReadBytes(Ini());
    // Comparing the bytes alone cannot tell a rewrite with the same content from no write at all.
    // A replaced file normally gets another inode. The lambda returns 0 if the file is missing.
    const auto inode = [this] {
        struct stat st {};
        return ::stat(Ini().c_str(), &st) == 0 ? st.st_ino : 0;
    };
    const auto before = inode();
    {
        // A write would fail: none is made.
        ScopedWriteFault fault(1);
        CCfgWriter again(fx.workspace, fx.bundle);
        // Both section saves run with the fault in place, and ReportError must still return true.
        again.SaveEnvironment();
        again.SaveConfiguration({});
        EXPECT_TRUE(again.ReportError());
    }
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(ReadBytes(Ini()), written);
    EXPECT_EQ(CfgDirNames(), (std::vector<std::string>{"ORVPRO.INI"}));

    // After a real change, a write must happen even though the previous saves wrote nothing.
    fx.workspace.Env().palette = 3;
    CCfgWriter changed(fx.workspace, fx.bundle);
    changed.SaveEnvironment();
    EXPECT_TRUE(changed.ReportError());
    EXPECT_NE(ReadBytes(Ini()).find("PALETTE=3\r\n"), std::string::npos);
}

TEST_F(ToolConfigWriterTest, FailedWriteKeepsTheFileAsItWas)
{
    // A file with environment, configuration and simulation sections, built so that each fault
    // setting can be checked against the same bytes.
    const std::string original = ToolCfgText()
                                     .Section("ENVIRONMENT")
                                     .Line("PALETTE=1")
                                     .Line("")
                                     .Configuration()
                                     .Section("SIMULATION_ORV043")
                                     .Line("WORD=3, BIN")
                                     .Text();
    // For every fault setting the result must be the same: kErrWrite, the original bytes, no stray
    // file and one message.
    for (const int failing : {1, 2, 10, 33}) {
        SCOPED_TRACE(failing);
        WriteFileBytes(Ini(), original);
        // The recorded UI calls are cleared so the box count belongs to this case only.
        fx.ui.ClearCalls();
        CCfgWriter writer(fx.workspace, fx.bundle);
        {
            ScopedWriteFault fault(failing);
            writer.SaveEnvironment();
            writer.SaveConfiguration({});
        }
        // The first failure is recorded, and SaveConfiguration does not replace it.
        EXPECT_EQ(writer.GetError(), CCfgWriter::kErrWrite);
        EXPECT_EQ(ReadBytes(Ini()), original);
        EXPECT_EQ(CfgDirNames(), (std::vector<std::string>{"ORVPRO.INI"}));
        EXPECT_FALSE(writer.ReportError());
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, "Initialisierungsdatei " + Ini() + " kann nicht geschrieben werden !");
    }
}

TEST_F(ToolConfigWriterTest, FailedFirstFileLeavesNoFile)
{
    // The directory is made so that CfgDirNames can list it. An empty listing then shows that the
    // failed first save left no partial or temporary file behind.
    std::filesystem::create_directories(std::filesystem::path(Ini()).parent_path());
    CCfgWriter writer(fx.workspace, fx.bundle);
    {
        ScopedWriteFault fault(100);
        writer.SaveAll({});
    }
    EXPECT_EQ(writer.GetError(), CCfgWriter::kErrWrite);
    EXPECT_TRUE(CfgDirNames().empty());
}

} // namespace
