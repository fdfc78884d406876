// Places the progress bar in its status-bar pane and has what changed painted:
// by the event loop, or at once for a caller that holds the loop.
#include "gui/QtProgressBar.h"

#include "dialogs/QtText.h"
#include "platform/MonoClock.h"
#include "workspace/frame/ProgressLayout.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

namespace orv {

namespace {

// QProgressBar paints a visible step at once by itself. Held off for the
// change, the step asks the event loop for its paint instead.
template <class Change>
void ChangeUnpainted(QProgressBar& control, Change change)
{
    control.setUpdatesEnabled(false);
    change();
    control.setUpdatesEnabled(true);
}

} // namespace

CQtProgressBar::CQtProgressBar(QStatusBar* statusBar, QLabel* pane, int paneIndex, const QString& idleText,
                               std::string_view label, int sizePercent, int rangeMax, [[maybe_unused]] bool smooth)
    : m_statusBar(statusBar),
      m_pane(pane),
      m_paneIndex(paneIndex),
      m_idleText(idleText),
      m_label(FromCp1252(label)),
      m_size(sizePercent),
      m_nowMs(MonoMs64)
{
    if (m_statusBar == nullptr || m_pane == nullptr)
        return;
    m_control = new QProgressBar(m_statusBar);
    m_control->setObjectName(QStringLiteral("statusProgress"));
    m_control->setTextVisible(false);
    m_control->setGeometry(m_pane->geometry());
    m_control->hide(); // shown by the first SetPos or SetStep only
    SetRange(0, rangeMax, 1);
    m_previousText = m_pane->text();
    m_statusBar->installEventFilter(this);
    m_pane->installEventFilter(this);
    m_control->installEventFilter(this);
    LayOut();
}

CQtProgressBar::~CQtProgressBar()
{
    Clear();
    delete m_control.data();
}

void CQtProgressBar::SetText(std::string_view label)
{
    if (m_control == nullptr)
        return;
    PaintIfHeld();
    const QString text = FromCp1252(label);
    if (text == m_label)
        return;
    m_label = text;
    LayOut();
}

void CQtProgressBar::SetPos(int pos)
{
    if (m_control == nullptr)
        return;
    PaintIfHeld();
    ShowControl();
    const int value = std::clamp(pos, m_control->minimum(), m_control->maximum());
    if (value == m_control->value())
        return;
    ChangeUnpainted(*m_control, [&] { m_control->setValue(value); });
    MarkDue();
}

void CQtProgressBar::SetRange(int lower, int upper, [[maybe_unused]] int step)
{
    if (m_control == nullptr)
        return;
    PaintIfHeld();
    upper = std::max(lower, upper);
    if (lower == m_control->minimum() && upper == m_control->maximum())
        return;
    ChangeUnpainted(*m_control, [&] { m_control->setRange(lower, upper); });
    MarkDue();
}

void CQtProgressBar::SetStep([[maybe_unused]] int step)
{
    if (m_control == nullptr)
        return;
    PaintIfHeld();
    ShowControl();
}

// The cleared pane is painted at once: the caller may hold the event loop for
// long after (a read-back decompiles), and the bar must not stay on show.
void CQtProgressBar::Clear()
{
    if (m_control == nullptr)
        return;
    bool changed = m_control->isVisible();
    m_control->hide();
    if (m_pane != nullptr) {
        const QString text = m_paneIndex == 0 ? m_idleText : m_previousText;
        changed = changed || m_pane->text() != text;
        m_pane->setText(text);
    }
    m_dueSince.reset();
    if (changed && m_statusBar != nullptr)
        m_statusBar->repaint();
}

// The bar's own Move and Resize lay it out to where it already is. Only a
// paint is asked which object it came from: a control being destroyed gets
// other events, when it is a bar no more.
bool CQtProgressBar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::LayoutRequest:
        LayOut();
        break;
    case QEvent::Paint:
        // Whoever painted the bar, the event loop or PaintIfHeld, showed its
        // last change.
        if (watched == m_control)
            m_dueSince.reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void CQtProgressBar::ShowControl()
{
    if (m_control->isVisible())
        return;
    m_control->show();
    m_control->raise();
    MarkDue();
    LayOut();
}

void CQtProgressBar::LayOut()
{
    if (m_control == nullptr || m_statusBar == nullptr || m_pane == nullptr)
        return;
    if (m_control->isVisible() && m_pane->text() != m_label) {
        m_pane->setText(m_label);
        MarkDue();
    }
    const QFontMetrics fm(m_statusBar->font());
    const QRect pane = m_pane->geometry();
    const orv::EdgeRect r = orv::LayoutProgressBar(
        {pane.left(), pane.top(), pane.left() + pane.width(), pane.top() + pane.height()}, m_size, !m_label.isEmpty(),
        fm.horizontalAdvance(m_label), fm.horizontalAdvance(QLatin1Char(' ')));
    const QRect placed(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (placed != m_placed) {
        m_placed = placed;
        m_control->setGeometry(placed);
        MarkDue();
    }
}

void CQtProgressBar::MarkDue()
{
    if (m_control->isVisible() && !m_dueSince)
        m_dueSince = m_nowMs();
}

// The event loop paints a change within a pass: a change still unpainted
// after an interval tells that the caller holds the loop, and is painted now.
// Judged before a call's own change, so that a position and a label set
// together are painted together.
void CQtProgressBar::PaintIfHeld()
{
    if (!m_dueSince || m_nowMs() - *m_dueSince < kPaintIntervalMs)
        return;
    m_dueSince.reset();
    if (m_statusBar != nullptr && m_pane != nullptr)
        m_statusBar->repaint(m_pane->geometry());
}

} // namespace orv
