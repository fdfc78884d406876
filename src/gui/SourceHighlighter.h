// The source editor's highlighter, a thin Qt shell over the workspace's
// source tokenizer.
#pragma once

#include <QObject>
#include <QPointer>

class QTextBlock;
class QTextDocument;

namespace orv {

// Colours project source text line by line: comments, strings, numbers and
// the two keyword lists. Tokens never span lines, so each line is coloured on
// its own, and an edit colours the lines it changed and no other: a line
// whose colours stay as they were is not laid out or painted again for them.
class CSourceHighlighter final : public QObject {
    Q_OBJECT
public:
    // Colours the document's whole text, and then each edit's lines.
    explicit CSourceHighlighter(QTextDocument* doc, QObject* parent = nullptr);
    ~CSourceHighlighter() override;
    CSourceHighlighter(const CSourceHighlighter&) = delete;
    CSourceHighlighter& operator=(const CSourceHighlighter&) = delete;

    // Takes the colours away from the document coloured so far and colours
    // this one; null colours none.
    void SetDocument(QTextDocument* doc);

private:
    void OnContentsChange(int from, int charsRemoved, int charsAdded);
    // Whether the line's colours changed.
    static bool Colour(const QTextBlock& line);
    // Every line coloured, or every line's colours taken away.
    void ColourAll(bool on);

    QPointer<QTextDocument> m_doc;
};

} // namespace orv
