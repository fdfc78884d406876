// The display editor pane. Every rule lives in the Qt-free editor and scene;
// this file only translates events and paints plain draw items.
#include "gui/ViewDc.h"

#include "dialogs/FixedFont.h"
#include "dialogs/PanelGlyphPainter.h"
#include "dialogs/QtText.h"
#include "gui/DragMime.h"
#include "gui/FntDc.h"
#include "gui/PopupMenu.h"
#include "model/core/FrameState.h"
#include "model/core/Log.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/views/DspGeometry.h"
#include "workspace/views/DspPanelPicture.h"
#include "workspace/views/DspScene.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <array>
#include <utility>

namespace orv {

namespace {

// The panel pictures were numbered from 171 by device row, one for each of
// the eleven rows.
constexpr int kDspFirstBmpId = 171;
// The scene builder gets the device row from the selection; rows 0 to 10 are the ones with a
// picture number, and other rows only add a log line.
constexpr int kDspPictureRows = 11;

// DspRect's right and bottom lie just past the box, while a QRect built from two points includes
// both corners, so one is taken off each: left 10, right 20 gives x 10 to 19, ten pixels wide.
QRect ToQRect(const DspRect& r)
{
    return {QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)};
}

// The 32-bit value is handed to Qt as a QRgb; Qt ignores its alpha byte, so every colour comes out
// opaque.
QColor Rgb(uint32_t rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// Return and the keypad's Enter both become DspKey::Enter. A key not listed here is handled as
// typed text in keyPressEvent, not as an editor key.
const std::array<std::pair<int, DspKey>, 20> kDspKeys = {{
    {Qt::Key_Backspace, DspKey::Backspace},
    {Qt::Key_Return, DspKey::Enter},
    {Qt::Key_Enter, DspKey::Enter},
    {Qt::Key_Escape, DspKey::Esc},
    {Qt::Key_End, DspKey::End},
    {Qt::Key_Home, DspKey::Home},
    {Qt::Key_Left, DspKey::Left},
    {Qt::Key_Up, DspKey::Up},
    {Qt::Key_Right, DspKey::Right},
    {Qt::Key_Down, DspKey::Down},
    {Qt::Key_Insert, DspKey::Insert},
    {Qt::Key_Delete, DspKey::Delete},
    {Qt::Key_F1, DspKey::F1},
    {Qt::Key_F2, DspKey::F2},
    {Qt::Key_F3, DspKey::F3},
    {Qt::Key_F4, DspKey::F4},
    {Qt::Key_F5, DspKey::F5},
    {Qt::Key_F6, DspKey::F6},
    {Qt::Key_F7, DspKey::F7},
    {Qt::Key_F8, DspKey::F8},
}};

// A linear search through the table: the first entry with the Qt key wins, and no entry means no
// editor key.
std::optional<DspKey> DspKeyOf(int qtKey)
{
    for (const auto& [key, dsp] : kDspKeys)
        if (key == qtKey)
            return dsp;
    return std::nullopt;
}

// Only an outline, with the painter's current pen: the base line, then a line from each end of the
// base to the tip.
void DrawTriangle(QPainter& p, const DspTriangle& t)
{
    p.drawLine(t.left, t.baseY, t.right, t.baseY);
    p.drawLine(t.left, t.baseY, t.tipX, t.tipY);
    p.drawLine(t.right, t.baseY, t.tipX, t.tipY);
}

// The page number in the panel font, centred in its box.
void DrawPageNumber(QPainter& p, const CFon* font, const DspRect& box, int page, int height)
{
    // Two passes over the digits. The first adds up the glyph widths at this height so the number
    // can be centred; the second draws each digit and moves on by its width. For a box from 0 to
    // 40 with digits 18 wide, drawing starts at x = 11.
    const std::string digits = std::to_string(page);
    int width = 0;
    for (char d : digits)
        width += CPanelGlyphPainter::GlyphSizeAtHeight(font, static_cast<unsigned char>(d), height).width();
    int x = (box.left + box.right - width) / 2;
    for (char d : digits) {
        const QSize size = CPanelGlyphPainter::GlyphSizeAtHeight(font, static_cast<unsigned char>(d), height);
        CPanelGlyphPainter::DrawGlyphAtHeight(p, font, static_cast<unsigned char>(d),
                                              QRect(x, box.top, size.width(), box.bottom - box.top), height,
                                              Rgb(DspColours::kGlyph));
        x += size.width();
    }
}

// Our own picture of the panel's front in place of a bitmap: housing, the
// window round the display, and the softkeys numbered from F1.
void DrawPanelPicture(QPainter& p, const DspPanelPicture& pic)
{
    // Housing, then window, then keys, each painted over the one before. The housing gets a
    // 2-pixel border; the window and keys are filled with no pen.
    p.setPen(QPen(Rgb(DspColours::kPanelBorder), 2));
    p.setBrush(Rgb(DspColours::kPanel));
    p.drawRoundedRect(ToQRect(pic.housing), pic.housingRadius, pic.housingRadius);
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(DspColours::kWindow));
    p.drawRoundedRect(ToQRect(pic.window), pic.windowRadius, pic.windowRadius);
    // With no softkeys the painter's font is left as it was.
    if (pic.keys.empty())
        return;
    QFont label = p.font();
    // Clamped to at least one pixel, because a label height of zero or less is not a usable pixel
    // size.
    label.setPixelSize(std::max(1, pic.labelHeight));
    p.setFont(label);
    for (size_t i = 0; i < pic.keys.size(); ++i) {
        const QRect key = ToQRect(pic.keys[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(DspColours::kKey));
        p.drawRoundedRect(key, pic.keyRadius, pic.keyRadius);
        p.setPen(Rgb(DspColours::kKeyLabel));
        // Keys are labelled by their place in the list, so the first is F1 and the eighth is F8.
        p.drawText(key, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("F%1").arg(i + 1));
    }
}

} // namespace

void PaintDspScene(QPainter& p, const DspScene& scene, const CFon* font)
{
    // Antialiasing is off, so lines and boxes land on whole pixels and are not blended at their
    // edges.
    p.setRenderHint(QPainter::Antialiasing, false);
    DrawPanelPicture(p, scene.picture);
    p.setPen(Qt::black);
    p.setBrush(Rgb(DspColours::kDisplay));
    p.drawRoundedRect(ToQRect(scene.display), scene.displayRadius, scene.displayRadius);
    // A scene without text shows only the panel and the empty display.
    if (!scene.text)
        return;
    if (scene.paging) {
        // The three paging boxes are outlined with the black pen while the display colour is still
        // the brush, so they are filled with it too.
        for (const DspRect& box : {scene.pageNum, scene.pageUp, scene.pageDown})
            p.drawRect(ToQRect(box));
        DrawPageNumber(p, font, scene.pageNum, scene.page, scene.glyphHeight);
        if (scene.upTriangle)
            DrawTriangle(p, *scene.upTriangle);
        if (scene.downTriangle)
            DrawTriangle(p, *scene.downTriangle);
    }
    p.setPen(Qt::NoPen);
    for (const DspCellItem& cell : scene.cells) {
        const QRect r = ToQRect(cell.rect);
        p.fillRect(r, Rgb(DspColours::kCell));
        // The caret is drawn in the cell whose top-left corner it shares, after the cell
        // background and before the glyph, so the glyph stays on top of it.
        if (scene.caret && scene.caret->left == cell.rect.left && scene.caret->top == cell.rect.top)
            p.fillRect(ToQRect(*scene.caret), Rgb(DspColours::kCaret));
        CPanelGlyphPainter::DrawGlyphAtHeight(p, font, cell.code, r, scene.glyphHeight, Rgb(DspColours::kGlyph));
        LogLine(kLogDebugExt, "DspTxt: chr %c drawn on nCol=%d, nRow=%d", static_cast<char>(cell.code), cell.col,
                cell.row);
    }
    // The variable names below are written in the fixed-pitch family at the scene's name height,
    // through this object that is created and selected before the loop.
    CFntDc names({&p, FixedPitchFont().family(), -scene.nameHeight, 400, Qt::AlignLeft | Qt::AlignVCenter});
    names.Create();
    names.Select();
    for (const DspVarItem& var : scene.vars) {
        const QRect r = ToQRect(var.rect);
        p.fillRect(r, Rgb(DspColours::kVarBox));
        p.setPen(Rgb(var.textColour));
        // Names are held as code page 437 bytes and turned into a QString for drawing.
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, FromCp437(var.name));
        LogLine(kLogDebugExt, "DspTxt: var %s drawn on nCol=%d, nRow=%d", var.name.c_str(), var.col, var.row);
    }
}

