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
    : QPlainTextEdit(parent), m_highlighter(new CSourceHighlighter(static_cast<QTextDocument*>(nullptr)))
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
        m_undone = false;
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
    m_undone = false;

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
    const std::vector<Rewrite> waiting = WaitingRewrites();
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
    if (m_pending.isNull() && m_waiting.isNull())
        m_pendingStep = std::max(0, doc->availableUndoSteps() - 1);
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
        m_pending = QTextCursor();
        m_waiting = word;
        m_pendingStep = std::max(0, document()->availableUndoSteps() - 1);
    }
    std::vector<Rewrite> rewrites;
    if (!m_pending.isNull())
        rewrites = KeywordRewrites(m_pending.selectionStart(), m_pending.selectionEnd());
    const bool waitingApart =
        m_pending.isNull() || m_waiting.isNull() ||
        m_waiting.block().blockNumber() < document()->findBlock(m_pending.selectionStart()).blockNumber() ||
        m_waiting.block().blockNumber() > document()->findBlock(m_pending.selectionEnd()).blockNumber();
    if (waitingApart)
        for (Rewrite& r : WaitingRewrites())
            rewrites.push_back(std::move(r));
    m_pending = QTextCursor();
    m_waiting = QTextCursor();
    // The word the caret is at is not finished yet: it stays as typed and
    // waits.
    const auto inWord = [&word](const Rewrite& r) {
        return !word.isNull() && r.position < word.selectionEnd() &&
               r.position + static_cast<int>(r.text.size()) > word.selectionStart();
    };
    const auto firstFinished = std::partition(rewrites.begin(), rewrites.end(), inWord);
    const bool wordWaits = firstFinished != rewrites.begin();
    rewrites.erase(rewrites.begin(), firstFinished);
    // The rewrite takes the text back and makes it again: the word is found
    // anew by its places, which a rewrite never moves.
    const int wordStart = word.selectionStart();
    const int wordEnd = word.selectionEnd();
    if (!rewrites.empty())
        JoinRewrites(rewrites);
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

std::vector<CViewLog::Rewrite> CViewLog::WaitingRewrites() const
{
    std::vector<Rewrite> rewrites;
    if (m_waiting.isNull() || !m_waiting.hasSelection())
        return rewrites;
    const int start = m_waiting.selectionStart();
    const int end = m_waiting.selectionEnd();
    for (Rewrite& r : KeywordRewrites(start, start))
        if (r.position < end && r.position + static_cast<int>(r.text.size()) > start)
            rewrites.push_back(std::move(r));
    return rewrites;
}

void CViewLog::JoinRewrites(const std::vector<Rewrite>& rewrites)
{
    // Qt records a typed or deleted character outside any edit block and
    // merges a run of them into one undo step, which nothing can join. So
    // the steps since the word's first edit are taken back and made again
    // as one edit block with the rewrite: one undo takes back both, and the
    // caret stays. After an undo the steps to redo are given up, as by any
    // edit.
    QTextDocument* doc = document();
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    m_rewriting = true;
    const QString made = doc->toRawText();
    for (int steps = doc->availableUndoSteps() - m_pendingStep; steps > 0; --steps)
        doc->undo();
    // The steps changed one stretch of the text, or a few that this one
    // holds.
    const QString before = doc->toRawText();
    const qsizetype shorter = std::min(made.size(), before.size());
    qsizetype head = 0;
    while (head < shorter && made.at(head) == before.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && made.at(made.size() - 1 - tail) == before.at(before.size() - 1 - tail))
        ++tail;
    // The block starts where the steps start, so that its undo leaves the
    // caret there.
    QTextCursor cursor(doc);
    cursor.setPosition(static_cast<int>(head));
    cursor.beginEditBlock();
    cursor.setPosition(static_cast<int>(before.size() - tail), QTextCursor::KeepAnchor);
    cursor.insertText(made.mid(head, made.size() - tail - head));
    ApplyRewrites(cursor, rewrites);
    cursor.endEditBlock();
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

void CViewLog::ApplyRewrites(QTextCursor& cursor, const std::vector<Rewrite>& rewrites)
{
    // A rewrite changes letters' case only, so every place stays where it was.
    for (const Rewrite& r : rewrites) {
        cursor.setPosition(r.position);
        cursor.setPosition(r.position + static_cast<int>(r.text.size()), QTextCursor::KeepAnchor);
        cursor.insertText(r.text);
    }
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
