// A read-back writes only files the user agreed to: the project the panel
// holds comes back under the loaded project's own name, however much of it
// the panel's twelve characters lost, and a name that would write over
// another project's files asks first; "Nein" leaves every file and the
// loaded project as they were. Headless on the workspace over the emulated
// panel, as the user goes: save, compile and send, then read back.
#include "workspace/project/PrjMgrLinkKit.h"

#include "model/core/CatalogueIds.h"
#include "model/core/LangStrings.h"
#include "model/project/PrjData.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;

// Every file of a directory by name, with its bytes.
std::map<std::string, std::string> FilesIn(const std::string& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir))
        files[entry.path().filename().string()] = FileBytes(entry.path().string());
    return files;
}

bool IsSource(const std::string& name)
{
    const std::string ext = fs::path(name).extension().string();
    return ext == ".orv" || ext == ".ORV" || ext == ".Orv";
}

// What the project is when the user chooses "Rücklesen": the one saved and
// sent, the empty one of "Datei > Neu", or another one opened since.
enum class Loaded { Sent, New, Other };
enum class Answer { None, Ja, Nein };

class ReadBackWritesOnlyItsOwn : public testing::TestWithParam<uint16_t>, public PrjMgrLinkKit {};

// "Rücklesen", the question over writing files answered as the case says;
// the questions asked.
std::vector<UiCall> ReadBackAnswering(PrjMgrLinkKit& kit, Answer answer, StepResult& result)
{
    kit.ui.ClearCalls();
    if (answer != Answer::None)
        kit.ui.AnswerQuestion(msg::kDateiWuerdeUeberschriebenWerdenSoll, answer == Answer::Ja);
    result = kit.Mgr().Link().Receive();
    return kit.ui.CallsOf(UiCall::Kind::Question);
}

