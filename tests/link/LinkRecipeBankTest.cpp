// A record's recipes stay in the record's recipe bank: a read-back takes no
// length its recipe memory cannot hold, erased memory included, and reads
// nothing past that bank; a transfer refuses a recipe file larger than the
// record's recipe memory before the panel is touched. Over the emulated
// panel, whose log names the bank of every read and write.
#include "LinkKit.h"
#include "LinkKit043.h"

#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/LangStrings.h"
#include "model/project/PrjData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace orv {
namespace {

constexpr uint8_t kRecipeBankBase = 0x30;
constexpr uint32_t kErased = 0xFFFF;

// A panel with a record format and a recipe format, and the bytes its
// recipe memory takes per record.
struct RecipePanel {
    const char* name;
    uint16_t type;
    uint8_t dataFormat;
    uint8_t recipeFormat;
    uint32_t memory;
};

constexpr RecipePanel kRecipePanels[] = {
    {"118 small, common", 118, 1, 0, 8190},
    {"118 small, separate", 118, 1, 1, 4094},
    {"167 small, common", 167, 1, 0, 32766},
    {"167 small, separate", 167, 1, 1, 4094},
};

// The recipe file of a length: its length word, then a pattern that no
// other bank holds.
std::string RecipeOf(uint32_t length, char fill)
{
    std::string bytes(length, fill);
    if (length >= 2) {
        bytes[0] = static_cast<char>(length >> 8);
        bytes[1] = static_cast<char>(length);
    }
    return bytes;
}

void Poke(panelemu::PanelEmulator& panel, uint8_t bank, const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i)
        panel.Memory().Write(bank, static_cast<uint16_t>(i), static_cast<uint8_t>(bytes[i]));
}

// Every bank the panel has written, whole.
std::map<uint8_t, std::string> Banks(EmuLinkFixture& emu)
{
    std::map<uint8_t, std::string> banks;
    for (size_t bank = 0; bank < panelemu::PanelMemory::kBanks; ++bank)
        if (emu.Panel().Memory().Allocated(static_cast<uint8_t>(bank)))
            banks[static_cast<uint8_t>(bank)] =
                emu.Memory(static_cast<uint8_t>(bank), 0, panelemu::PanelMemory::kBankSize);
    return banks;
}

// The banks written by "W" commands.
std::vector<uint8_t> BanksWritten(EmuLinkFixture& emu)
{
    std::vector<uint8_t> banks;
    for (const panelemu::LogEntry& e : emu.Panel().Log())
        if (e.kind == panelemu::LogEntry::Kind::Command && !e.command.empty() && e.command[0] == 'W' &&
            (banks.empty() || banks.back() != e.bank))
            banks.push_back(e.bank);
    return banks;
}

int LastPercent(const ScriptedUi& ui)
{
    int last = -1;
    const std::string setPos = "SetPos ";
    for (const std::string& text : ui.TextsOf(UiCall::Kind::Progress))
        if (text.rfind(setPos, 0) == 0)
            last = std::stoi(text.substr(setPos.size()));
    return last;
}

int LinesWith(const ScriptedUi& ui, const std::string& text)
{
    int n = 0;
    for (const std::string& line : ui.TextsOf(UiCall::Kind::LogAppend))
        n += line.find(text) != std::string::npos;
    return n;
}

