// The frame core of `make emulated` for the source editor's tests: the sample
// opened and saved over the emulated panel, entered into the source editor
// each way the user can, and left by each next step.
#pragma once

#include "PanelScenario.h"
#include "link/SerLinkBinding.h"
#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/LangStrings.h"
#include "model/core/PrjFiles.h"
#include "platform/FileReplace.h"
#include "support/EmuLinkFixture.h"
#include "support/ScopedEnv.h"
#include "workspace/CommandIds.h"
#include "workspace/frame/CloseSourceEdit.h"
#include "workspace/frame/FrameCoreKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orv::source_edit_frame {

// How the editor is entered, the step that leaves it, and the answer to the
// source editor's question.
enum class Entry { PrjSource, OpenTypo, AppendTypo, SaveTypo };
enum class Step { Save, Open, New, Quit, SaveAs, Compile, Transmit };
enum class Answer { None, Yes, No, Cancel };

inline const char* NameOf(Entry entry)
{
    constexpr const char* kNames[] = {"PrjSource", "OpenTypo", "AppendTypo", "SaveTypo"};
    return kNames[static_cast<int>(entry)];
}

inline const char* NameOf(Step step)
{
    constexpr const char* kNames[] = {"Save", "Open", "New", "Quit", "SaveAs", "Compile", "Transmit"};
    return kNames[static_cast<int>(step)];
}

inline const char* NameOf(Answer answer)
{
    constexpr const char* kNames[] = {"", "Ja", "Nein", "Abbrechen"};
    return kNames[static_cast<int>(answer)];
}

// A typo a user might make: an unknown variable format.
constexpr const char* kFormat = "BCD-1 ";
constexpr const char* kTypo = "BCDX-1";
// Typed into every editor: an operator text the image carries.
constexpr const char* kOldText = "\"Charge ";
constexpr const char* kTypedText = "\"Posten ";
constexpr const char* kTypedMark = "Posten";
// A file appended to the sample; its typed fix carries a text of its own.
constexpr const char* kAppendText = "ORV043_PARAMETER, Q32r11000, DRV=5, SPS=33, DB=0, OFFS=0, LEN=256\r\n"
                                    "\r\n"
                                    "BEGIN\r\n"
                                    "\r\n"
                                    "VAR, Pegel           ,  60, ACTUAL     , BCDX-1,  3,    0,  999,  0\r\n"
                                    "\r\n"
                                    "OP_TEXT,   6\r\n"
                                    "TEXT, \"Nachtrag @Pegel@\"\r\n"
                                    "\r\n"
                                    "END\r\n";
constexpr const char* kAppendMark = "Nachtrag";

inline std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

