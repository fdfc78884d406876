// Runs the event loop of a program that has just shown its main window to
// the first idle after the window's first paint, counting the paint events
// of the window and its children on the way. The start-up benchmark times
// its probes to here, so that what it times includes the first picture a user
// sees; under X the window is painted only once it was exposed.
#pragma once

#include "MonotonicClock.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace orv {

class FirstPaintIdle : public QObject {
public:
    // Watches the window's paint events from now on: create it before the
    // event loop first runs after the window was shown.
    explicit FirstPaintIdle(QWidget& window) : m_window(&window)
    {
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            // Idle: nothing left to deliver, the paint's pixels flushed.
            if (m_windowPainted && m_idleAt == 0) {
                m_idleAt = MonotonicNs();
                QApplication::quit();
            }
        });
    }
    ~FirstPaintIdle() override { qApp->removeEventFilter(this); }
    FirstPaintIdle(const FirstPaintIdle&) = delete;
    FirstPaintIdle& operator=(const FirstPaintIdle&) = delete;

    // The application's event loop to that idle; its exit code.
    int Run() { return QApplication::exec(); }
    // Paint events the window and its children received.
    int Paints() const { return m_paints; }
    // Whether the window itself was painted.
    bool WindowPainted() const { return m_windowPainted; }
    // MonotonicNs() at that idle; 0 before it.
    int64_t IdleAt() const { return m_idleAt; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && m_window) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->window() == m_window) {
                ++m_paints;
                m_windowPainted = m_windowPainted || widget == m_window;
            }
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    int m_paints = 0;
    bool m_windowPainted = false;
    int64_t m_idleAt = 0;
};

} // namespace orv