// Once constructed, the editor repaints the pane through SetRepaint, and the core reaches the
// editor through SetViewDc.
CViewDc::CViewDc(CFrameCore& core, QLabel* ovrLabel, QWidget* parent)
    : QWidget(parent), m_core(core), m_ovr(ovrLabel), m_host(core), m_edit(m_host)
{
    setObjectName(QStringLiteral("paneDisplay"));
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // With this attribute Qt does not clear the widget before painting, so PaintTo fills the whole
    // area with the base colour first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_edit.SetRepaint([this] { update(); });
    m_core.SetViewDc(&m_edit);
    LogLine(kLogDebug, "CViewDc::OnInitialUpdate()");
    ShowInsertMode();
}

CViewDc::~CViewDc()
{
    // The core is cleared only if it still points at this pane's editor, so a pane that registered
    // later is left in place.
    if (m_core.GetViewDc() == &m_edit)
        m_core.SetViewDc(nullptr);
}

// With no device selected, an empty DevRecord still yields a geometry, so the mouse and drop
// handlers always have one to pass.
CDspGeometry CViewDc::Geometry() const
{
    const DevRecord* dev = m_host.Device();
    return CDspGeometry(dev != nullptr ? *dev : DevRecord{}, width(), height());
}

void CViewDc::ReportUnusableDevice(const DevRecord& dev) const
{
    // Only a change of device name writes a new log line, so repeated paints of the same unusable
    // device log it once.
    if (m_reportedDevice == dev.name)
        return;
    m_reportedDevice = dev.name;
    LogLine(kLogErrors, "display of device %s cannot be laid out", dev.name.c_str());
}

