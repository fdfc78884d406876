// The status bar's CAPS, NUM and SCRL panes and where they learn the
// keyboard's lock state.
#pragma once

#include <QObject>
#include <QTimer>

#include <array>
#include <memory>
#include <optional>

class QLabel;
class QStatusBar;

namespace orv {

struct LockState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Tells the keyboard's lock state; nothing where the window system does not
// say (the panes are then greyed).
class ILockStateSource {
public:
    virtual ~ILockStateSource() = default;
    virtual std::optional<LockState> Read() = 0;
};

// The X11 keyboard's indicators under the xcb platform, nothing elsewhere.
std::unique_ptr<ILockStateSource> MakeLockStateSource();

// Three panes that show their name while their lock is on and are blank
// while it is off; greyed, with their name, while the state is unknown.
// They follow the source at a short interval, so a lock pressed in another
// window shows too.
class CLockPanes final : public QObject {
    Q_OBJECT
public:
    CLockPanes(QStatusBar* bar, std::unique_ptr<ILockStateSource> source);
    ~CLockPanes() override;

    void SetSource(std::unique_ptr<ILockStateSource> source);
    // Reads the source and shows what it says.
    void Update();
    // 0 CAPS, 1 NUM, 2 SCRL.
    QLabel* Pane(int i) const;

private:
    std::unique_ptr<ILockStateSource> m_source;
    std::array<QLabel*, 3> m_panes{};
    QTimer m_timer;
};

} // namespace orv
