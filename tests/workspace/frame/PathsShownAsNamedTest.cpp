// A project's path reads in the log and the boxes as the file system names it,
// on the frame core over the emulated panel of `make emulated`: each step that
// shows a path, for names with umlauts, a euro sign, a character no code page
// of ours holds, and bytes that are no UTF-8; every file written bears the
// name it was given, and a read-back of the project loaded gives back its
// name, whatever the panel could hold of it.
#include "SourceEditFrame.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace orv::paths_shown_as_named {
namespace {

using namespace orv::source_edit_frame;
namespace fs = std::filesystem;

struct Named {
    const char* what;
    std::string name;  // of the directory and the project, as the file system holds it
    std::string seen;  // as the user reads it in the log and the boxes (UTF-8)
    std::string panel; // as the panel holds it: code page 437
};

std::ostream& operator<<(std::ostream& out, const Named& n)
{
    return out << n.what;
}

// A character the panel's page lacks goes to the panel as its stand-in;
// bytes that are no UTF-8 read as code page 1252.
const Named kNames[] = {
    {"Umlaut", "Prüf", "Prüf", "Pr\201f"},
    {"Euro", "Förder€", "Förder€", "F\224rder_"},
    {"Ideograph", "漢", "?", "_"},
    {"Latin1Bytes", "Gr\xFC\xDF", "Grüß", "Gr\201\341"},
};

// A project of the 706 panel, which asks before a read-back writes over a
// source of the project's name, its own as well.
constexpr const char* k706Source = "ORV706_PARAMETER, Q32r11000, DRV=5, SPS=33, DB=0, OFFS=0, LEN=256\r\n"
                                   "\r\n"
                                   "BEGIN\r\n"
                                   "\r\n"
                                   "VAR, Pegel           ,  60, ACTUAL     , BCD-1 ,  3,    0,  999,  0\r\n"
                                   "\r\n"
                                   "OP_TEXT,   6\r\n"
                                   "TEXT, \"Pegel @Pegel@\"\r\n"
                                   "\r\n"
                                   "END\r\n";

// The project sits in a directory of its name: every path shown holds it
// twice.
class PathsFrame : public EmulatedLink, public FrameCoreKit {
public:
    explicit PathsFrame(const Named& n)
        : named(n),
          dir(kit.Home() + n.name + "/"),
          file(dir + n.name + ".orv"),
          seenDir(ToUtf8(kit.Home(), CodePage::Cp1252) + n.seen + "/"),
          seenFile(seenDir + n.seen + ".orv")
    {
        fs::create_directory(dir);
        dialogs.available.set();
    }