TEST_P(ReadBackWritesOnlyItsOwn, LoadedNameFilesThereAndAnswer)
{
    const uint16_t panel = GetParam();
    const struct Case {
        const char* what;
        const char* sent;      // saved, compiled and sent under this name
        const char* unrelated; // stem of another project's files in the same folder, or none
        Loaded loaded;
        Answer answer;     // to the question, when one is asked
        const char* back;  // the project's file after the read-back; empty: none
        const char* asked; // the file the question names; empty: no question
    } cases[] = {
        {"a long name", "anlage_nord_2024.orv", "", Loaded::Sent, Answer::None, "anlage_nord_2024.orv", ""},
        {"a long name whose cut is another project's", "anlage_nord_2024.orv", "anlage_nord_", Loaded::Sent,
         Answer::None, "anlage_nord_2024.orv", ""},
        {"a blank the cut ends at", "Mein Projekt 2.orv", "Mein Projekt", Loaded::Sent, Answer::None,
         "Mein Projekt 2.orv", ""},
        {"a character the panel lacks", "Prüf€.orv", "", Loaded::Sent, Answer::None, "Prüf€.orv", ""},
        {"an upper-case extension", "ANLAGE043.ORV", "", Loaded::Sent, Answer::None, "ANLAGE043.ORV", ""},
        {"a name the field holds whole", "demo043.orv", "", Loaded::Sent, Answer::None, "demo043.orv", ""},
        {"after Neu, nothing of the name there", "anlage_nord_2024.orv", "", Loaded::New, Answer::None,
         "anlage_nord_.orv", ""},
        {"after Neu, another project's files there, Ja", "anlage_nord_2024.orv", "anlage_nord_", Loaded::New,
         Answer::Ja, "anlage_nord_.orv", "anlage_nord_.orv"},
        {"after Neu, another project's files there, Nein", "anlage_nord_2024.orv", "anlage_nord_", Loaded::New,
         Answer::Nein, "", "anlage_nord_.orv"},
        {"another project open, its namesake's files there, Nein", "anlage_nord_2024.orv", "anlage_nord_",
         Loaded::Other, Answer::Nein, "", "anlage_nord_.orv"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = dirA.File(std::to_string(n++) + "/");
        fs::create_directories(dir);
        std::map<std::string, std::string> unrelated;
        if (*c.unrelated) {
            for (const char* ext : {".orv", ".BIN", ".DRV", ".REC"}) {
                const std::string name = c.unrelated + std::string(ext);
                unrelated[name] = "another project's " + name + "\r\n";
                dirA.Write(std::to_string(n - 1) + "/" + name, unrelated[name]);
            }
        }
        emu.Reset(EmuScenario(panel));
        ASSERT_TRUE(Start(panel));
        ASSERT_TRUE(Parse(dir, c.sent, GoldenSource(panel == 43 ? "rt043.orv" : "rt118.orv")));
        ASSERT_TRUE(Mgr().Loader().SavePrj()) << LogText();
        if (panel == 118)
            chooser.Choose(1);
        ASSERT_EQ(Mgr().Link().Transmit(), StepResult::Done) << LogText();
        if (c.loaded == Loaded::New)
            Mgr().Loader().NewPrj(true);
        if (c.loaded == Loaded::Other) {
            ASSERT_TRUE(Start(panel));
            ASSERT_TRUE(Parse(dir, "anderes.orv", GoldenSource(panel == 43 ? "rt043.orv" : "rt118.orv")));
            ASSERT_TRUE(Mgr().Loader().SavePrj()) << LogText();
        }
        const std::string loadedPath = Mgr().GetPrjData()->GetPath();
        const std::string framePath = frame.GetPrjPath();
        const auto before = FilesIn(dir);
        StepResult result = StepResult::Failed;
        const std::vector<UiCall> asked = ReadBackAnswering(*this, c.answer, result);
        if (*c.asked) {
            // The mended German of the catalogue's question.
            const std::string question = std::string("Datei ") + c.asked +
                                         " w\xFCrde \xFC"
                                         "berschrieben werden, soll trotzdem r\xFC"
                                         "ckgelesen werden ?";
            EXPECT_EQ(asked.size(), 1u) << LogText();
            for (const UiCall& call : asked)
                EXPECT_EQ(call.text, question);
        } else {
            EXPECT_TRUE(asked.empty()) << LogText();
        }
        if (c.answer == Answer::Nein) {
            EXPECT_EQ(result, StepResult::Failed);
            EXPECT_TRUE(FilesIn(dir) == before) << "nothing written";
            EXPECT_EQ(Mgr().GetPrjData()->GetPath(), loadedPath);
            EXPECT_EQ(frame.GetPrjPath(), framePath);
            EXPECT_FALSE(Mgr().Loader().HoldsUnsavedChanges());
            EXPECT_TRUE(Logged(LoadLangString(msg::kEsWurdeNichtsRueckgelesen))) << LogText();
        } else {
            ASSERT_EQ(result, StepResult::Done) << LogText();
            EXPECT_EQ(frame.GetPrjPath(), dir + c.back);
            EXPECT_EQ(Mgr().GetPrjData()->GetPath(), dir + c.back);
            // "Speichern" writes the project's own file and no other.
            ASSERT_TRUE(Mgr().Loader().SavePrj()) << LogText();
            EXPECT_TRUE(fs::is_regular_file(dir + c.back));
            const auto after = FilesIn(dir);
            for (const auto& [name, bytes] : after) {
                if (IsSource(name) && !before.count(name)) {
                    EXPECT_EQ(name, c.back) << "a second source beside the project's";
                }
            }
            if (c.answer != Answer::Ja) {
                for (const auto& [name, bytes] : unrelated) {
                    SCOPED_TRACE(name);
                    ASSERT_TRUE(after.count(name));
                    EXPECT_TRUE(after.at(name) == bytes) << "written over";
                }
            }
        }
        chooser.Forget();
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, ReadBackWritesOnlyItsOwn, testing::Values(uint16_t{43}, uint16_t{118}),
                         [](const testing::TestParamInfo<uint16_t>& info) { return "p" + std::to_string(info.param); });

// Names longer than the panel's twelve characters are told apart by the data
// set: the loaded project comes back as itself only where the panel holds
// its compile, the image on disk; another project of the same twelve
// characters comes back under the panel's name, and the question guards
// every file of that name, the loaded project's own as well.
class ReadBackTellsProjectsApart : public testing::TestWithParam<uint16_t>, public PrjMgrLinkKit {
protected:
    // The golden source, or another project made from it.
    std::string Source(bool another) const
    {
        std::string source = GoldenSource(GetParam() == 43 ? "rt043.orv" : "rt118.orv");
        if (another) {
            const std::string firm = "Firma: Musterbau";
            source.replace(source.find(firm), firm.size(), firm + " Nord");
        }
        return source;
    }
    // Saves the source as name in dir, the loaded project from now on.
    bool Load(const std::string& dir, const std::string& name, bool another)
    {
        return Start(GetParam()) && Parse(dir, name, Source(another)) && Mgr().Loader().SavePrj();
    }
};

TEST_P(ReadBackTellsProjectsApart, ByTheDataSetTheLoadedProjectsImageOnDisk)
{
    enum class Panel { LoadedSent, Another, AnotherElsewhere };
    const struct Case {
        const char* what;
        const char* loaded;
        Panel panel;       // what the panel holds
        const char* sent;  // the name it was sent under
        bool compiled;     // the loaded project's image is on disk
        const char* named; // stem of files already there, or none
        Answer answer;
        const char* back;  // the project's file afterwards; empty: none
        const char* asked; // the file the question names; empty: none
    } cases[] = {
        {"a long name, the panel holds its compile", "anlage_nord_2024.orv", Panel::LoadedSent, "anlage_nord_2024.orv",
         true, "", Answer::None, "anlage_nord_2024.orv", ""},
        {"another of the twelve characters, nothing of the panel's name there", "Mein Projekt 2.orv", Panel::Another,
         "Mein Projekt 3.orv", true, "", Answer::None, "Mein Projekt.orv", ""},
        {"another of the twelve characters, files of the panel's name there, Nein", "Mein Projekt 2.orv",
         Panel::Another, "Mein Projekt 3.orv", true, "Mein Projekt", Answer::Nein, "", "Mein Projekt.orv"},
        {"another of the twelve characters under the loaded one's name, Nein", "anlage_nord_.orv", Panel::Another,
         "anlage_nord_2024.orv", true, "", Answer::Nein, "", "anlage_nord_.orv"},
        {"another of the twelve characters under the loaded one's name, Ja", "anlage_nord_.orv", Panel::Another,
         "anlage_nord_2024.orv", true, "", Answer::Ja, "anlage_nord_.orv", "anlage_nord_.orv"},
        {"a name the field holds whole, another project's compile", "demo043.orv", Panel::AnotherElsewhere,
         "demo043.orv", true, "", Answer::None, "demo043.orv", ""},
        {"the loaded project never compiled", "anlage_nord_2024.orv", Panel::AnotherElsewhere, "anlage_nord_2024.orv",
         false, "", Answer::None, "anlage_nord_.orv", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = dirA.File(std::to_string(n) + "/");
        const std::string elsewhere = dirB.File(std::to_string(n++) + "/");
        fs::create_directories(dir);
        fs::create_directories(elsewhere);
        emu.Reset(EmuScenario(GetParam()));
        if (c.panel != Panel::LoadedSent) {
            // The loaded project's own compile first, then the other one
            // goes to the panel.
            ASSERT_TRUE(Load(dir, c.loaded, false)) << LogText();
            if (c.compiled) {
                ASSERT_TRUE(Mgr().Compiler().Compile()) << LogText();
            }
        }
        ASSERT_TRUE(Load(c.panel == Panel::AnotherElsewhere ? elsewhere : dir, c.sent, c.panel != Panel::LoadedSent))
            << LogText();
        if (GetParam() == 118)
            chooser.Choose(1);
        ASSERT_EQ(Mgr().Link().Transmit(), StepResult::Done) << LogText();
        if (c.panel != Panel::LoadedSent) {
            ASSERT_TRUE(Load(dir, c.loaded, false)) << LogText();
        }
        const std::string loadedStem = fs::path(c.loaded).stem().string();
        ASSERT_EQ(fs::exists(dir + loadedStem + ".BIN"), c.compiled);
        for (const char* ext : {".orv", ".BIN", ".DRV", ".REC"}) {
            if (*c.named)
                dirA.Write(std::to_string(n - 1) + "/" + c.named + ext, std::string("another project's ") + ext);
        }
        const auto before = FilesIn(dir);
        StepResult result = StepResult::Failed;
        const std::vector<UiCall> asked = ReadBackAnswering(*this, c.answer, result);
        EXPECT_EQ(asked.size(), *c.asked ? 1u : 0u) << LogText();
        for (const UiCall& question : asked)
            EXPECT_NE(question.text.find(std::string("Datei ") + c.asked + " w"), std::string::npos) << question.text;
        if (c.answer == Answer::Nein) {
            EXPECT_EQ(result, StepResult::Failed);
            EXPECT_TRUE(FilesIn(dir) == before) << "a file written or made";
            EXPECT_EQ(Mgr().GetPrjData()->GetPath(), dir + c.loaded);
            continue;
        }
        EXPECT_EQ(result, StepResult::Done) << LogText();
        EXPECT_EQ(frame.GetPrjPath(), dir + c.back);
        const auto after = FilesIn(dir);
        // Where the panel held another project, the loaded one's files stay
        // as they were, unless the user agreed or they bear the panel's name.
        if (std::string(c.back) != c.loaded) {
            for (const auto& [name, bytes] : before) {
                SCOPED_TRACE(name);
                if (fs::path(name).stem() == loadedStem) {
                    EXPECT_TRUE(after.count(name) && after.at(name) == bytes)
                        << "the loaded project's file written over";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Panels, ReadBackTellsProjectsApart, testing::Values(uint16_t{43}, uint16_t{118}),
                         [](const testing::TestParamInfo<uint16_t>& info) { return "p" + std::to_string(info.param); });

} // namespace
} // namespace orv
