// The record choice of a read-back from a panel that holds several data
// sets, headless on the workspace over the emulated panel: what each record
// reads as the user sees it.
#include "workspace/project/PrjMgrLinkKit.h"

#include "link/RecordSelForm.h"
#include "platform/CodePage.h"
#include "workspace/project/PrjLink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

// The record choice of a panel that holds several data sets: a record
// without one reads the catalogue's mark, a name with a blank reads whole,
// each in its own code page.
TEST(ReadBackChooser, AnEmptyRecordAndANameWithABlank)
{
    for (const uint16_t panel : {47, 167}) {
        SCOPED_TRACE(panel);
        PrjMgrLinkKit kit;
        kit.emu.Reset(EmuScenario(panel));
        ASSERT_TRUE(kit.Start(panel));
        ASSERT_TRUE(
            kit.Parse(kit.dirA.Path(), "Mein Projekt.orv", GoldenSource(panel == 47 ? "rt047.orv" : "rt167.orv")));
        ASSERT_TRUE(kit.Mgr().Loader().SavePrj()) << kit.LogText();
        kit.chooser.Choose(2);
        ASSERT_EQ(kit.Mgr().Link().Transmit(), StepResult::Done) << kit.LogText();
        kit.chooser.Choose(2);
        ASSERT_EQ(kit.Mgr().Link().Receive(), StepResult::Done) << kit.LogText();

        ASSERT_EQ(kit.chooser.Runs().size(), 2u);
        const std::vector<CRecordSelForm::Item>& items = kit.chooser.Runs()[1].items;
        ASSERT_GE(items.size(), 3u);
        const auto seen = [](const CRecordSelForm::Item& item) { return ToUtf8(item.text, item.textPage); };
        EXPECT_EQ(seen(items[0]), "- ungültig -");
        EXPECT_EQ(seen(items[1]), "Mein Projekt");
        EXPECT_EQ(seen(items[2]), "- ungültig -");
        EXPECT_EQ(kit.frame.GetPrjPath(), kit.dirA.File("Mein Projekt.orv"));
    }
}

} // namespace
} // namespace orv
