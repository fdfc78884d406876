// The keyboard's lock state as the X server's keyboard indicators give it.
// X11's headers come last: their macros collide with Qt's names.
#include "gui/LockPanes.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

namespace orv {

namespace {

class CX11LockState final : public ILockStateSource {
public:
    explicit CX11LockState(Display* display) : m_display(display) {}

    std::optional<LockState> Read() override
    {
        LockState state;
        if (!Indicator("Caps Lock", state.caps) || !Indicator("Num Lock", state.num) ||
            !Indicator("Scroll Lock", state.scroll))
            return std::nullopt;
        return state;
    }

private:
    // False when the keyboard has no indicator of that name.
    bool Indicator(const char* name, bool& on) const
    {
        const Atom atom = XInternAtom(m_display, name, True);
        if (atom == 0)
            return false;
        int index = 0;
        int lit = 0;
        if (!XkbGetNamedIndicator(m_display, atom, &index, &lit, nullptr, nullptr))
            return false;
        on = lit != 0;
        return true;
    }

    Display* m_display;
};

} // namespace

std::unique_ptr<ILockStateSource> MakeLockStateSource()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->display() == nullptr)
        return nullptr;
    return std::make_unique<CX11LockState>(x11->display());
}

} // namespace orv
