// Colours each line with the spans the workspace tokenizer finds, so the
// colouring rules stay testable without Qt.
#include "gui/SourceHighlighter.h"

#include "workspace/views/SourceTokenizer.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace orv {

namespace {

QList<QTextLayout::FormatRange> ColoursOf(const QString& text)
{
    const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
    QList<QTextLayout::FormatRange> ranges;
    for (const SrcSpan& span : ScanSourceLine(line).spans) {
        const SrcTokenStyle style = StyleOf(span.kind);
        QTextLayout::FormatRange range;
        range.start = span.start;
        range.length = span.length;
        range.format.setForeground(QColor::fromRgb(style.rgb));
        range.format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
        ranges.append(range);
    }
    return ranges;
}

} // namespace

CSourceHighlighter::CSourceHighlighter(QTextDocument* doc, QObject* parent) : QObject(parent)
{
    SetDocument(doc);
}

// The colours stay with a document that outlives the highlighter.
CSourceHighlighter::~CSourceHighlighter() = default;

void CSourceHighlighter::SetDocument(QTextDocument* doc)
{
    if (doc == m_doc)
        return;
    if (m_doc != nullptr) {
        disconnect(m_doc, nullptr, this, nullptr);
        ColourAll(false);
    }
    m_doc = doc;
    if (m_doc != nullptr) {
        connect(m_doc, &QTextDocument::contentsChange, this, &CSourceHighlighter::OnContentsChange);
        ColourAll(true);
    }
}

void CSourceHighlighter::ColourAll(bool on)
{
    bool changed = false;
    for (QTextBlock line = m_doc->begin(); line.isValid(); line = line.next()) {
        if (on) {
            changed = Colour(line) || changed;
        } else if (!line.layout()->formats().isEmpty()) {
            line.layout()->clearFormats();
            changed = true;
        }
    }
    // Once for the whole text: Qt lays out only the lines it shows.
    if (changed)
        m_doc->markContentsDirty(0, m_doc->characterCount());
}

void CSourceHighlighter::OnContentsChange(int from, int /*charsRemoved*/, int charsAdded)
{
    // What was removed is gone: the lines from `from` to the end of what
    // was added are the edit's, a line split by it among them.
    const int last = std::clamp(from + charsAdded, 0, std::max(0, m_doc->characterCount() - 1));
    for (QTextBlock line = m_doc->findBlock(from); line.isValid(); line = line.next()) {
        // Inside the edit: the layout hears of these lines with it.
        if (Colour(line))
            m_doc->markContentsDirty(line.position(), line.length());
        if (line.contains(last))
            break;
    }
}

bool CSourceHighlighter::Colour(const QTextBlock& line)
{
    QList<QTextLayout::FormatRange> colours = ColoursOf(line.text());
    if (colours == line.layout()->formats())
        return false;
    line.layout()->setFormats(colours);
    return true;
}

} // namespace orv
