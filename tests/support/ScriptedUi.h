#pragma once

#include "model/core/UiServices.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orv {

// One call that model code made on the UI, as recorded.
struct UiCall {
    enum class Kind { Box, Question, Status, LogAppend, LogClear, HelpPage, LoadSource, ReadSource, Progress, Hint };

    Kind kind = Kind::Box;
    MsgKind box = MsgKind::Warning; // Box only
    std::string caption;            // Box only
    // Box, question, status and log text; help path; source text loaded;
    // a progress bar's operation and its arguments ("SetPos 40").
    std::string text;
    int id = 0;                 // string id of a box or question; a notice's help page
    int line = 0;               // LoadSource only
    int column = 0;             // LoadSource only
    bool answer = false;        // Question, and the notice's box when it closed
    bool offeredCancel = false; // Question: it had "Abbrechen" as well
    bool cancelled = false;     // Question: answered "Abbrechen"
};

// A UI for tests: records every call in order and answers questions from a
// script. A question that no scripted answer matches fails the test and is
// answered No; an answer still unused when the object goes fails it too.
// Boxes give kBoxOk. A log line that begins "FATAL:" fails the test unless
// it was declared with ExpectFatal; a declared line never logged fails it
// too. Register it with ScopedUiServices.
class ScriptedUi : public UiServices {
public:
    ScriptedUi() = default;
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    // One answer for one question with this string id.
    void AnswerQuestion(int stringId, bool yes);
    // One answer for one question with exactly this text (literal formats).
    void AnswerQuestionText(std::string text, bool yes);
    // "Abbrechen" for one question with this string id, or this text; a
    // question that offers no "Abbrechen" fails the test on it.
    void CancelQuestion(int stringId);
    void CancelQuestionText(std::string text);
    // One log line beginning "FATAL:" that the test expects, exactly.
    void ExpectFatal(std::string line);
    // What OpenHelpPage returns from now on (0 at first).
    void SetHelpResult(int result) { m_helpResult = result; }
    // The editor's text as if the user had edited it.
    void SetSourceEditorText(std::string text) { m_sourceText = std::move(text); }
    // The state the notice's box "always show" is left in by the next
    // notices, in order; a notice beyond them leaves it ticked.
    void AnswerHint(bool keepShowing) { m_hintAnswers.push_back(keepShowing); }
    // Whether the editor's text can be stored (true at first). When it
    // cannot, taking it shows the editor's refusal for line 1, column 2.
    void SetSourceEditorSavable(bool savable) { m_sourceSavable = savable; }
    // A read is stopped at its nth ask from now on (1 the first); 0 never.
    void CancelLoadAtAsk(int nth)
    {
        m_cancelAtAsk = nth;
        m_loadAsks.clear();
    }
    // The line numbers a read asked at, kept apart from the calls, so that
    // a long read adds none to them.
    const std::vector<int>& LoadAsks() const { return m_loadAsks; }

    const std::vector<UiCall>& Calls() const { return m_calls; }
    std::vector<UiCall> CallsOf(UiCall::Kind kind) const;
    std::vector<std::string> TextsOf(UiCall::Kind kind) const;
    // Whether exactly this log line was appended.
    bool HasLogLine(const std::string& line) const;
    // The string ids of the message boxes shown, in order.
    std::vector<int> BoxIds() const;
    void ClearCalls() { m_calls.clear(); }

    int MessageBox(MsgKind kind, std::string_view caption, std::string_view text, int stringId) override;
    bool AskYesNo(std::string_view text, int stringId) override;
    Choice AskYesNoCancel(std::string_view text, int stringId) override;
    void SetStatusText(std::string_view text) override;
    void AppendLog(std::string_view line) override;
    void ClearLog() override;
    int OpenHelpPage(const std::string& path) override;
    void LoadSourceEditor(std::string_view text, int line, int column) override;
    bool GetSourceEditorText(std::string& text, SourceRead read) override;
    // A bar that records its creation and every operation as Progress calls.
    std::unique_ptr<CProgressBar> CreateProgressBar(std::string_view label, int sizePercent, int rangeMax, bool smooth,
                                                    int pane) override;
    bool HintBox(std::string_view text, int helpPage) override;
    bool LoadCancelRequested(int line) override;

private:
    struct Answer {
        int id = 0;
        std::string text;
        bool byText = false;
        bool yes = false;
        bool used = false;
        bool cancel = false;
    };

    UiCall& Record(UiCall::Kind kind, std::string_view text);
    Choice Ask(std::string_view text, int stringId, bool offersCancel);

    std::vector<UiCall> m_calls;
    std::vector<Answer> m_script;
    std::vector<std::pair<std::string, bool>> m_expectedFatal; // line, seen
    int m_helpResult = 0;
    std::string m_sourceText;
    bool m_sourceSavable = true;
    std::vector<bool> m_hintAnswers;
    size_t m_hintsShown = 0;
    int m_cancelAtAsk = 0;
    std::vector<int> m_loadAsks;
};

} // namespace orv
