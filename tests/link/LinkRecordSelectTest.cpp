// The record choice's form: what it offers by mode, count and panel type,
// the choice and the recipe box, and the scripted chooser's own checks.
#include "link/RecordSelForm.h"
#include "model/core/CatalogueIds.h"
#include "model/core/LangStrings.h"
#include "support/FrameFixture.h"
#include "support/PrjBuilder.h"
#include "support/ScriptedRecordChooser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace orv {
namespace {

// Checks CRecordSelForm and the record choosers. For each mode, count and panel type, the opened
// form selects record 1 and shows only the first count items. Each item shows either blanks, the
// invalid-entry string or the entry itself, with a label that depends on the mode. Further tests
// check the accepted range of Choose and when the recipe option is kept or cleared. They also
// check that the headless chooser cancels, that a live ScriptedRecordChooser replaces it, and that
// a scripted answer that is unexpected or unused fails the test.
struct RecordSelectCase {
    const char* name;
    uint8_t mode;
    uint32_t count;
    uint16_t panelType;
    bool withEntries;
    bool box;
};

TEST(link_record_select, OpeningShowsTheOfferedRecords)
{
    // The second entry is empty, so it shows the invalid-entry string in Cp1252; the others show
    // their name in Cp437.
    const std::vector<CRecordSelForm::Entry> entries{"ANLAGE1.ORV", std::nullopt, "ZWEI.ORV", "DREI.ORV",
                                                     "VIER.ORV",    "FUENF.ORV",  "SECHS.ORV"};
    const RecordSelectCase cases[] = {
        {"count 1, transfer, 47", 1, 1, 47, false, false}, {"transfer to 118", 1, 2, 118, false, true},
        {"transfer to 163", 1, 2, 163, false, true},       {"transfer to 167", 1, 6, 167, false, true},
        {"transfer to 47", 1, 4, 47, false, false},        {"read-back from 47", 0, 4, 47, true, true},
        {"read-back from 167", 0, 3, 167, true, true},     {"read-back of six", 0, 6, 118, true, true},
    };
    for (const RecordSelectCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameFixture f;
        ProjectWorld prj(LoadedWorld(c.panelType));
        f.workspace.SetBundle(&prj.bundle);
        CRecordSelForm form;
        // As the names stand, the case's mode goes to SetRecords and its count to SetMode, both
        // before Open.
        form.SetRecords(c.mode, c.withEntries ? &entries : nullptr);
        form.SetMode(c.count);
        form.Open();
        EXPECT_EQ(form.GetSelected(), 1);
        EXPECT_EQ(form.IsRecipeBoxVisible(), c.box);
        for (int i = 0; i < CRecordSelForm::kMaxRecords; ++i) {
            const CRecordSelForm::Item& item = form.GetItem(i);
            EXPECT_EQ(item.visible, i < static_cast<int>(c.count)) << i;
            if (!item.visible)
                continue;
            const CRecordSelForm::Entry& entry = entries[static_cast<size_t>(i)];
            const bool mark = c.withEntries && !entry;
            // Without entries, every visible item shows 14 spaces.
            EXPECT_EQ(item.text, !c.withEntries ? std::string(14, ' ')
                                 : mark         ? LoadLangString(msg::kUngueltig)
                                                : *entry);
            EXPECT_EQ(item.textPage, mark ? CodePage::Cp1252 : CodePage::Cp437);
            // Labels are numbered from 0 and read "von Datensatz" in mode 0 and "nach Datensatz"
            // otherwise.
            EXPECT_EQ(item.label, (c.mode == 0 ? "von Datensatz " : "nach Datensatz ") + std::to_string(i));
        }
    }
}

TEST(link_record_select, ChoiceAndRecipeOption)
{
    CRecordSelForm form;
    form.SetRecords(1, nullptr);
    form.SetMode(4);
    form.Open();
    // With four records, 1 to 4 are accepted, while 5 and 0 are refused and leave the selection
    // unchanged.
    EXPECT_TRUE(form.Choose(3));
    EXPECT_TRUE(form.Choose(1));
    EXPECT_EQ(form.GetSelected(), 1);
    EXPECT_FALSE(form.Choose(5));
    EXPECT_FALSE(form.Choose(0));
    EXPECT_EQ(form.GetSelected(), 1);

    form.Choose(2);
    form.SetRecipeOption(true);
    // Reopening resets the selection to 1 but keeps the recipe option; only a later SetRecords
    // clears it.
    form.Open();
    EXPECT_EQ(form.GetSelected(), 1);
    EXPECT_EQ(form.GetRecipeOption(), 1);
    form.SetRecords(1, nullptr);
    EXPECT_EQ(form.GetRecipeOption(), 0);
}

TEST(link_record_select, HeadlessChooserCancels)
{
    FrameFixture f;
    IRecordChooser& chooser = GetRecordChooser();
    chooser.Form().SetRecords(1, nullptr);
    // With only the frame fixture in place, the shared chooser's Run returns false.
    EXPECT_FALSE(chooser.Run());
    ScriptedRecordChooser scripted;
    // While a ScriptedRecordChooser is alive, GetRecordChooser returns it.
    EXPECT_EQ(&GetRecordChooser(), &scripted);
}

TEST(link_record_select, ScriptedChooserFailsOnUnexpectedAndUnusedAnswers)
{
    // A Run with no scripted choice, or a Choose that is never consumed by the end of its scope,
    // each raises one nonfatal failure with the given text.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedRecordChooser chooser;
            chooser.Run();
        },
        "unexpected record choice");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedRecordChooser chooser;
            chooser.Choose(2);
        },
        "never used");
}

} // namespace
} // namespace orv