void CViewDc::PaintTo(QPainter& painter, QSize size) const
{
    painter.fillRect(QRect(QPoint(0, 0), size), palette().color(QPalette::Base));
    // With the selection unset only the background shows: the frame tells
    // the user, never a paint handler.
    const DevRecord* dev = m_host.Device();
    if (dev == nullptr)
        return;
    const CDspGeometry geo(*dev, size.width(), size.height());
    // Either part missing is reported, but only a missing panel stops the paint: a panel without
    // text is still drawn.
    if (!geo.HasPanel() || !geo.HasText())
        ReportUnusableDevice(*dev);
    if (!geo.HasPanel())
        return;
    LogLine(kLogDebugExt, "Hor strech factor =%d", static_cast<int>(geo.Stretch() * 100));
    const int devIdx = m_core.GetStartSel().GetDevIdx();
    LogLine(kLogDebug, "Bmp Id = %d", kDspFirstBmpId + devIdx);
    // A row beyond the ones the pictures were numbered for is drawn from its
    // record all the same.
    if (devIdx < 0 || devIdx >= kDspPictureRows)
        LogLine(kLogDebug, "no panel picture for device row %d, drawn from its record", devIdx);
    LogLine(kLogDebug, "BmpWid=%d, BmpHei=%d, FctHor=%d", dev->pictureWidth, dev->pictureHeight,
            static_cast<int>(geo.Stretch() * 100));
    if (geo.HasText()) {
        LogLine(kLogDebugExt, "DspHei=%d,ChrWid=%d,ChrHei=%d,BorVer=%d", dev->displayHeight,
                static_cast<int>(geo.ChrWid()), static_cast<int>(geo.ChrHei()), static_cast<int>(geo.BorVer() * 100));
        LogLine(kLogDebug, "CFntDc.Nam=%s, CFntDc.Height=%d", dev->fontName.c_str(), geo.GlyphHeight());
    }
    const CFrameState* frame = GetMainFrame();
    // The scene depends on focus and insert mode; with no main frame the pane draws as in
    // overwrite mode.
    const DspSceneInput in{hasFocus(), frame != nullptr && frame->IsInsertMode(), m_core.GetListType()};
    PaintDspScene(painter, BuildDspScene(geo, m_edit, in), frame != nullptr ? frame->GetScreenFon() : nullptr);
}

