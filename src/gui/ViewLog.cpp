// The log and source-edit pane; a keyword rewrite runs once the edit that
// caused it is complete and joins its undo step, so one undo takes both back.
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

    QTextBlock block = document()->findBlockByNumber(std::max(line, 1) - 1);
    if (!block.isValid())
        block = document()->lastBlock();
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::clamp(column - 1, 0, block.length() - 1));
    setTextCursor(cursor);
    ensureCursorVisible();
    setFocus();
}

bool CViewLog::GetSourceText(std::string& bytes)
{
    std::string out;
    int lineNo = 1;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next(), ++lineNo) {
        const QString line = block.text();
        bool lossy = false;
        const std::string converted = orv::FromUtf8(line.toStdString(), orv::CodePage::Cp437, &lossy);
        if (lossy) {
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
    int first = 0;
    int last = 0;
    if (TakePending(first, last))
        RewriteAfterKey(KeywordRewrites(first, last));
}

void CViewLog::insertFromMimeData(const QMimeData* source)
{
    // The installed Qt reads the first of the offered formats without asking
    // whether there is one, and an X11 clipboard that nobody owns offers
    // none: its own insertion is never reached. Plain text only, as typed,
    // in an edit block that the rewrite can join.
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
    // An undo or redo leaves steps to redo; it puts back text as it was and
    // must not be rewritten again.
    if (document()->availableRedoSteps() > 0)
        return;
    // The document is still inside its edit here; the rewrite waits until the
    // edit is complete (OnContentsChanged, or the end of the key).
    const int last = std::clamp(position + charsAdded, 0, std::max(0, document()->characterCount() - 1));
    const int first = std::clamp(position, 0, last);
    const int from = m_pending.isNull() ? first : std::min(first, m_pending.selectionStart());
    const int to = m_pending.isNull() ? last : std::max(last, m_pending.selectionEnd());
    m_pending = QTextCursor(document());
    m_pending.setPosition(from);
    m_pending.setPosition(to, QTextCursor::KeepAnchor);
}

void CViewLog::OnContentsChanged()
{
    if (m_revealCaret) {
        m_revealCaret = false;
        ensureCursorVisible();
    }
    if (m_inKey || m_rewriting)
        return;
    int first = 0;
    int last = 0;
    if (TakePending(first, last)) {
        // Every edit but a key's is an edit block of its own (a paste, a drop,
        // a replacement): the rewrite joins it, so one undo takes both back.
        const std::vector<Rewrite> rewrites = KeywordRewrites(first, last);
        if (!rewrites.empty()) {
            m_rewriting = true;
            QTextCursor cursor(document());
            cursor.joinPreviousEditBlock();
            ApplyRewrites(cursor, rewrites);
            cursor.endEditBlock();
            m_rewriting = false;
        }
    }
}

bool CViewLog::TakePending(int& first, int& last)
{
    if (m_pending.isNull())
        return false;
    first = m_pending.selectionStart();
    last = m_pending.selectionEnd();
    m_pending = QTextCursor();
    return true;
}

void CViewLog::RewriteAfterKey(const std::vector<Rewrite>& rewrites)
{
    if (rewrites.empty())
        return;
    // Qt records a typed or deleted character outside any edit block and
    // merges a run of them into one undo step, which nothing can join. So
    // the key's step is taken back and made again as one edit block with
    // the rewrite: one undo takes back both, and the caret stays.
    QTextDocument* doc = document();
    const int anchor = textCursor().anchor();
    const int position = textCursor().position();
    m_rewriting = true;
    const QString made = doc->toRawText();
    doc->undo();
    // The step changed one stretch of the text.
    const QString before = doc->toRawText();
    const qsizetype shorter = std::min(made.size(), before.size());
    qsizetype head = 0;
    while (head < shorter && made.at(head) == before.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && made.at(made.size() - 1 - tail) == before.at(before.size() - 1 - tail))
        ++tail;
    // The block starts where the step starts, so that its undo leaves the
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
    if (!FrameInSourceEdit())
        return;
    const QTextCursor cursor = textCursor();
    const QTextBlock block = document()->findBlock(cursor.selectionEnd());
    ShowStatusText("Line %d, Col %d", block.blockNumber() + 1, cursor.selectionEnd() - block.position() + 1);
}

} // namespace orv
