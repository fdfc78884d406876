// The frame core on the shipped configuration with fake views, window,
// dialogs and file dialogs, for the tests of the frame's commands.
#pragma once

#include "model/core/FrameState.h"
#include "model/project/PrjData.h"
#include "support/ConfigKit.h"
#include "support/FrameFakes.h"
#include "support/ScriptedUi.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/project/PrjMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orv {

// The views and the window share one journal.
class FrameCoreKit {
public:
    FrameCoreKit()
    {
        frame.SetLogLevel(3);
        core.SetNavFactory([this](int listType, CFrameCore&) { return std::make_unique<FakeNav>(journal, listType); });
        core.SetViewDc(&dc);
        core.SetViewLst(&lst);
        core.SetViewTree(&tree);
    }

    std::vector<std::string> Logs() const { return ui.TextsOf(UiCall::Kind::LogAppend); }
    bool Logged(const std::string& line) const
    {
        const auto logs = Logs();
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    }
    std::vector<std::string> Boxes() const { return ui.TextsOf(UiCall::Kind::Box); }

    // The shipped sample in the kit's home under a name of its own.
    std::string Sample(const std::string& name = "demo043.orv") const
    {
        const std::string path = kit.Home() + "/" + name;
        std::filesystem::copy_file(ORV_SAMPLE_PROJECT, path, std::filesystem::copy_options::overwrite_existing);
        return path;
    }
    // Starts and opens the sample; the views' journal and the UI calls
    // start empty afterwards.
    std::string StartWithSample()
    {
        core.Start();
        const std::string path = Sample();
        files.answers = {path};
        EXPECT_TRUE(core.Execute(32810));
        EXPECT_EQ(frame.GetPrjPath(), path);
        // The sample has no project driver beside it yet: the first save
        // writes it, so that the project counts as unchanged.
        EXPECT_TRUE(core.Execute(32812));
        journal.clear();
        ui.ClearCalls();
        return path;
    }
    void MarkChanged() { core.GetPrjMgr()->GetPrjData()->SetModCount(1); }
    bool Has(const std::string& entry) const { return IndexOf(entry) < journal.size(); }
    size_t IndexOf(const std::string& entry) const
    {
        return static_cast<size_t>(std::find(journal.begin(), journal.end(), entry) - journal.begin());
    }

    ScriptedUi ui;
    ScopedUiServices uiReg{ui};
    ConfigKit kit;
    CFrameState frame;
    ScopedMainFrame frameReg{frame};
    Journal journal;
    FakeFrameWindow window{journal};
    FakeDlgRunner dialogs;
    FakeFilePrompt files;
    FakeViewDc dc{journal};
    FakeViewLst lst{journal};
    FakeViewTree tree{journal};
    CFrameCore core{frame, window, dialogs, files};
};

} // namespace orv
