// Takes back and makes again the undo steps a keyword rewrite joins, reading
// only the stretch of text they changed, never the whole source.
#include "gui/UndoJoin.h"

#include <QTextDocument>

#include <algorithm>
#include <iterator>

namespace orv {

namespace {

QString TextBetween(QTextDocument& doc, int start, int end)
{
    QTextCursor range(&doc);
    range.setPosition(start);
    range.setPosition(end, QTextCursor::KeepAnchor);
    return range.selectedText();
}

int EndOf(const CaseRewrite& r)
{
    return r.position + static_cast<int>(r.text.size());
}

} // namespace

int CUndoJoin::Steps() const
{
    return m_doc.availableUndoSteps();
}

void CUndoJoin::Forget()
{
    m_mark = Steps();
    m_seen = m_mark;
    m_span = QTextCursor();
    m_newestSpanned = false;
}

void CUndoJoin::Span(int first, int last)
{
    if (!m_span.isNull()) {
        first = std::min(first, m_span.selectionStart());
        last = std::max(last, m_span.selectionEnd());
    } else {
        m_span = QTextCursor(&m_doc);
    }
    m_span.setPosition(first);
    m_span.setPosition(last, QTextCursor::KeepAnchor);
}

void CUndoJoin::Edited(int first, int last, bool begins)
{
    const int steps = Steps();
    if (steps < m_seen) {
        // A text set whole cleared the steps; it is none itself.
        Forget();
        return;
    }
    // Qt merges a typed or deleted character that continues its newest step
    // into it; any other edit makes steps of its own.
    const bool merged = steps == m_seen;
    const int before = m_seen;
    m_seen = steps;
    if (begins) {
        if (!merged) {
            m_mark = before;
            m_span = QTextCursor();
        } else if (m_newestSpanned) {
            // The newest step is taken back whole, the typing before this
            // edit with it, as a plain undo would.
            m_mark = steps - 1;
        } else {
            // A step made before an undo, whose text is not known: the
            // rewrite stays an undo step of its own.
            m_mark = steps;
            m_span = QTextCursor();
        }
    }
    Span(first, last);
    m_newestSpanned = m_newestSpanned || !merged;
}

void CUndoJoin::Join(std::vector<CaseRewrite> alone, std::vector<CaseRewrite> with)
{
    const bool takesBack = Steps() > m_mark && !m_span.isNull();
    const int start = takesBack ? m_span.selectionStart() : 0;
    const int end = takesBack ? m_span.selectionEnd() : 0;
    QString made;
    int grown = 0; // how much longer the steps made the text
    if (takesBack) {
        // A rewrite inside the text made again is made with it.
        const auto inside = [start, end](const CaseRewrite& r) { return EndOf(r) > start && r.position < end; };
        const auto firstInside =
            std::stable_partition(alone.begin(), alone.end(), [&inside](const CaseRewrite& r) { return !inside(r); });
        std::move(firstInside, alone.end(), std::back_inserter(with));
        alone.erase(firstInside, alone.end());
        made = TextBetween(m_doc, start, end);
        const int madeLength = m_doc.characterCount();
        for (int steps = Steps(); steps > m_mark;) {
            m_doc.undo();
            const int now = Steps();
            if (now >= steps)
                break;
            steps = now;
        }
        grown = madeLength - m_doc.characterCount();
        for (CaseRewrite& r : alone)
            if (r.position >= end)
                r.position -= grown;
    }
    QTextCursor cursor(&m_doc);
    if (!alone.empty()) {
        cursor.beginEditBlock();
        Apply(cursor, alone);
        cursor.endEditBlock();
    }
    const int below = Steps();
    if (takesBack) {
        // The steps changed one stretch of the text, or a few that this one
        // holds; the block starts where the change starts, so that its undo
        // leaves the caret there.
        const QString before = TextBetween(m_doc, start, end - grown);
        const qsizetype common = std::min(made.size(), before.size());
        qsizetype head = 0;
        while (head < common && made.at(head) == before.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < common - head && made.at(made.size() - 1 - tail) == before.at(before.size() - 1 - tail))
            ++tail;
        cursor.setPosition(start + static_cast<int>(head));
        cursor.beginEditBlock();
        cursor.setPosition(end - grown - static_cast<int>(tail), QTextCursor::KeepAnchor);
        cursor.insertText(made.mid(head, made.size() - tail - head));
    } else {
        cursor.beginEditBlock();
    }
    Apply(cursor, with);
    cursor.endEditBlock();

    m_mark = below;
    m_seen = Steps();
    m_span = QTextCursor();
    if (takesBack)
        Span(start, end);
    for (const CaseRewrite& r : with)
        Span(r.position, EndOf(r));
    m_newestSpanned = !m_span.isNull();
}

void CUndoJoin::Apply(QTextCursor& cursor, const std::vector<CaseRewrite>& rewrites)
{
    for (const CaseRewrite& r : rewrites) {
        cursor.setPosition(r.position);
        cursor.setPosition(EndOf(r), QTextCursor::KeepAnchor);
        cursor.insertText(r.text);
    }
}

} // namespace orv
