// The log and source-edit pane; a keyword is rewritten once the user has
// finished its word, after the edit or caret move that finished it, and joins
// the undo steps of its typing, so one undo takes both back.
#include "gui/ViewLog.h"

#include "dialogs/FixedFont.h"
#include "dialogs/QtText.h"
#include "gui/SourceHighlighter.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/HelpPage.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "platform/CodePage.h"
#include "workspace/views/SourceTokenizer.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace orv {

namespace {

QFont LogFont()
{
    QFont font = FixedPitchFont();
    font.setPointSize(8);
    return font;
}

std::u16string_view View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

bool FrameInSourceEdit()
{
    const CFrameState* frame = GetMainFrame();
    return frame != nullptr && frame->IsSourceEditMode();
}

// The first character of a line that code page 437 lacks: its index in the
// line and its 1-based column, which counts a surrogate pair once.
struct Unsavable {
    int index = -1;
    int column = 0;
};

// Whether a rewrite lies in a word, a selection that may be null.
bool InWord(const QTextCursor& word, const CaseRewrite& r)
{
    return !word.isNull() && r.position < word.selectionEnd() &&
           r.position + static_cast<int>(r.text.size()) > word.selectionStart();
}

Unsavable FirstUnsavable(const QString& line)
{
    int column = 1;
    for (int i = 0; i < line.size(); ++column) {
        const int len = line.at(i).isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        bool lossy = false;
        orv::FromUtf8(line.mid(i, len).toStdString(), orv::CodePage::Cp437, &lossy);
        if (lossy)
            return {i, column};
        i += len;
    }
    return {};
}

} // namespace

CViewLog::CViewLog(QWidget* parent)
    : QPlainTextEdit(parent),
      m_highlighter(new CSourceHighlighter(static_cast<QTextDocument*>(nullptr))),
      m_steps(*document())
{
    m_highlighter->setParent(this);
    setObjectName(QStringLiteral("viewLog"));
    setFont(LogFont());
    setTabStopDistance(0.2 * logicalDpiX());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setMaximumBlockCount(kMaxLogLines);
    connect(document(), &QTextDocument::contentsChange, this, &CViewLog::OnContentsChange);
    connect(document(), &QTextDocument::contentsChanged, this, &CViewLog::OnContentsChanged);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CViewLog::OnCursorMoved);
    // The place shown is the selection's end, which moves without the caret
    // when a selection is deleted from its end.
    connect(this, &QPlainTextEdit::selectionChanged, this, &CViewLog::OnCursorMoved);
}

CViewLog::~CViewLog()
{
    // The base class still changes the text and the caret while it goes.
    disconnect(document(), nullptr, this, nullptr);
    disconnect(this, nullptr, this, nullptr);
}

void CViewLog::AppendLine(std::string_view line)
{
    if (m_sourceMode || FrameInSourceEdit())
        return;
    appendPlainText(FromCp1252(line));
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void CViewLog::ClearText()
{
    clear();
}

void CViewLog::SetSourceMode(bool on)
{
    if (on != m_sourceMode) {
        m_sourceMode = on;
        setMaximumBlockCount(on ? 0 : kMaxLogLines);
        setReadOnly(!on);
        setUndoRedoEnabled(on);
        m_highlighter->setDocument(on ? document() : nullptr);
        m_pending = QTextCursor();
        m_waiting = QTextCursor();
        m_leftWaiting = QTextCursor();
        m_undone = false;
        m_steps.Forget();
    }
    OnCursorMoved();
}

void CViewLog::LoadSource(std::string_view bytes, int line, int column)
{
    SetSourceMode(true);
    QString text;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = std::min(bytes.find('\n', start), bytes.size());
        const size_t next = end + 1;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        if (start > 0)
            text += QLatin1Char('\n');
        text += FromCp437(bytes.substr(start, end - start));
        start = next;
    }
    m_loading = true;
    setPlainText(text);
    m_loading = false;
    m_pending = QTextCursor();
    m_waiting = QTextCursor();
    m_leftWaiting = QTextCursor();
    m_undone = false;
    m_steps.Forget();

    QTextBlock block = document()->findBlockByNumber(std::max(line, 1) - 1);
    if (!block.isValid())
        block = document()->lastBlock();
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::clamp(column - 1, 0, block.length() - 1));
    setTextCursor(cursor);
    ensureCursorVisible();
    setFocus();
}

