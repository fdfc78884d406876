// The frame core over fake window, dialogs and file prompt, on a program
// directory a test lays out: what the view tests build their pane on.
#pragma once

#include "support/FrameFakes.h"
#include "support/FrameWorld.h"
#include "support/PrjBuilder.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "workspace/frame/FrameCore.h"

#include <string>

namespace orv {

class CoreOnFakes {
protected:
    // `layout` writes the program directory into `home` and names it.
    explicit CoreOnFakes(const std::string& (*layout)(const TempDir&)) : homeEnv{"ORVTOOL_HOME", layout(home).c_str()}
    {}

    TempDir home;
    ScopedEnv homeEnv;
    FrameWorld fw{LoadedWorld()};
    Journal journal;
    FakeFrameWindow window{journal};
    FakeDlgRunner dialogs;
    FakeFilePrompt files;
    CFrameCore core{fw.frame, window, dialogs, files};
};

} // namespace orv