// Record 1 of the panel, sent without recipe data: its recipe bank stays
// erased until a case writes a length into it; the next record's recipe
// bank holds recipes of its own.
TEST(ReadBackErasedRecipes, ALengthTheRecordCannotHoldIsNoRecipe)
{
    for (const RecipePanel& panel : kRecipePanels) {
        const uint8_t recipeBank = panel.recipeFormat ? kRecipeBankBase + 1 : kRecipeBankBase;
        const struct Case {
            const char* what;
            uint32_t length;
            bool recipes;
        } cases[] = {
            {"sent without recipe data", kErased, false},
            {"length 0", 0, true},
            {"length 130", 130, true},
            {"the recipe memory's length", panel.memory, true},
            {"a byte more", panel.memory + 1, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(panel.name) + ", " + c.what);
            Link043Rig rig(panel.type);
            rig.prj.prj->SetDataSize(panel.dataFormat);
            rig.prj.prj->SetRcpSize(panel.recipeFormat);
            rig.Write();
            panelemu::PanelScenario s = EmuScenario(panel.type);
            s.status[2] = static_cast<uint8_t>(panel.dataFormat + 2 * panel.recipeFormat);
            rig.emu.Reset(s);
            rig.chooser.Choose(2, false);
            ASSERT_EQ(rig.Transmit().error, 0) << BoxIds(rig.f.ui).size();
            // A length of 0 is its length word alone.
            const std::string recipe = c.length == kErased ? std::string() : RecipeOf(c.length, 'r');
            Poke(rig.emu.Panel(), recipeBank, c.length == 0 ? std::string(2, '\0') : recipe);
            const std::string nextRecords = RecipeOf(130, 'n');
            Poke(rig.emu.Panel(), static_cast<uint8_t>(recipeBank + 1), nextRecords);
            rig.UseBackDir();
            rig.f.ui.ClearCalls();
            const size_t readsBefore = rig.emu.Reads().size();
            rig.chooser.Choose(2);

            const LinkRun r = rig.Receive();

            ASSERT_EQ(r.error, 0);
            EXPECT_EQ(rig.ReadBack("ANLAGE1.REC"), c.recipes ? recipe : std::string());
            const std::string noRecipes =
                CheckedFormat(LoadLangString(msg::kBediengeraetEnthaeltKeineRezepturenFuer), 1);
            EXPECT_EQ(LinesWith(rig.f.ui, noRecipes), c.recipes ? 0 : 1);
            // The recipe bank is read from its start, at most as far as its
            // length word says; no other recipe bank is read at all.
            const uint32_t readable = c.recipes ? std::max<uint32_t>(c.length, 2) : 2;
            const std::vector<EmuLinkFixture::Read> reads = rig.emu.Reads();
            for (size_t i = readsBefore; i < reads.size(); ++i) {
                const EmuLinkFixture::Read& read = reads[i];
                if (read.bank < kRecipeBankBase)
                    continue;
                EXPECT_EQ(read.bank, recipeBank) << "read at " << read.address;
                EXPECT_LE(read.address + read.count, readable) << "bank " << int{read.bank};
            }
            // The expected bytes count only what is read (and the word the
            // image's read leaves out).
            EXPECT_GE(LastPercent(rig.f.ui), 99);
        }
    }
}

// A recipe file the record's recipe memory cannot hold is refused before
// the link starts; one that fits goes into its record's recipe bank alone.
TEST(TransferRecipeStaysInItsBank, TooLargeIsRefusedUntouchedAndAFitGoesToItsBank)
{
    for (const RecipePanel& panel : kRecipePanels) {
        const uint8_t recipeBank = panel.recipeFormat ? kRecipeBankBase + 1 : kRecipeBankBase;
        for (const uint32_t length : {uint32_t{0xFFFF}, panel.memory + 1, panel.memory}) {
            SCOPED_TRACE(std::string(panel.name) + ", " + std::to_string(length) + " bytes");
            Link043Rig rig(panel.type);
            rig.prj.prj->SetDataSize(panel.dataFormat);
            rig.prj.prj->SetRcpSize(panel.recipeFormat);
            rig.recipe = RecipeOf(length, 'r');
            rig.Write();
            panelemu::PanelScenario s = EmuScenario(panel.type);
            s.status[2] = static_cast<uint8_t>(panel.dataFormat + 2 * panel.recipeFormat);
            s.preloads.push_back({static_cast<uint8_t>(recipeBank + 1), 0, Link043Bytes(RecipeOf(130, 'n'))});
            rig.emu.Reset(s);
            const std::map<uint8_t, std::string> before = Banks(rig.emu);
            const std::string driver = rig.Read("ANLAGE1.DRV");
            const bool fits = length <= panel.memory;
            if (fits)
                rig.chooser.Choose(2, true);

            const LinkRun r = rig.Transmit();

            if (!fits) {
                EXPECT_EQ(r.error, 10);
                EXPECT_EQ(BoxIds(rig.f.ui), std::vector<int>{static_cast<int>(msg::kRezeptdateiIstMitByteGroesser)});
                for (const UiCall& box : rig.f.ui.CallsOf(UiCall::Kind::Box)) {
                    EXPECT_NE(box.text.find("ANLAGE1.REC"), std::string::npos) << box.text;
                    EXPECT_NE(box.text.find(std::to_string(length)), std::string::npos) << box.text;
                }
                EXPECT_TRUE(rig.emu.Log().empty()) << "the link was started";
                EXPECT_TRUE(Banks(rig.emu) == before) << "the panel's memory changed";
                EXPECT_EQ(rig.Read("ANLAGE1.DRV"), driver) << "the driver file was marked";
                continue;
            }
            ASSERT_EQ(r.error, 0);
            std::vector<uint8_t> recipeBanks;
            for (const uint8_t bank : BanksWritten(rig.emu))
                if (bank >= kRecipeBankBase)
                    recipeBanks.push_back(bank);
            EXPECT_EQ(recipeBanks, std::vector<uint8_t>{recipeBank});
            EXPECT_EQ(rig.emu.Memory(recipeBank, 0, length), rig.recipe);
            EXPECT_EQ(rig.emu.Memory(static_cast<uint8_t>(recipeBank + 1), 0, 130), RecipeOf(130, 'n'));
        }
    }
}

} // namespace
} // namespace orv