inline std::string OnDisk(const std::string& path)
{
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

inline bool Holds(const std::string& bytes, const std::string& mark)
{
    return bytes.find(mark) != std::string::npos;
}

// The emulated panel's link, bound before the frame's workspace exists and
// let go after it went.
class EmulatedLink {
public:
    EmulatedLink()
    {
        panelemu::PanelScenario scenario;
        std::string error;
        EXPECT_TRUE(panelemu::LoadScenario(ORV_SAMPLE_SCENARIO, scenario, error)) << error;
        emu.Reset(scenario);
        EXPECT_TRUE(BindSerLink());
    }
    ~EmulatedLink() { UnbindSerLink(); }
    EmulatedLink(const EmulatedLink&) = delete;
    EmulatedLink& operator=(const EmulatedLink&) = delete;

    bool PanelHolds(const std::string& mark) const
    {
        for (unsigned bank = 0; bank < 16; ++bank)
            if (Holds(emu.Memory(static_cast<uint8_t>(bank), 0, 0x10000), mark))
                return true;
        return false;
    }

    ScopedEnv serlink{"ORVTOOL_SERLINK", ORV_SERLINK_EMU};
    EmuLinkFixture emu;
};

// One row's frame: the sample opened and saved, its driver beside the copy
// with the typo too, so that a compile of either asks nothing.
class OneModeFrame : public EmulatedLink, public FrameCoreKit {
public:
    OneModeFrame()
    {
        dialogs.available.set();
        project = StartWithSample();
        core.GetPrjMgr()->SetLinkSleep([this](uint32_t ms) { emu.Panel().AddWait(ms); });
        saved = OnDisk(project);
        typoFile = kit.Home() + "typo.orv";
        appendFile = kit.Home() + "nachtrag.orv";
        namedFile = kit.Home() + "named.orv";
        other = Sample("other.orv");
        std::filesystem::copy_file(kit.Home() + "demo043.DRV", kit.Home() + "typo.DRV");
    }

    // Enters the editor the entry's way; the edit file holds before the
    // text it had then, typed the text the user typed in.
    void Enter(Entry entry)
    {
        const std::string withTypo = Replaced(saved, kFormat, kTypo);
        const std::string edited = Replaced(saved, kOldText, kTypedText);
        const int syntaxQuestion = static_cast<int>(msg::kSyntaxfehlerZeileZeichenEditieren);
        switch (entry) {
        case Entry::PrjSource:
            editFile = project;
            before = saved;
            typed = edited;
            ASSERT_TRUE(core.Execute(kCmdPrjSource));
            break;
        case Entry::OpenTypo:
            editFile = typoFile;
            before = withTypo;
            typed = edited;
            WriteFileReplacing(typoFile, before);
            files.answers = {typoFile};
            ui.AnswerQuestion(syntaxQuestion, true);
            ASSERT_TRUE(core.Execute(kCmdFileOpen));
            break;
        case Entry::AppendTypo:
            editFile = appendFile;
            before = kAppendText;
            typed = Replaced(before, kTypo, kFormat);
            WriteFileReplacing(appendFile, before);
            files.answers = {appendFile};
            ui.AnswerQuestion(syntaxQuestion, true);
            ASSERT_TRUE(core.Execute(kCmdFileAppend));
            break;
        case Entry::SaveTypo:
            editFile = project;
            before = withTypo;
            typed = edited;
            ASSERT_TRUE(core.Execute(kCmdPrjSource));
            ui.SetSourceEditorText(withTypo);
            ui.AnswerQuestion(syntaxQuestion, true);
            EXPECT_TRUE(core.Execute(kCmdFileSave));
            break;
        }
        EXPECT_TRUE(frame.IsSourceEditMode()) << "the editor is the source editor";
        EXPECT_EQ(frame.GetSrcEditPath(), editFile);
        EXPECT_TRUE(core.StateOf(kCmdFileSave).enabled);
        EXPECT_TRUE(core.StateOf(kCmdFind).enabled);
        EXPECT_TRUE(core.StateOf(kCmdReplace).enabled);
        shownBefore = frame.GetPrjPath();
        ui.SetSourceEditorText(typed);
        ui.ClearCalls();
        journal.clear();
    }

    // Scripts the answer to the source editor's question and runs the step;
    // true when it went on.
    bool Run(Entry entry, Step step, Answer answer)
    {
        if (answer == Answer::Cancel)
            ui.CancelQuestionText(kAskSaveSourceEdits);
        else if (answer != Answer::None)
            ui.AnswerQuestionText(kAskSaveSourceEdits, answer == Answer::Yes);
        // An append taken in again changes the project: the command's own
        // save question comes next, answered Ja.
        if (entry == Entry::AppendTypo && answer == Answer::Yes) {
            if (step == Step::Open || step == Step::New)
                ui.AnswerQuestion(static_cast<int>(msg::kSollZuerstGespeichertWerden), true);
            if (step == Step::Compile || step == Step::Transmit)
                ui.AnswerQuestion(static_cast<int>(msg::kDatensatzWirdNunZunaechstGespeichert), true);
        }
        switch (step) {
        case Step::Save:
            return core.Execute(kCmdFileSave);
        case Step::Open:
            files.answers = {other};
            core.Execute(kCmdFileOpen);
            return frame.GetPrjPath() == other;
        case Step::New:
            core.Execute(kCmdFileNew);
            return !dialogs.runs.empty();
        case Step::Quit:
            return core.Close();
        case Step::SaveAs:
            files.answers = {namedFile};
            core.Execute(kCmdFileSaveAs);
            return frame.GetPrjPath() == namedFile;
        case Step::Compile:
            core.Execute(kCmdCompile);
            return Logged("Projekt wurde compiliert: " + frame.GetPrjPath());
        case Step::Transmit:
            core.Execute(kCmdTransmit);
            return !frame.GetPrjPath().empty() &&
                   Logged(CheckedFormat(LoadLangString(msg::kDateiWurdeUebertragen), ImageOfShown()));
        }
        return false;
    }

    // The image of the project the frame names; empty without one.
    std::string ImageOfShown() const
    {
        const std::string& path = frame.GetPrjPath();
        return path.empty() ? std::string() : MakePrjFiles(path, core.GetPrjMgr()->Workspace().Tags()).image;
    }

    std::string project;
    std::string saved;
    std::string typoFile;
    std::string appendFile;
    std::string namedFile;
    std::string other;
    std::string editFile;
    std::string before;
    std::string typed;
    std::string shownBefore;
};

} // namespace orv::source_edit_frame
