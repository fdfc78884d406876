// The log and source-edit pane; a keyword is rewritten once the user has
// finished its word, after the edit or caret move that finished it, as an undo
// step of its own: one undo gives the word back as typed, as a word processor
// treats an automatic correction, and undo and redo never rewrite.
#include "gui/ViewLog.h"

#include "dialogs/FixedFont.h"
#include "dialogs/QtText.h"
#include "gui/SourceHighlighter.h"
#include "gui/SourceLayout.h"
#include "model/core/FixedMessages.h"
#include "model/core/FrameState.h"
#include "model/core/HelpPage.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "platform/CodePage.h"
#include "workspace/views/SourceTokenizer.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>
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

CViewLog::CViewLog(QWidget* parent) : QPlainTextEdit(parent), m_highlighter(new CSourceHighlighter(nullptr, this))
{
    auto* doc = new QTextDocument(this);
    doc->setDocumentLayout(new CSourceLayout(doc));
    setDocument(doc);
    setObjectName(QStringLiteral("viewLog"));
    setFont(LogFont());
    setTabStopDistance(0.2 * logicalDpiX());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setMaximumBlockCount(kMaxLogLines);
    connect(document(), &QTextDocument::contentsChange, this, &CViewLog::OnContentsChange);
    connect(document(), &QTextDocument::contentsChanged, this, &CViewLog::OnContentsChanged);
    connect(document(), &QTextDocument::undoCommandAdded, this, [this] { m_stepAdded = true; });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CViewLog::OnCursorMoved);
    // The place shown is the selection's end, which moves without the caret
    // when a selection is deleted from its end.
    connect(this, &QPlainTextEdit::selectionChanged, this, &CViewLog::OnCursorMoved);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { m_showLoadedLine = false; });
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
        m_highlighter->SetDocument(on ? document() : nullptr);
        ForgetEdits();
        m_showLoadedLine = false;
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
    ForgetEdits();

    QTextBlock block = document()->findBlockByNumber(std::max(line, 1) - 1);
    if (!block.isValid())
        block = document()->lastBlock();
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::clamp(column - 1, 0, block.length() - 1));
    setTextCursor(cursor);
    ensureCursorVisible();
    m_showLoadedLine = true;
    setFocus();
}

void CViewLog::ForgetEdits()
{
    m_pending = QTextCursor();
    m_waiting = QTextCursor();
    m_givenBack.clear();
    m_undoSteps = document()->availableUndoSteps();
    m_stepAdded = false;
}

bool CViewLog::GetSourceText(std::string& bytes, SourceRead read)
{
    // What an edit just left is finished first; the word at the caret, and
    // the words an undo gave back, are finished in the text handed over
    // only: the reader takes keywords only as the keyword table writes them,
    // so a source saved as shown would not load again.
    Settle();
    const std::vector<Rewrite> handedOver = HandedOverRewrites();
    std::string out;
    int lineNo = 1;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++lineNo) {
        QString line = block.text();
        for (const Rewrite& w : handedOver)
            if (document()->findBlock(w.position) == block)
                line.replace(w.position - block.position(), w.text.size(), w.text);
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
    m_showLoadedLine = false;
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

void CViewLog::mousePressEvent(QMouseEvent* event)
{
    m_showLoadedLine = false;
    QPlainTextEdit::mousePressEvent(event);
}

void CViewLog::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // The frame gives the pane its size only after the source was opened at
    // a line (a syntax error's, at start-up): that line stays in view.
    if (m_showLoadedLine)
        ensureCursorVisible();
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
    const int steps = doc->availableUndoSteps();
    const bool undoOrRedo = !m_stepAdded && steps != m_undoSteps;
    m_undoSteps = steps;
    m_stepAdded = false;
    const int last = std::clamp(position + charsAdded, 0, std::max(0, doc->characterCount() - 1));
    const int first = std::clamp(position, 0, last);
    if (undoOrRedo) {
        KeepGivenBack(first, last);
        return;
    }
    // The document is still inside its edit here; the rewrite waits until
    // the edit is complete and the caret is where the edit leaves it.
    const int from = m_pending.isNull() ? first : std::min(first, m_pending.selectionStart());
    const int to = m_pending.isNull() ? last : std::max(last, m_pending.selectionEnd());
    m_pending = QTextCursor(doc);
    m_pending.setPosition(from);
    m_pending.setPosition(to, QTextCursor::KeepAnchor);
}

