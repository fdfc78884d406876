// The Qt application of the GUI tests that need no display: offscreen.
#include "support/OffscreenQtApp.h"

namespace orv {

namespace {

[[maybe_unused]] const auto* g_env = ::testing::AddGlobalTestEnvironment(new OffscreenQtApp("test_gui"));

} // namespace

} // namespace orv
