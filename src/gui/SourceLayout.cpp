// Lays out the one line an edit changed, where Qt's own reckoning would reach
// into the lines below or lay it out twice.
#include "gui/SourceLayout.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace orv {

void CSourceLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // The characters removed are gone: only what stands now from `from` on
    // was changed.
    QTextDocument* doc = document();
    QTextBlock line = doc->findBlock(from);
    const bool oneLine = line.isValid() && line == doc->findBlock(from + std::max(charsAdded - 1, 0));
    if (oneLine && doc->blockCount() == m_lines) {
        const int rows = line.lineCount();
        KeepGlyphs(line);
        line.clearLayout();
        ensureBlockLayout(line);
        // A wrapped line that takes more or fewer rows moves those below.
        if (line.lineCount() == rows)
            emit updateBlock(line);
        else
            requestUpdate();
        return;
    }
    // Lines joined or split: Qt's own way, for the lines the edit changed.
    if (oneLine)
        QPlainTextDocumentLayout::documentChanged(line.position(), 0, 1);
    else
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    m_lines = doc->blockCount();
}

void CSourceLayout::KeepGlyphs(const QTextBlock& line)
{
    // Only the line edited last keeps them: the line edited before lets go
    // of its own at its next layout.
    const QTextBlock before = m_kept.isNull() ? QTextBlock() : m_kept.block();
    if (before.isValid() && before != line && before.layout() != nullptr)
        before.layout()->setCacheEnabled(false);
    line.layout()->setCacheEnabled(true);
    m_kept = QTextCursor(line);
}

} // namespace orv