bool CViewLog::GetSourceText(std::string& bytes, SourceRead read)
{
    // What an edit just left is finished first; the word at the caret is
    // finished in the text handed over only.
    Settle();
    const std::vector<Rewrite> waiting = WaitingRewrites(m_waiting);
    std::string out;
    int lineNo = 1;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++lineNo) {
        QString line = block.text();
        for (const Rewrite& r : waiting)
            if (document()->findBlock(r.position) == block)
                line.replace(r.position - block.position(), r.text.size(), r.text);
        bool lossy = false;
        const std::string converted = orv::FromUtf8(line.toStdString(), orv::CodePage::Cp437, &lossy);
        if (lossy) {
            if (read == SourceRead::Compare)
                return false;
            // Where the user stays to mend it, the caret is already there.
            const Unsavable at = FirstUnsavable(line);
            QTextCursor caret(block);
            caret.setPosition(block.position() + std::max(at.index, 0));
            setTextCursor(caret);
            ensureCursorVisible();
            ShowMessageText(fixedmsg::kCharNotInPanelSet, lineNo, at.column);
            return false;
        }
        if (lineNo > 1)
            out += '\n';
        out += converted;
    }
    bytes = std::move(out);
    return true;
}

void CViewLog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpPage(0, 0);
        event->accept();
        return;
    }
    if (!m_sourceMode) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // The control lays the changed line out and scrolls to the caret within
    // its handling of the key. An edit block held open around that handling
    // keeps the layout from hearing of the change until the block ends, and
    // the scroll then looks for the caret in the line's old layout, which
    // ends the program. So the key's edit completes on its own, and the
    // rewrite it asks for follows.
    m_inKey = true;
    QPlainTextEdit::keyPressEvent(event);
    m_inKey = false;
    Settle();
}

void CViewLog::insertFromMimeData(const QMimeData* source)
{
    // The installed Qt reads the first of the offered formats without asking
    // whether there is one, and an X11 clipboard that nobody owns offers
    // none: its own insertion is never reached. Plain text only, as typed,
    // in one edit block.
    if (isReadOnly() || source == nullptr || !source->hasText())
        return;
    // A drop holds its own edit block open around this; the caret is shown
    // once the edit is complete (OnContentsChanged).
    m_revealCaret = true;
    // Begun at the caret, where the undo puts the caret back.
    QTextCursor block = textCursor();
    block.beginEditBlock();
    insertPlainText(source->text());
    block.endEditBlock();
}

void CViewLog::OnContentsChange(int position, int charsRemoved, int charsAdded)
{
    (void)charsRemoved;
    if (m_loading || m_rewriting || !m_sourceMode)
        return;
    QTextDocument* doc = document();
    // An undo or redo leaves steps to redo; it puts back text as it was,
    // and only the word it leaves the caret at may wait to be finished.
    if (doc->availableRedoSteps() > 0) {
        m_undone = true;
        return;
    }
    // The document is still inside its edit here; the rewrite waits until
    // the edit is complete and the caret is where the edit leaves it.
    const int last = std::clamp(position + charsAdded, 0, std::max(0, doc->characterCount() - 1));
    const int first = std::clamp(position, 0, last);
    // An edit elsewhere leaves the waiting word behind and begins steps of
    // its own, which a rewrite joins without the word's typing.
    const bool atWaiting =
        !m_waiting.isNull() && first <= m_waiting.selectionEnd() && last >= m_waiting.selectionStart();
    const bool begins = m_pending.isNull() && !atWaiting;
    if (begins && !m_waiting.isNull()) {
        m_leftWaiting = m_waiting;
        m_waiting = QTextCursor();
    }
    m_steps.Edited(first, last, begins);
    const int from = m_pending.isNull() ? first : std::min(first, m_pending.selectionStart());
    const int to = m_pending.isNull() ? last : std::max(last, m_pending.selectionEnd());
    m_pending = QTextCursor(doc);
    m_pending.setPosition(from);
    m_pending.setPosition(to, QTextCursor::KeepAnchor);
}

void CViewLog::OnContentsChanged()
{
    if (m_revealCaret) {
        m_revealCaret = false;
        ensureCursorVisible();
    }
    // A key settles when the control is done with it; a paste, a drop, a
    // replacement or an undo from a menu once the event loop is back, when
    // the caret is where the edit leaves it.
    QueueSettle();
}

void CViewLog::QueueSettle()
{
    if (m_settleQueued || m_inKey || m_rewriting || !m_sourceMode)
        return;
    m_settleQueued = true;
    QMetaObject::invokeMethod(this, &CViewLog::Settle, Qt::QueuedConnection);
}

