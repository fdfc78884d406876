// The Escape key as the way to stop a project read that runs on the GUI
// thread.
#pragma once

#include <QObject>

namespace orv {

// One look at the window's queue while a read runs: Escape stops the read;
// every other key, click, shortcut and close is dropped, so that no command
// runs on a half-read project, and no view paints it (a dropped paint is
// asked for again, and comes once the read is over). The window system's
// exposes still reach the windows, which show what they drew last.
class CLoadStopPoll final : public QObject {
    Q_OBJECT
public:
    // Delivers what is waiting through the filter; true when Escape was
    // among it.
    static bool EscapePressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_escape = false;
};

} // namespace orv
