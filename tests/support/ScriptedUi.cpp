/*
 * Each UI call is recorded into one ordered list of UiCall entries, and answers come from scripts
 * kept beside that list. Questions are answered from m_script, notices from the hint answers,
 * editor reads from the stored source text, and load cancels from a counter. Record is the one
 * place that appends a call; it hands back the entry so the caller can fill the fields for its
 * kind. Faults are raised with gtest's non-fatal ADD_FAILURE, so a test keeps running. The
 * destructor reports scripted answers never used and declared FATAL lines never logged.
 */
#include "support/ScriptedUi.h"

#include "model/core/CheckedFormat.h"
#include "model/core/FixedMessages.h"

#include <functional>

#include <gtest/gtest.h>

namespace orv {

ScriptedUi::~ScriptedUi()
{
    // Checked when the object goes, at the end of the test, because only then is it known that
    // nothing more will be asked or logged.
    for (const auto& [line, seen] : m_expectedFatal)
        if (!seen)
            ADD_FAILURE() << "expected FATAL log line not logged: \"" << line << "\"";
    for (const Answer& a : m_script) {
        if (a.used)
            continue;
        if (a.byText)
            ADD_FAILURE() << "scripted answer unused: question \"" << a.text << "\"";
        else
            ADD_FAILURE() << "scripted answer unused: question id " << a.id;
    }
}

void ScriptedUi::AnswerQuestion(int stringId, bool yes)
{
    // The fields are, in order: id, text, byText, yes, used and cancel. An id answer leaves text
    // empty and byText false.
    m_script.push_back(Answer{stringId, {}, false, yes, false, false});
}

void ScriptedUi::AnswerQuestionText(std::string text, bool yes)
{
    m_script.push_back(Answer{0, std::move(text), true, yes, false, false});
}

void ScriptedUi::CancelQuestion(int stringId)
{
    // A cancel answer keeps yes false and sets cancel. Ask turns it into Choice::Cancel only for a
    // question that offers "Abbrechen".
    m_script.push_back(Answer{stringId, {}, false, false, false, true});
}

void ScriptedUi::CancelQuestionText(std::string text)
{
    m_script.push_back(Answer{0, std::move(text), true, false, false, true});
}

// Returns copies of the matching calls in call order. A later Record does not change the returned
// vector.
std::vector<UiCall> ScriptedUi::CallsOf(UiCall::Kind kind) const
{
    std::vector<UiCall> out;
    for (const UiCall& c : m_calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

std::vector<std::string> ScriptedUi::TextsOf(UiCall::Kind kind) const
{
    std::vector<std::string> out;
    for (const UiCall& c : m_calls)
        if (c.kind == kind)
            out.push_back(c.text);
    return out;
}

bool ScriptedUi::HasLogLine(const std::string& line) const
{
    for (const UiCall& c : m_calls)
        if (c.kind == UiCall::Kind::LogAppend && c.text == line)
            return true;
    return false;
}

std::vector<int> ScriptedUi::BoxIds() const
{
    std::vector<int> ids;
    for (const UiCall& c : m_calls)
        if (c.kind == UiCall::Kind::Box)
            ids.push_back(c.id);
    return ids;
}

// The returned reference is filled at once by the caller, because the next push_back may move the
// entries and leave it dangling.
UiCall& ScriptedUi::Record(UiCall::Kind kind, std::string_view text)
{
    UiCall call;
    call.kind = kind;
    call.text = std::string(text);
    m_calls.push_back(std::move(call));
    return m_calls.back();
}

int ScriptedUi::MessageBox(MsgKind kind, std::string_view caption, std::string_view text, int stringId)
{
    UiCall& call = Record(UiCall::Kind::Box, text);
    call.box = kind;
    call.caption = std::string(caption);
    call.id = stringId;
    // Every box returns kBoxOk, whatever its kind, so model code always takes the OK path after a
    // box.
    return kBoxOk;
}

bool ScriptedUi::AskYesNo(std::string_view text, int stringId)
{
    // No question is asked with cancel offered here, so a scripted cancel is refused inside Ask.
    // AskYesNo is true only for a scripted yes.
    return Ask(text, stringId, false) == Choice::Yes;
}

Choice ScriptedUi::AskYesNoCancel(std::string_view text, int stringId)
{
    return Ask(text, stringId, true);
}

Choice ScriptedUi::Ask(std::string_view text, int stringId, bool offersCancel)
{
    UiCall& call = Record(UiCall::Kind::Question, text);
    call.id = stringId;
    call.offeredCancel = offersCancel;
    // Scripted answers are scanned in the order they were added, and the first unused one that
    // matches wins. Two answers for the same id are therefore used one after the other.
    for (Answer& a : m_script) {
        if (a.used)
            continue;
        // Id matching needs a nonzero stringId, so a question asked with id 0 can be answered only
        // by a text answer. Text answers must match the whole text exactly.
        const bool matches = a.byText ? a.text == text : (stringId != 0 && a.id == stringId);
        if (!matches)
            continue;
        a.used = true;
        // The cancel answer is still marked used, so the destructor does not report it a second
        // time. The question gets No.
        if (a.cancel && !offersCancel) {
            ADD_FAILURE() << "\"Abbrechen\" scripted for a question without it (id " << stringId << "): \"" << text
                          << "\"";
            return Choice::No;
        }
        call.answer = a.yes;
        call.cancelled = a.cancel;
        return a.cancel ? Choice::Cancel : (a.yes ? Choice::Yes : Choice::No);
    }
    ADD_FAILURE() << "unexpected question (id " << stringId << "): \"" << text << "\"";
    return Choice::No;
}

void ScriptedUi::SetStatusText(std::string_view text)
{
    Record(UiCall::Kind::Status, text);
}

void ScriptedUi::ExpectFatal(std::string line)
{
    m_expectedFatal.emplace_back(std::move(line), false);
}

void ScriptedUi::AppendLog(std::string_view line)
{
    Record(UiCall::Kind::LogAppend, line);
    // Only lines that start with "FATAL:" are checked. A shorter line simply fails the comparison.
    // Each declared line accounts for one occurrence, so a line logged twice needs two ExpectFatal
    // calls.
    if (line.substr(0, 6) != "FATAL:")
        return;
    for (auto& [expected, seen] : m_expectedFatal) {
        if (!seen && expected == line) {
            seen = true;
            return;
        }
    }
    ADD_FAILURE() << "unexpected FATAL log line: \"" << line << "\"";
}

void ScriptedUi::ClearLog()
{
    Record(UiCall::Kind::LogClear, {});
}

int ScriptedUi::OpenHelpPage(const std::string& path)
{
    Record(UiCall::Kind::HelpPage, path);
    return m_helpResult;
}

void ScriptedUi::LoadSourceEditor(std::string_view text, int line, int column)
{
    UiCall& call = Record(UiCall::Kind::LoadSource, text);
    call.line = line;
    call.column = column;
    // The loaded text replaces what the editor holds, so a later read returns it unless the test
    // sets other text first.
    m_sourceText = std::string(text);
}

bool ScriptedUi::GetSourceEditorText(std::string& text, SourceRead read)
{
    Record(UiCall::Kind::ReadSource, {});
    // A read that only looks returns false without a box. A read that takes the text records the
    // ReadSource call and then a Box call, in that order.
    if (!m_sourceSavable) {
        // The editor names where its text fails only when it is taken.
        if (read == SourceRead::Take)
            MessageBox(MsgKind::Warning, "ORVtool", FormatText(fixedmsg::kCharNotInPanelSet, 1, 2), 0);
        return false;
    }
    text = m_sourceText;
    return true;
}

bool ScriptedUi::HintBox(std::string_view text, int helpPage)
{
    UiCall& call = Record(UiCall::Kind::Hint, text);
    call.id = helpPage;
    // m_hintsShown counts every notice. With two AnswerHint(false) calls, the first two notices
    // return false and the third and every later one return true.
    call.answer = m_hintsShown < m_hintAnswers.size() ? m_hintAnswers[m_hintsShown] : true;
    ++m_hintsShown;
    return call.answer;
}

bool ScriptedUi::LoadCancelRequested(int line)
{
    m_loadAsks.push_back(line);
    // After CancelLoadAtAsk(3), the first and second asks return false and the third and every
    // later one return true. With 0 the result is always false.
    return m_cancelAtAsk > 0 && static_cast<int>(m_loadAsks.size()) >= m_cancelAtAsk;
}

namespace {

// Each operation is turned into text and passed to the callback. The destructor records "Destroy",
// so the calls also show when model code released the bar.
class RecordingProgressBar final : public CProgressBar {
public:
    explicit RecordingProgressBar(std::function<void(std::string)> record) : m_record(std::move(record)) {}
    ~RecordingProgressBar() override { m_record("Destroy"); }

    void SetText(std::string_view label) override { m_record("SetText " + std::string(label)); }
    void SetPos(int pos) override { m_record("SetPos " + std::to_string(pos)); }
    void SetRange(int lower, int upper, int step) override
    {
        m_record("SetRange " + std::to_string(lower) + " " + std::to_string(upper) + " " + std::to_string(step));
    }
    void SetStep(int step) override { m_record("SetStep " + std::to_string(step)); }
    void Clear() override { m_record("Clear"); }

private:
    std::function<void(std::string)> m_record;
};

} // namespace

std::unique_ptr<CProgressBar> ScriptedUi::CreateProgressBar(std::string_view label, int sizePercent, int rangeMax,
                                                            bool smooth, int pane)
{
    // The lambda captures this ScriptedUi, so a bar must be destroyed before the ScriptedUi it
    // came from.
    auto record = [this](std::string text) { Record(UiCall::Kind::Progress, text); };
    // For example, label "X", size 50, range 100, smooth and pane 0 are recorded as "Create X 50
    // 100 1 0".
    record("Create " + std::string(label) + " " + std::to_string(sizePercent) + " " + std::to_string(rangeMax) + " " +
           (smooth ? "1" : "0") + " " + std::to_string(pane));
    return std::make_unique<RecordingProgressBar>(record);
}

} // namespace orv
