// The Qt application of the GUI tests that need X11 itself (its clipboard
// can be owned by nobody, which no other platform shows): on a virtual X
// server that the program starts for its run and ends after the application.
#include "VirtualDisplay.h"
#include "support/OffscreenQtApp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace orv {

namespace {

class VirtualDisplayQtApp final : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_display = std::make_unique<VirtualDisplay>();
        ASSERT_FALSE(m_display->Display().empty()) << "no virtual X server (Xvfb) could be started";
        ::setenv("DISPLAY", m_display->Display().c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        // The server has no session bus, and without an address the bus
        // library would try to start one for its display, which would
        // outlive the run (and leaks what it read trying).
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        m_app.SetUp();
    }
    // The application goes first: it would end the process on a server
    // that is gone.
    void TearDown() override
    {
        m_app.TearDown();
        m_display.reset();
    }

private:
    std::unique_ptr<VirtualDisplay> m_display;
    OffscreenQtApp m_app{"test_gui_x11"};
};

[[maybe_unused]] const auto* g_env = ::testing::AddGlobalTestEnvironment(new VirtualDisplayQtApp);

} // namespace

} // namespace orv
