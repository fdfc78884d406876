// The source editor's line layout: an edit within one line lays out and
// repaints that line alone, once, its colours among it.
#pragma once

#include <QPlainTextDocumentLayout>
#include <QTextCursor>

class QTextBlock;

namespace orv {

// Qt's plain-text layout looks for the last line an edit changed at its
// start plus the characters removed and added. A line coloured anew counts
// as removed and added whole, so that for a key in a line that mark lies up
// to a line's length further on: the lines there were laid out again and the
// whole view painted, for every key, a long line among them. Where the mark
// stays in the line, Qt lays the line out twice. Here an edit that lies
// within one line of the text as it now stands, and leaves the number of
// lines as it was, lays that one line out once and repaints it, and keeps
// its glyphs for that paint.
class CSourceLayout final : public QPlainTextDocumentLayout {
    Q_OBJECT
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    // The glyphs shaped for a line's layout are kept for the paint that
    // follows it, which would shape the line again.
    void KeepGlyphs(const QTextBlock& line);

    // The lines of the text when Qt's layout last heard of a change.
    int m_lines = 1;
    // At the line whose glyphs are kept; null before the first.
    QTextCursor m_kept;
};

} // namespace orv