void CViewLog::KeepGivenBack(int first, int last)
{
    // The words it gives back as the keyword rule would not write them, and
    // the word that waited, stay as they are until the user edits them,
    // wherever the caret goes; a word it gives back written as the rule
    // writes it is none of them any more.
    std::erase_if(m_givenBack, [first, last](const QTextCursor& w) {
        return w.selectionStart() <= last && w.selectionEnd() >= first;
    });
    for (const Rewrite& w : KeywordRewrites(first, last)) {
        if (w.position > last || w.position + w.text.size() < first)
            continue;
        QTextCursor word(document());
        word.setPosition(w.position);
        word.setPosition(w.position + static_cast<int>(w.text.size()), QTextCursor::KeepAnchor);
        m_givenBack.push_back(word);
    }
    if (m_waiting.hasSelection() && !GivenBack(m_waiting.selectionStart(), m_waiting.selectionEnd()))
        m_givenBack.push_back(m_waiting);
    m_pending = QTextCursor();
    m_waiting = QTextCursor();
}

bool CViewLog::GivenBack(int start, int end) const
{
    return std::ranges::any_of(m_givenBack, [start, end](const QTextCursor& w) {
        return w.selectionStart() == start && w.selectionEnd() == end;
    });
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
    std::vector<Rewrite> words;
    if (!m_pending.isNull()) {
        const int first = m_pending.selectionStart();
        const int last = m_pending.selectionEnd();
        // A word given back that the user edits is one like any other.
        std::erase_if(m_givenBack, [first, last](const QTextCursor& w) {
            return !w.hasSelection() || (w.selectionStart() <= last && w.selectionEnd() >= first);
        });
        words = KeywordRewrites(first, last);
    }
    if (std::optional<Rewrite> waiting = RewriteOf(m_waiting))
        words.push_back(std::move(*waiting));
    m_pending = QTextCursor();
    m_waiting = QTextCursor();
    std::ranges::sort(words, {}, &Rewrite::position);
    const auto repeated = std::ranges::unique(words, {}, &Rewrite::position);
    words.erase(repeated.begin(), repeated.end());
    // The word the caret touches is not finished yet: it stays as typed and
    // waits. It is found anew by its places after the rewrite, which never
    // moves a place.
    const QTextCursor word = WordAtCaret();
    const int wordStart = word.isNull() ? -1 : word.selectionStart();
    const int wordEnd = word.isNull() ? -1 : word.selectionEnd();
    const bool wordWaits = std::erase_if(words, [wordStart](const Rewrite& r) { return r.position == wordStart; }) > 0;
    if (!words.empty())
        RewriteWords(words);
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

std::vector<CViewLog::Rewrite> CViewLog::KeywordRewrites(int first, int last) const
{
    std::vector<Rewrite> words;
    QTextDocument* doc = document();
    const int lastPos = std::max(0, doc->characterCount() - 1);
    QTextBlock block = doc->findBlock(std::clamp(first, 0, lastPos));
    const QTextBlock end = doc->findBlock(std::clamp(last, 0, lastPos));
    for (; block.isValid(); block = block.next()) {
        const QString text = block.text();
        const std::u16string rewritten = orv::ScanSourceLine(View(text)).rewritten;
        for (int i = 0; i < text.size();) {
            if (text.at(i).unicode() == rewritten[static_cast<size_t>(i)]) {
                ++i;
                continue;
            }
            // A letter the rule changes lies in a keyword, which is a word.
            const orv::SrcWordRun run = orv::SourceWordAt(View(text), i);
            const int start = block.position() + run.start;
            const int end = block.position() + run.end;
            if ((start <= last && end >= first) || !GivenBack(start, end))
                words.push_back({start, QString::fromUtf16(rewritten.data() + run.start, run.end - run.start)});
            i = std::max(run.end, i + 1);
        }
        if (block == end)
            break;
    }
    return words;
}

std::optional<CViewLog::Rewrite> CViewLog::RewriteOf(const QTextCursor& word) const
{
    if (word.isNull() || !word.hasSelection())
        return std::nullopt;
    const int start = word.selectionStart();
    for (Rewrite& w : KeywordRewrites(start, start))
        if (w.position == start && w.position + w.text.size() == word.selectionEnd())
            return std::move(w);
    return std::nullopt;
}

std::vector<CViewLog::Rewrite> CViewLog::HandedOverRewrites() const
{
    std::vector<Rewrite> words;
    if (std::optional<Rewrite> waiting = RewriteOf(m_waiting))
        words.push_back(std::move(*waiting));
    for (const QTextCursor& word : m_givenBack)
        if (std::optional<Rewrite> back = RewriteOf(word))
            words.push_back(std::move(*back));
    return words;
}

void CViewLog::RewriteWords(const std::vector<Rewrite>& words)
{
    QTextDocument* doc = document();
    const QTextCursor caret = textCursor();
    const int anchor = caret.anchor();
    const int position = caret.position();
    // On the caret's line the rewrite takes in the text from its first word
    // there up to the caret, so that its characters stand together in the
    // document as typed ones do, and Qt merges a run of deletions back over
    // them into one undo step, as in plain text.
    std::vector<Rewrite> edits;
    const QTextBlock caretLine = caret.block();
    const int lineStart = caretLine.position();
    QString line;
    int joinedFrom = -1;
    for (const Rewrite& w : words) {
        const bool beforeCaret = w.position >= lineStart && w.position + w.text.size() <= position;
        if (!beforeCaret) {
            edits.push_back(w);
            continue;
        }
        if (joinedFrom < 0) {
            joinedFrom = w.position;
            line = caretLine.text();
        }
        line.replace(w.position - lineStart, w.text.size(), w.text);
    }
    if (joinedFrom >= 0)
        edits.push_back({joinedFrom, line.mid(joinedFrom - lineStart, position - joinedFrom)});
    // Begun with the caret where the user has it when that is on a line the
    // rewrite changes, else at the last word, so that its undo puts the
    // caret back there or shows the word it gives back.
    const bool caretOnRewrittenLine = std::ranges::any_of(
        edits, [doc, &caretLine](const Rewrite& r) { return doc->findBlock(r.position) == caretLine; });
    const Rewrite& lastEdit = *std::ranges::max_element(edits, {}, &Rewrite::position);
    QTextCursor cursor(doc);
    cursor.setPosition(caretOnRewrittenLine ? position : lastEdit.position + static_cast<int>(lastEdit.text.size()));
    m_rewriting = true;
    cursor.beginEditBlock();
    for (const Rewrite& r : edits) {
        cursor.setPosition(r.position);
        cursor.setPosition(r.position + static_cast<int>(r.text.size()), QTextCursor::KeepAnchor);
        cursor.insertText(r.text);
    }
    cursor.endEditBlock();
    m_rewriting = false;
    m_undoSteps = doc->availableUndoSteps();
    m_stepAdded = false;
    // A selection's end inside a rewritten stretch has moved to its end.
    if (textCursor().anchor() != anchor || textCursor().position() != position) {
        QTextCursor restored(doc);
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(restored);
    }
}

void CViewLog::OnCursorMoved()
{
    // A key shows the place once the control is done with it: shown now,
    // the status bar's pane, which paints at once, would paint the window
    // with it while the key is still under way, and again after it.
    if (m_inKey)
        return;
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
