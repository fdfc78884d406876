// The 118 family's transfer over the emulated panel: the status block kept
// in step with the records, the recipe comparison and its questions, the
// interface check, the banks written and the driver file's mark.
#include "LinkKit.h"
#include "LinkKit043.h"

#include "model/core/CatalogueIds.h"
#include "model/project/PrjData.h"
#include "support/FileSizeCap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace orv {
namespace {

using RecipeSc = panelemu::PanelScenario;
using RecipeRig = Link043Rig;

// Drives the 118-family recipe transfer end to end against the emulated panel and checks its
// outcome from several sides. Each RecipeCase sets the project's data and recipe formats and an
// optional driver number, and gives a setUp that edits the panel scenario or scripts the chooser's
// and the UI's answers. The loop then writes the project files, resets the emulator with the
// scenario and transmits. It checks the error, the questions asked, the boxes shown, which banks
// took writes, four status bytes and the two status writes. The order matters: setUp runs before
// rig.Write and emu.Reset, because the emulator only receives the scenario at Reset. The later
// tests check where each file lands, the driver file's two trailing bytes, a capped medium and
// short status replies.
struct RecipeCase {
    const char* name;
    uint16_t type;
    uint8_t dataFormat;
    uint8_t recipeFormat;
    uint16_t drvNo; // 0: the rig's AS511.DRV
    // Runs before the files are written and before the emulator is reset, so it may change the
    // rig, the scenario or both.
    std::function<void(RecipeRig&, RecipeSc&)> setUp;
    // Expected LinkRun error; 0 also means Done() must be true.
    uint16_t error;
    // Id of the one box expected, or 0 for no box at all.
    int box;
    // Ids of the questions asked, in the order they were asked.
    std::vector<int> questions;
    // A bank counts as written when a "W" log entry follows its selection; only banks in the
    // loop's list of twelve are ever checked.
    std::vector<uint8_t> banksWritten;
    // Status bytes 2, 4, 5 and 7 afterwards.
    std::array<uint8_t, 4> status;
};

// Builds a preload for the bank with 228 as its second field and the check split high byte first,
// so 0x1234 gives the bytes 0x12, 0x34.
RecipeSc::Preload Recipe043Record(uint8_t bank, uint16_t check)
{
    return {bank, 228, {static_cast<uint8_t>(check >> 8), static_cast<uint8_t>(check)}};
}

bool BankWritten(const std::vector<std::string>& log, uint8_t bank)
{
    // Three characters plus the terminator; bank 49 formats as "B31".
    char select[4];
    std::snprintf(select, sizeof select, "B%02X", bank);
    bool selected = false;
    // A three-character "B" entry selects a bank and sets or clears the flag. A later "W" counts
    // only while the wanted bank is still selected, so writes to other banks are ignored.
    for (const std::string& e : log) {
        if (e.rfind("B", 0) == 0 && e.size() == 3)
            selected = e == select;
        else if (selected && e.rfind("W", 0) == 0)
            return true;
    }
    return false;
}

TEST(link_recipe_transfer, StatusQuestionsAndBanks)
{
    const int kDiffers = static_cast<int>(msg::kDieBereitsVorhandenenDatensaetzeUnd);
    const int kOtherRecipes = static_cast<int>(msg::kSollDieUebertragungTrotzAnderer);
    // status({}) replaces the whole 16-byte block with zeros; a shorter list zero-fills the
    // remaining bytes.
    const auto status = [](std::array<uint8_t, 16> block) {
        return [=](RecipeRig&, RecipeSc& s) { s.status = block; };
    };
    // Scripts the chooser with a record and the second argument as given.
    const auto choose = [](int record, bool tick) {
        return [=](RecipeRig& r, RecipeSc&) { r.chooser.Choose(record, tick); };
    };
    // Chains two set-ups, running a before b.
    const auto both = [](auto a, auto b) {
        return [=](RecipeRig& r, RecipeSc& s) {
            a(r, s);
            b(r, s);
        };
    };
    // Shared by the two "common recipe" cases.
    std::array<uint8_t, 16> common01{};
    common01[2] = 1; // format 1, common recipes
    common01[4] = 0x03;
    common01[5] = 1;
    const RecipeCase cases[] = {
        {"formats differ, yes",
         118,
         1,
         1,
         0,
         both(status({}),
              [](RecipeRig& r, RecipeSc&) {
                  // Answering yes to the differing-formats question lets the transfer go on: five
                  // banks are written and status byte 2 ends at 3.
                  r.chooser.Choose(2, true);
                  r.f.ui.AnswerQuestion(static_cast<int>(msg::kDieBereitsVorhandenenDatensaetzeUnd), true);
              }),
         0,
         0,
         {kDiffers},
         {1, 49, 32, 16, 17},
         {3, 0x02, 0x02, 1}},
        {"formats differ, no",
         118,
         1,
         1,
         0,
         both(status({}),
              [](RecipeRig& r, RecipeSc&) {
                  // Answering no gives error 45, with no bank written and the status bytes left at
                  // zero.
                  r.chooser.Choose(1, true);
                  r.f.ui.AnswerQuestion(static_cast<int>(msg::kDieBereitsVorhandenenDatensaetzeUnd), false);
              }),
         45,
         0,
         {kDiffers},
         {},
         {0, 0, 0, 0}},
        {"common recipe, record 1 differs",
         118,
         1,
         0,
         0,
         [common01](RecipeRig& r, RecipeSc& s) {
             s.status = common01;
             // Banks 0 and 1 carry different checks, 0x1234 and 0x9999; the case expects the
             // question about other recipes.
             s.preloads = {Recipe043Record(0, 0x1234), Recipe043Record(1, 0x9999)};
             r.chooser.Choose(1, false);
             r.f.ui.AnswerQuestion(static_cast<int>(msg::kSollDieUebertragungTrotzAnderer), true);
         },
         0,
         0,
         {kOtherRecipes},
         {0, 48, 32, 16, 17},
         {1, 0x01, 1, 0}},
        {"common recipe, No",
         118,
         1,
         0,
         0,
         [common01](RecipeRig& r, RecipeSc& s) {
             s.status = common01;
             // Same set-up as the case above, but answering no ends with error 45 and leaves
             // status byte 4 at 0x03.
             s.preloads = {Recipe043Record(0, 0x1234), Recipe043Record(1, 0x9999)};
             r.chooser.Choose(1, false);
             r.f.ui.AnswerQuestion(static_cast<int>(msg::kSollDieUebertragungTrotzAnderer), false);
         },
         45,
         0,
         {kOtherRecipes},
         {},
         {1, 0x03, 1, 0}},
        {"separate recipes, no comparison",
         118,
         1,
         1,
         0,
         [](RecipeRig& r, RecipeSc& s) {
             s.status[2] = 3;
             s.status[4] = 3;
             s.status[5] = 3;
             // Both records carry the same check and the status bytes are 3, so no question is
             // expected.
             s.preloads = {Recipe043Record(0, 0x9999), Recipe043Record(1, 0x9999)};
             r.chooser.Choose(2, true);
         },
         0,
         0,
         {},
         {1, 49, 32, 16, 17},
         {3, 0x03, 0x03, 1}},
        {"167, format 0, record 2, box off",
         167,
         0,
         1,
         0,
         [](RecipeRig& r, RecipeSc& s) {
             // A 167 panel with record 2 and the box off writes bank 2 instead of banks 0, 1, 48
             // or 49.
             s.status[2] = 2;
             s.status[4] = 0x02;
             s.status[5] = 0x02;
             r.chooser.Choose(2, false);
         },
         0,
         0,
         {},
         {2, 32, 16, 17},
         {2, 0x02, 0x02, 1}},
        {"interface 1 with 76",
         118,
         0,
         0,
         76,
         both(status({0, 0, 0, 0, 0, 0, 0, 0, 0, 1}), choose(1, false)),
         0,
         0,
         {},
         {0, 32, 16, 17},
         {0, 0x01, 1, 0}},
        {"interface 2 with 75",
         118,
         0,
         0,
         75,
         both(status({0, 0, 0, 0, 0, 0, 0, 0, 0, 2}), choose(1, false)),
         0,
         0,
         {},
         {0, 32, 16, 17},
         {0, 0x01, 1, 0}},
        {"interface 3 with 77",
         118,
         0,
         0,
         77,
         both(status({0, 0, 0, 0, 0, 0, 0, 0, 0, 3}), choose(1, false)),
         0,
         0,
         {},
         {0, 32, 16, 17},
         {0, 0x01, 1, 0}},
        {"interface 0 with 60", 118, 0, 0, 60, choose(1, false), 0, 0, {}, {0, 32, 16, 17}, {0, 0x01, 1, 0}},
        {"simulation driver bound",
         118,
         0,
         0,
         75,
         [](RecipeRig& r, RecipeSc&) {
             // With the simulation driver bound, driver 75 passes with status byte 9 at zero,
             // whereas "interface 0 with 75" ends with error 52.
             r.f.workspace.SetSimDrvBound(true);
             r.chooser.Choose(1, false);
         },
         0,
         0,
         {},
         {0, 32, 16, 17},
         {0, 0x01, 1, 0}},
        {"interface 0 with 75", 118, 0, 0, 75, status({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 52, 15404, {}, {}, {0, 0, 0, 0}},
        {"interface 4 with 60", 118, 0, 0, 60, status({0, 0, 0, 0, 0, 0, 0, 0, 0, 4}), 52, 15404, {}, {}, {0, 0, 0, 0}},
        {"refused by byte 1", 167, 0, 0, 0, status({0, 0x80}), 33, 15403, {}, {}, {0, 0, 0, 0}},
        {"cancelled", 163, 0, 0, 0, [](RecipeRig& r, RecipeSc&) { r.chooser.Cancel(); }, 45, 0, {}, {}, {0, 0, 0, 0}},
    };
    for (const RecipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecipeRig rig(c.type);
        rig.prj.prj->SetDataSize(c.dataFormat);
        rig.prj.prj->SetRcpSize(c.recipeFormat);
        // A drvNo of 0 keeps the rig's own AS511.DRV.
        if (c.drvNo)
            rig.drv.SetDrvNo(c.drvNo);
        // The scenario starts from the type's defaults and setUp then edits it before the emulator
        // receives it.
        RecipeSc s = EmuScenario(c.type);
        c.setUp(rig, s);
        rig.Write();
        rig.emu.Reset(s);
        const LinkRun t = rig.Transmit();
        EXPECT_EQ(t.error, c.error);
        std::vector<int> questions;
        for (const UiCall& q : rig.f.ui.CallsOf(UiCall::Kind::Question))
            questions.push_back(q.id);
        EXPECT_EQ(questions, c.questions);
        // A transfer counts as done exactly when no error was set.
        EXPECT_EQ(t.Done(), c.error == 0);
        const std::vector<int> boxes = BoxIds(rig.f.ui);
        EXPECT_EQ(boxes, c.box ? std::vector<int>{c.box} : std::vector<int>{});
        const std::vector<std::string> log = rig.emu.Log();
        // A bank that appears in banksWritten but not in this list would go unchecked.
        for (uint8_t bank : {0, 1, 2, 3, 4, 5, 16, 17, 32, 48, 49, 50}) {
            const bool expected = std::find(c.banksWritten.begin(), c.banksWritten.end(), bank) != c.banksWritten.end();
            EXPECT_EQ(BankWritten(log, bank), expected) << int(bank);
        }
        const std::array<uint8_t, 16>& after = rig.emu.Panel().Status();
        // Compares bytes 2, 4, 5 and 7 of the panel's final status block.
        EXPECT_EQ((std::array<uint8_t, 4>{after[2], after[4], after[5], after[7]}), c.status);
        // Every case, failures included, ends the link exactly once.
        EXPECT_EQ(rig.emu.Count("end"), 1);
        rig.chooser.Forget();
        if (c.error == 0) {
            // Before writing, the record's own bit is cleared, not the
            // doubled bank's; after, it is set.
            std::vector<std::string> writes;
            // Takes the two hex characters at positions 14 and 15 of each "SW" command as the
            // status byte it writes.
            for (const std::string& command : rig.emu.Commands())
                if (command.rfind("SW", 0) == 0)
                    writes.push_back(command.substr(14, 2));
            ASSERT_EQ(writes.size(), 2u);
            // Record 1 gives bit 0x01 and record 2 gives 0x02; the second write must equal the
            // final status byte 4.
            const int bit = 1 << (rig.chooser.Form().GetSelected() - 1);
            EXPECT_EQ(std::stoi(writes[0], nullptr, 16) & bit, 0);
            EXPECT_EQ(std::stoi(writes[1], nullptr, 16), after[4]);
        }
    }
}

// Checks where each file lands: the image in bank 1, the recipe in bank 48, the driver at offset 4
// of bank 32 and the firmware split across banks 16 and 17.
TEST(link_recipe_transfer, FilesInTheirBanks)
{
    RecipeRig rig(118);
    rig.prj.prj->SetDataSize(1);
    rig.Write();
    RecipeSc s = EmuScenario(118);
    s.status[2] = 1;
    rig.emu.Reset(s);
    rig.chooser.Choose(2, true);
    const LinkRun t = rig.Transmit();
    ASSERT_EQ(t.error, 0);
    // The image's first two bytes are left out of the comparison.
    EXPECT_EQ(rig.emu.Memory(1, 0, rig.image.size()).substr(2), rig.image.substr(2));
    EXPECT_EQ(rig.emu.Memory(48, 0, rig.recipe.size()), rig.recipe);
    EXPECT_EQ(rig.emu.Memory(32, 4, rig.driver.size()), rig.driver);
    // Bank 16 holds the firmware from offset 0x4000 up to 0x8000, so its first 0x4000 bytes land
    // there and the rest starts bank 17 at offset 0.
    const size_t inBank16 = 0x8000 - 0x4000;
    EXPECT_EQ(rig.emu.Memory(16, 0x4000, inBank16), rig.firmware.substr(0, inBank16));
    EXPECT_EQ(rig.emu.Memory(17, 0, rig.firmware.size() - inBank16), rig.firmware.substr(inBank16));
    // One "EP0" per file; the firmware's change of bank powers off and on
    // once more.
    EXPECT_EQ(rig.emu.Count("EP0"), 4);
    EXPECT_EQ(rig.emu.Count("PON"), 5);
    EXPECT_EQ(rig.emu.Count("POF"), 5);
    EXPECT_EQ(rig.emu.Count("CW"), 3);
}

// After a good transfer the driver file on disk is the sent driver plus two zero bytes. A second
// transfer keeps the size at plus two, so the mark is not added again.
TEST(link_recipe_transfer, DriverFileMark)
{
    RecipeRig rig(118);
    rig.Write();
    const std::string sent = rig.driver;
    rig.chooser.Choose(1);
    ASSERT_EQ(rig.Transmit().error, 0);
    EXPECT_EQ(rig.Read("ANLAGE1.DRV"), sent + std::string(2, '\0'));
    rig.emu.Reset(EmuScenario(118));
    rig.chooser.Choose(1);
    ASSERT_EQ(rig.Transmit().error, 0);
    EXPECT_EQ(rig.Read("ANLAGE1.DRV").size(), sent.size() + 2);

    RecipeRig damaged(118);
    // Sets the first two bytes to the size plus one, high byte first; a 300-byte driver gets 0x01,
    // 0x2D. The transfer then fails with error 5, leaves the file unchanged and never touches the
    // panel.
    Patch(damaged.driver, 0,
          std::string{static_cast<char>((damaged.driver.size() + 1) >> 8),
                      static_cast<char>((damaged.driver.size() + 1) & 0xFF)});
    damaged.Write();
    const LinkRun t = damaged.Transmit();
    EXPECT_EQ(t.error, 5);
    EXPECT_EQ(damaged.Read("ANLAGE1.DRV"), damaged.driver);
    EXPECT_TRUE(damaged.emu.Log().empty());
}

// A medium that takes no more: the marked driver cannot replace the old
// one, which stays byte for byte, and the panel is never started.
TEST(link_recipe_transfer, DriverFileMarkUnderFileSizeCap)
{
    RecipeRig rig(118);
    rig.Write();
    uint16_t error = 0;
    {
        // The cap is scoped so that the reads below run without it.
        FileSizeCap cap(16);
        error = rig.Transmit().error;
    }
    EXPECT_EQ(error, 5);
    EXPECT_EQ(rig.Read("ANLAGE1.DRV"), rig.driver);
    EXPECT_TRUE(rig.emu.Log().empty());
    // No temporary file may remain in the project directory.
    for (const auto& entry : std::filesystem::directory_iterator(rig.f.dir.Path()))
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST(link_recipe_transfer, ShortStatusAnswers)
{
    RecipeRig rig(118);
    rig.Write();
    // With the SR fault given a count of 1, the transfer still succeeds.
    RecipeSc once = EmuScenario(118, {"SR,1,cut:30"});
    rig.emu.Reset(once);
    rig.chooser.Choose(1);
    EXPECT_EQ(rig.Transmit().error, 0);

    // With a count of 20, the same rig gives up after exactly 20 SR commands with error 39 and
    // never sends SW.
    rig.emu.Reset(EmuScenario(118, {"SR,20,cut:30"}));
    const LinkRun t = rig.Transmit();
    EXPECT_EQ(t.error, 39);
    EXPECT_EQ(rig.emu.Count("SR"), 20);
    for (const std::string& command : rig.emu.Commands())
        EXPECT_NE(command.rfind("SW", 0), 0u);
}

} // namespace
} // namespace orv