void CViewLog::Settle()
{
    m_settleQueued = false;
    if (!m_sourceMode || m_rewriting)
        return;
    const QTextCursor word = WordAtCaret();
    if (m_undone) {
        m_undone = false;
        // The text an undo puts back was finished when it was made, all but
        // the word the caret was at then, which is where the undo leaves it.
        // Its rewrite is a step of its own: the step that made it is not
        // known.
        m_pending = QTextCursor();
        m_waiting = word;
        m_leftWaiting = QTextCursor();
        m_steps.Forget();
    }
    std::vector<Rewrite> rewrites;
    if (!m_pending.isNull())
        rewrites = KeywordRewrites(m_pending.selectionStart(), m_pending.selectionEnd());
    const bool waitingApart =
        m_pending.isNull() || m_waiting.isNull() ||
        m_waiting.block().blockNumber() < document()->findBlock(m_pending.selectionStart()).blockNumber() ||
        m_waiting.block().blockNumber() > document()->findBlock(m_pending.selectionEnd()).blockNumber();
    if (waitingApart)
        for (Rewrite& r : WaitingRewrites(m_waiting))
            rewrites.push_back(std::move(r));
    // The word left behind is rewritten on its own, wherever its rewrite was
    // found.
    const auto inLeft = [this](const Rewrite& r) { return InWord(m_leftWaiting, r); };
    std::vector<Rewrite> alone = WaitingRewrites(m_leftWaiting);
    std::erase_if(rewrites, inLeft);
    m_pending = QTextCursor();
    m_waiting = QTextCursor();
    m_leftWaiting = QTextCursor();
    // The word the caret is at is not finished yet: it stays as typed and
    // waits.
    const auto inCaretWord = [&word](const Rewrite& r) { return InWord(word, r); };
    const bool wordWaits = std::ranges::any_of(rewrites, inCaretWord) || std::ranges::any_of(alone, inCaretWord);
    std::erase_if(rewrites, inCaretWord);
    std::erase_if(alone, inCaretWord);
    // The rewrite takes the text back and makes it again: the word is found
    // anew by its places, which a rewrite never moves.
    const int wordStart = word.selectionStart();
    const int wordEnd = word.selectionEnd();
    if (!rewrites.empty() || !alone.empty())
        JoinRewrites(std::move(alone), std::move(rewrites));
    if (wordWaits) {
        m_waiting = QTextCursor(document());
        m_waiting.setPosition(wordStart);
        m_waiting.setPosition(wordEnd, QTextCursor::KeepAnchor);
    }
    // Not every edit that moves the caret says so (a word deleted before
    // it, lines joined, an undo).
    ShowPlace();
}

QTextCursor CViewLog::WordAtCaret() const
{
    const QTextCursor caret = textCursor();
    const QTextBlock block = caret.block();
    const QString text = block.text();
    const orv::SrcWordRun run = orv::SourceWordAt(View(text), caret.positionInBlock());
    if (run.end == run.start)
        return {};
    QTextCursor word(document());
    word.setPosition(block.position() + run.start);
    word.setPosition(block.position() + run.end, QTextCursor::KeepAnchor);
    return word;
}

std::vector<CViewLog::Rewrite> CViewLog::WaitingRewrites(const QTextCursor& word) const
{
    std::vector<Rewrite> rewrites;
    if (word.isNull() || !word.hasSelection())
        return rewrites;
    const int start = word.selectionStart();
    for (Rewrite& r : KeywordRewrites(start, start))
        if (InWord(word, r))
            rewrites.push_back(std::move(r));
    return rewrites;
}

void CViewLog::JoinRewrites(std::vector<Rewrite> alone, std::vector<Rewrite> rewrites)
{
    // After an undo the steps to redo are given up, as by any edit.
    QTextDocument* doc = document();
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    m_rewriting = true;
    m_steps.Join(std::move(alone), std::move(rewrites));
    m_rewriting = false;
    QTextCursor caret(doc);
    caret.setPosition(anchor);
    caret.setPosition(position, QTextCursor::KeepAnchor);
    setTextCursor(caret);
}

std::vector<CViewLog::Rewrite> CViewLog::KeywordRewrites(int first, int last) const
{
    std::vector<Rewrite> rewrites;
    QTextDocument* doc = document();
    const int lastPos = std::max(0, doc->characterCount() - 1);
    QTextBlock block = doc->findBlock(std::clamp(first, 0, lastPos));
    const QTextBlock end = doc->findBlock(std::clamp(last, 0, lastPos));
    for (; block.isValid(); block = block.next()) {
        const QString text = block.text();
        const std::u16string rewritten = orv::ScanSourceLine(View(text)).rewritten;
        for (int i = 0; i < text.size();) {
            if (text.at(i).unicode() == rewritten[i]) {
                ++i;
                continue;
            }
            int j = i;
            while (j < text.size() && text.at(j).unicode() != rewritten[j])
                ++j;
            rewrites.push_back({block.position() + i, QString::fromUtf16(rewritten.data() + i, j - i)});
            i = j;
        }
        if (block == end)
            break;
    }
    return rewrites;
}

void CViewLog::OnCursorMoved()
{
    // A click or a command that moves the caret may leave a word.
    QueueSettle();
    ShowPlace();
}

void CViewLog::ShowPlace()
{
    if (!FrameInSourceEdit())
        return;
    const QTextCursor cursor = textCursor();
    const QTextBlock block = document()->findBlock(cursor.selectionEnd());
    ShowStatusText("Line %d, Col %d", block.blockNumber() + 1, cursor.selectionEnd() - block.position() + 1);
}

} // namespace orv
