// Lets a long project read be stopped with Escape and keeps the user's other
// input from reaching the window meanwhile.
#include "gui/LoadStopPoll.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace orv {

bool CLoadStopPoll::EscapePressed()
{
    CLoadStopPoll poll;
    QCoreApplication::instance()->installEventFilter(&poll);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&poll);
    return poll.m_escape;
}

bool CLoadStopPoll::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            m_escape = true;
        return true;
    case QEvent::Paint:
        // Painted later: the views read the project that is being read. A
        // window's own paint is the window system's expose (a dialog over it
        // closed): dropped, nothing would put back what the window last drew,
        // and its widgets' paints come through here again.
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            widget->update();
            return true;
        }
        return false;
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace orv