void CViewDc::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintTo(painter, size());
}

void CViewDc::ShowInsertMode()
{
    const CFrameState* frame = GetMainFrame();
    // The OVR label is enabled in overwrite mode, and also while no main frame exists.
    if (m_ovr != nullptr)
        m_ovr->setEnabled(frame == nullptr || !frame->IsInsertMode());
}

void CViewDc::keyPressEvent(QKeyEvent* event)
{
    if (const std::optional<DspKey> key = DspKeyOf(event->key())) {
        m_edit.OnKey(*key, (event->modifiers() & Qt::ControlModifier) != 0);
        // Insert switches between insert and overwrite, so the label is refreshed once the editor
        // has handled the key.
        if (*key == DspKey::Insert)
            ShowInsertMode();
        return;
    }
    const QString text = event->text();
    // Keys that produce no text, such as modifiers alone or function keys not in the table, go to
    // QWidget's own handling.
    if (text.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Each code point is passed both as Unicode and as its code page 437 byte, so a character
    // typed as a surrogate pair arrives as one character.
    for (const char32_t cp : text.toUcs4())
        m_edit.OnChar(cp, ToCp437(cp));
}

void CViewDc::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Focus is taken before the click is handed on, so the keys that follow reach this pane and
    // the scene draws in its focused state.
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    m_edit.OnLButtonDown(Geometry(), at.x(), at.y());
}

void CViewDc::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_edit.OnMouseMove(Geometry(), at.x(), at.y());
}

void CViewDc::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_edit.OnLButtonUp();
    QWidget::mouseReleaseEvent(event);
}

void CViewDc::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_edit.OnDblClk();
}

void CViewDc::contextMenuEvent(QContextMenuEvent* event)
{
    const std::vector<DspMenuItem> items = m_edit.MenuItems();
    if (items.empty())
        return;
    CPopupMenu menu;
    for (const DspMenuItem& item : items) {
        // An item whose id is 0 is a separator; a Track result of 0 is not passed to the editor.
        if (item.id == 0)
            menu.AddSeparator();
        else
            menu.AddItem(item.id, item.enabled);
    }
    const int id = menu.Track(event->globalPos().x(), event->globalPos().y(), this);
    if (id != 0)
        m_edit.OnMenuCommand(id);
}

void CViewDc::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (mime != nullptr && (mime->hasFormat(MimeVarIndex()) || mime->hasFormat(MimeCharCode())))
        event->acceptProposedAction();
}

void CViewDc::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData* mime = event->mimeData();
    // The same test as on entering the pane, repeated for each position the drag moves over.
    if (mime != nullptr && (mime->hasFormat(MimeVarIndex()) || mime->hasFormat(MimeCharCode())))
        event->acceptProposedAction();
}

void CViewDc::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (mime == nullptr)
        return;
    const QPoint at = event->position().toPoint();
    bool ok = false;
    // When both formats are present, the variable index is the one used.
    if (mime->hasFormat(MimeVarIndex())) {
        const int index = QString::fromLatin1(mime->data(MimeVarIndex())).toInt(&ok);
        if (ok)
            m_edit.DrpVar(Geometry(), index, at.x(), at.y());
    } else if (mime->hasFormat(MimeCharCode())) {
        const int code = QString::fromLatin1(mime->data(MimeCharCode())).toInt(&ok);
        // Only a parsed code from 0 to 255 is dropped as a character.
        if (ok && code >= 0 && code <= 255)
            m_edit.DrpChr(Geometry(), code, at.x(), at.y());
    }
    if (ok)
        event->acceptProposedAction();
}

void CViewDc::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The scene is built with hasFocus(), so gaining or losing focus needs a repaint to show the
    // change.
    update();
}

void CViewDc::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

} // namespace orv
