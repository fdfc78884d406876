// Paints the character table cell by cell from the frame's screen font and
// passes clicks to the form; chosen codes leave through a queued signal, so
// that the receiver runs after the click was handled.
#include "dialogs/DlgCharSel.h"

#include "dialogs/DialogKit.h"
#include "dialogs/PanelGlyphPainter.h"
#include "dialogs/QtText.h"
#include "workspace/seams/DlgRunner.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace orv {

namespace {

// The window's position and its fixed size, which showEvent applies again on every show.
constexpr int kSelWindowX = 100;
constexpr int kSelWindowY = 100;
constexpr int kSelWidth = 620;
constexpr int kSelHeight = 290;
// The panel face at the height the table was laid out for.
constexpr int kSelFontHeight = 12;
const QColor kDefinableFill(0x80, 0x80, 0x80);

QRect InnerRect(int code)
{
    const CDlgCharSelForm::CellRect c = CDlgCharSelForm::CellOf(code);
    // The form gives edges, so width is right minus left: left 10 and right 30 give width 20.
    return {c.left, c.top, c.right - c.left, c.bottom - c.top};
}

// The cell's frame line, one pixel outside its inner rectangle; drawRect's
// outline reaches one pixel past the rectangle's size.
QRect FrameRect(int code)
{
    // An inner rectangle (10, 10, 20, 20) gives a frame (9, 9, 21, 21), whose 1-pixel outline runs
    // from x 9 to x 30, one pixel outside the inner pixels 10 to 29.
    return InnerRect(code).adjusted(-1, -1, 0, 0);
}

QPushButton* AddSelButton(QDialog& dialog, int id, const char* text, int left)
{
    auto* button = new QPushButton(FromCp1252(text), &dialog);
    button->setObjectName(ControlName(id));
    // Placed absolutely at y 210 and sized 80 by 25; with autoDefault off, focusing the button
    // does not make it the dialog's default button.
    button->setGeometry(left, 210, 80, 25);
    button->setAutoDefault(false);
    return button;
}

} // namespace

CCharInfoLine::CCharInfoLine(ScreenFontSource font, QWidget* parent) : QWidget(parent), m_font(std::move(font))
{
    // Filling the background clears the old text before each repaint.
    setAutoFillBackground(true);
}

void CCharInfoLine::SetText(std::string bytes)
{
    m_text = std::move(bytes);
    update();
}

void CCharInfoLine::paintEvent(QPaintEvent*)
{
    const CFon* font = m_font ? m_font() : nullptr;
    const int s = CPanelGlyphPainter::ScaleForHeight(font, kSelFontHeight);
    // The width of a space, at least 1, is the least advance per glyph, so a space 0 pixels wide
    // still gives a pitch of 1.
    const int pitch = std::max(1, CPanelGlyphPainter::GlyphSize(font, ' ', s).width());
    QPainter painter(this);
    int x = 0;
    for (const char byte : m_text) {
        const auto code = static_cast<unsigned char>(byte);
        const int advance = std::max(pitch, CPanelGlyphPainter::GlyphSize(font, code, s).width());
        CPanelGlyphPainter::DrawGlyph(painter, font, code, QRect(x, 0, advance, height()), s, Qt::black);
        x += advance;
    }
}

CDlgCharSel::CDlgCharSel(CDlgRunner& runner, ScreenFontSource font, QWidget* parent)
    : QDialog(parent), m_runner(runner), m_font(std::move(font))
{
    SetCaption(*this, "Zeichenauswahl");
    setFixedSize(kSelWidth, kSelHeight);
    // This button stays disabled and is not kept.
    AddSelButton(*this, 1959, "Zeichensatz", 340)->setEnabled(false);
    m_edit = AddSelButton(*this, 1960, "editieren", 440);
    connect(m_edit, &QPushButton::clicked, this, &CDlgCharSel::OnEdit);
    m_info = new CCharInfoLine(m_font, this);
    m_info->setObjectName(ControlName(1961));
    m_info->setGeometry(10, 210, 280, 25);
    connect(
        this, &CDlgCharSel::CharacterChosen, this,
        [this](int code) {
            // m_receiver is read when the queued call is delivered, so a receiver set or cleared
            // in the meantime is the one that applies.
            if (m_receiver)
                m_receiver(static_cast<uint16_t>(code));
        },
        Qt::QueuedConnection);
}

void CDlgCharSel::SetRanges(const CharRanges& ranges)
{
    m_form.SetRanges(ranges);
    m_info->SetText(m_form.Info());
    m_edit->setEnabled(m_form.CanEdit());
    update();
}

void CDlgCharSel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The geometry is reset on every show, so where the user moved the dialog is not kept.
    setGeometry(kSelWindowX, kSelWindowY, kSelWidth, kSelHeight);
    m_edit->setEnabled(m_form.CanEdit());
}

QRect CDlgCharSel::SelectionArea(int code)
{
    // Three pixels beyond the inner rectangle on each side, enough to cover the 3-pixel highlight
    // pen drawn on the frame.
    return InnerRect(code).adjusted(-3, -3, 3, 3);
}

void CDlgCharSel::paintEvent(QPaintEvent*)
{
    const CFon* font = m_font ? m_font() : nullptr;
    const int s = CPanelGlyphPainter::ScaleForHeight(font, kSelFontHeight);
    QPainter painter(this);
    painter.setPen(Qt::black);
    // Every cell is framed, filled by whether it is definable, and drawn on each paint.
    for (int code = 0; code < m_form.CellCount(); ++code) {
        painter.setBrush(m_form.IsDefinable(code) ? kDefinableFill : QColor(Qt::white));
        painter.drawRect(FrameRect(code));
        CPanelGlyphPainter::DrawGlyph(painter, font, static_cast<unsigned>(code), InnerRect(code), s, Qt::black);
    }
    // A negative Selected means nothing is selected, so no highlight is drawn.
    if (m_form.Selected() >= 0 && m_form.Selected() < m_form.CellCount()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(FrameRect(m_form.Selected()));
    }
}

void CDlgCharSel::SelectAt(QPoint p)
{
    // Click returns the previous and newly selected codes only when the selection changed, and
    // only those two areas are repainted.
    if (const auto changed = m_form.Click(p.x(), p.y())) {
        m_info->SetText(m_form.Info());
        update(SelectionArea(changed->previous));
        update(SelectionArea(changed->selected));
    }
    // The edit button is refreshed even when the selection did not change.
    m_edit->setEnabled(m_form.CanEdit());
}

void CDlgCharSel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SelectAt(event->position().toPoint());
    QDialog::mousePressEvent(event);
}

void CDlgCharSel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        SelectAt(p);
        // The selection is updated first, so the table already shows the chosen cell when the
        // queued signal reaches its receiver.
        if (const auto code = m_form.DoubleClick(p.x(), p.y()))
            emit CharacterChosen(*code);
    }
    QDialog::mouseDoubleClickEvent(event);
}

void CDlgCharSel::OnEdit()
{
    m_form.Edit(m_runner);
    // The editor may have written the font the table is drawn with.
    update();
}

} // namespace orv