    // What reached the screen, decoded as the GUI decodes it.
    std::vector<std::string> Seen() const
    {
        std::vector<std::string> seen;
        for (const UiCall& call : ui.Calls())
            if (call.kind == UiCall::Kind::Box || call.kind == UiCall::Kind::Question ||
                call.kind == UiCall::Kind::Status || call.kind == UiCall::Kind::LogAppend)
                seen.push_back(ToUtf8(call.text, CodePage::Cp1252));
        return seen;
    }
    // Whether a text reached the screen that holds the part.
    bool Shown(const std::string& part) const
    {
        for (const std::string& text : Seen())
            if (Holds(text, part))
                return true;
        return false;
    }
    // A catalogue text as the user reads it, with what the user reads for
    // its one argument.
    static std::string Line(uint32_t id, const std::string& seenArg)
    {
        return Replaced(ToUtf8(CheckedFormat(LoadLangString(id), "\x01"), CodePage::Cp1252), "\x01", seenArg);
    }
    // No text went to the screen with the name's own bytes where they read
    // otherwise: each path shown was converted.
    void NothingUnconverted() const
    {
        if (ToUtf8(named.name, CodePage::Cp1252) == named.seen)
            return;
        for (const UiCall& call : ui.Calls())
            EXPECT_FALSE(Holds(call.text, named.name)) << call.text;
    }
    const Named& named;
    const std::string dir;
    const std::string file;
    const std::string seenDir;
    const std::string seenFile;
};

class PathsShownAsNamed : public testing::TestWithParam<Named> {};

TEST_P(PathsShownAsNamed, EachStep)
{
    const Named& n = GetParam();
    PathsFrame f(n);
    {
        SCOPED_TRACE("the last project, gone, refused at the start");
        ASSERT_TRUE(f.kit.NameLastProject(f.file));
        f.core.Start();
        EXPECT_TRUE(f.Shown(PathsFrame::Line(msg::kDateiKannNichtGeoeffnetWerden, f.seenFile)));
        f.NothingUnconverted();
    }
    // The sample, saved once so that its driver lies beside it.
    const std::string sample = f.Sample();
    f.files.answers = {sample};
    ASSERT_TRUE(f.core.Execute(kCmdFileOpen));
    ASSERT_TRUE(f.core.Execute(kCmdFileSave));
    f.core.GetPrjMgr()->SetLinkSleep([&f](uint32_t ms) { f.emu.Panel().AddWait(ms); });
    const std::string saved = OnDisk(sample);
    {
        SCOPED_TRACE("Speichern unter, over a file the question names");
        WriteFileReplacing(f.file, "alt");
        f.ui.ClearCalls();
        f.ui.AnswerQuestion(static_cast<int>(msg::kDieDateiExistiertBereitsSoll), true);
        f.files.answers = {f.file};
        EXPECT_TRUE(f.core.Execute(kCmdFileSaveAs));
        EXPECT_TRUE(f.Shown(PathsFrame::Line(msg::kDieDateiExistiertBereitsSoll, n.seen + ".orv")));
        EXPECT_EQ(f.frame.GetPrjPath(), f.file);
        EXPECT_EQ(OnDisk(f.file), saved);
        EXPECT_TRUE(fs::exists(f.dir + n.name + ".DRV"));
        EXPECT_TRUE(f.Shown("Backup " + f.seenFile));
        f.NothingUnconverted();
    }
    {
        SCOPED_TRACE("Speichern");
        f.ui.ClearCalls();
        f.MarkChanged();
        EXPECT_TRUE(f.core.Execute(kCmdFileSave));
        EXPECT_EQ(OnDisk(f.file), saved);
        EXPECT_TRUE(f.Shown("Backup " + f.seenFile));
        f.NothingUnconverted();
    }
    {
        SCOPED_TRACE("Laden");
        f.ui.ClearCalls();
        f.files.answers = {f.file};
        EXPECT_TRUE(f.core.Execute(kCmdFileOpen));
        EXPECT_EQ(f.frame.GetPrjPath(), f.file);
        EXPECT_TRUE(f.Shown(PathsFrame::Line(msg::kProjektWurdeGeladen, f.seenFile)));
        f.NothingUnconverted();
    }
    {
        SCOPED_TRACE("Compilieren");
        f.ui.ClearCalls();
        EXPECT_TRUE(f.core.Execute(kCmdCompile));
        EXPECT_TRUE(f.Shown("Projekt wurde compiliert: " + f.seenFile));
        // The image names its source as the panel holds the name.
        const std::string image = OnDisk(f.dir + n.name + ".BIN");
        EXPECT_EQ(image.substr(5, n.panel.size() + 5), n.panel + ".orv" + std::string(1, '\0'));
        f.NothingUnconverted();
    }
    {
        SCOPED_TRACE("Uebertragen");
        f.ui.ClearCalls();
        EXPECT_TRUE(f.core.Execute(kCmdTransmit));
        EXPECT_TRUE(f.Shown(PathsFrame::Line(msg::kDateiWurdeUebertragen, f.seenDir + n.seen + ".BIN")));
        f.NothingUnconverted();
    }
    {
        SCOPED_TRACE("Anhaengen, refused by a syntax error");
        const std::string appended = f.dir + n.name + "-2.orv";
        WriteFileReplacing(appended, kAppendText);
        f.ui.ClearCalls();
        f.ui.AnswerQuestion(static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren), false);
        f.files.answers = {appended};
        EXPECT_TRUE(f.core.Execute(kCmdFileAppend));
        EXPECT_TRUE(f.Shown(PathsFrame::Line(msg::kProjektWurdeNichtAngehaengt, f.seenDir + n.seen + "-2.orv")));
        f.NothingUnconverted();
    }
    {
        SCOPED_TRACE("Projektsource of a file gone since");
        fs::remove(f.file);
        f.ui.ClearCalls();
        EXPECT_TRUE(f.core.Execute(kCmdPrjSource));
        EXPECT_TRUE(f.Shown(PathsFrame::Line(msg::kDateiKannNichtGeoeffnetWerden, f.seenFile)));
        f.NothingUnconverted();
    }
    {
        SCOPED_TRACE("Ruecklesen");
        f.ui.ClearCalls();
        EXPECT_TRUE(f.core.Execute(kCmdReceive));
        EXPECT_EQ(f.frame.GetPrjPath(), f.file);
        EXPECT_TRUE(fs::exists(f.dir + n.name + ".BIN"));
        EXPECT_TRUE(fs::exists(f.dir + n.name + ".DRV"));
        EXPECT_TRUE(f.Shown(PathsFrame::Line(msg::kProjektWurdeAusDemBediengeraet, f.seenFile)));
        EXPECT_TRUE(f.Shown(PathsFrame::Line(msg::kBeimRuecklesenGeschrieben, n.seen + ".BIN, " + n.seen + ".DRV")));
        f.NothingUnconverted();
    }
    {
        SCOPED_TRACE("Ruecklesen of a 706 panel, asked before a file is written over");
        const std::string own = f.dir + n.name + "7.orv";
        WriteFileReplacing(own, k706Source);
        f.emu.Reset(EmuScenario(706));
        // The project read back is saved before another is opened.
        f.ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), true);
        f.files.answers = {own};
        ASSERT_TRUE(f.core.Execute(kCmdFileOpen));
        ASSERT_EQ(f.frame.GetPrjPath(), own);
        ASSERT_TRUE(f.core.Execute(kCmdFileSave));
        ASSERT_TRUE(f.core.Execute(kCmdTransmit));
        // The read-back names the project as the one loaded, whose file is
        // there.
        f.ui.ClearCalls();
        f.ui.AnswerQuestion(static_cast<int>(msg::kDateiWuerdeUeberschriebenWerdenSoll), true);
        EXPECT_TRUE(f.core.Execute(kCmdReceive));
        EXPECT_TRUE(f.Shown(PathsFrame::Line(msg::kDateiWuerdeUeberschriebenWerdenSoll, n.seen + "7.orv")));
        EXPECT_EQ(f.frame.GetPrjPath(), own);
        EXPECT_TRUE(fs::exists(f.dir + n.name + "7.BIN"));
        EXPECT_TRUE(fs::exists(f.dir + n.name + "7.DRV"));
        f.NothingUnconverted();
    }
    // Every file written bears the name the user gave it.
    for (const auto& entry : fs::directory_iterator(f.dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name.rfind(n.name, 0), 0u) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Names, PathsShownAsNamed, testing::ValuesIn(kNames),
                         [](const testing::TestParamInfo<Named>& info) { return std::string(info.param.what); });

} // namespace
} // namespace orv::paths_shown_as_named
