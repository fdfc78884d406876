// A project made by the start selection, as a user makes one, sent to the
// emulated panel and read back: its texts come back as they were typed, and
// the project the read-back makes bears a name the open dialog shows.
#include "workspace/project/PrjMgrLinkKit.h"

#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/LangStrings.h"
#include "model/project/OpTxt.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjData.h"
#include "model/project/TxtRow.h"
#include "workspace/frame/MenuLanguage.h"
#include "workspace/project/PrjCompile.h"
#include "workspace/project/PrjLink.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;

// A panel as the start selection offers it, and the emulated panel that
// answers for it.
struct SelPanel {
    uint16_t devId; // of the start selection (755: the 047's .2 variant)
    uint16_t drv;   // 60 on the fieldbus panels, whose default kind is 0
    int choices;    // record choices the panel offers: transfer, read-back
};

std::ostream& operator<<(std::ostream& out, const SelPanel& p)
{
    return out << p.devId;
}

class ReadBackRoad : public PrjMgrLinkKit {
protected:
    // Datei > Neu and the start selection's OK on the panel, the rows typed
    // as operator texts 1, 2, ..., "Speichern unter" the name in A,
    // "Compilieren" and "Übertragen" to a fresh emulated panel of the
    // model; then "Rücklesen" into B, after "Datei > Neu" when asked. Both
    // folders end in '/'.
    void SendAndReadBack(const SelPanel& p, const std::string& name, const std::vector<std::string>& rows,
                         const std::string& a, const std::string& b, bool newFirst = false)
    {
        ASSERT_TRUE(StartAsSet());
        Mgr().Loader().NewPrj(true);
        ASSERT_TRUE(Select(p.devId, p.drv)) << LogText();
        const HeldPanel held = HeldPanelOf(p.devId);
        panelemu::PanelScenario scenario = EmuScenario(held.code);
        scenario.variant = held.variant ? '2' : '1';
        emu.Reset(scenario);

        CPrjData& prj = *Mgr().GetPrjData();
        int num = 1;
        for (const std::string& text : rows) {
            auto entry = std::make_unique<CPrjOpTxt>(num++);
            entry->SetRowCount(1);
            entry->SetRow(std::make_unique<CPrjTxtRow>(1, text, nullptr));
            ASSERT_GE(prj.InsOpTxt(std::move(entry)), 0);
        }
        prj.SetModified(true);
        ASSERT_TRUE(Mgr().Loader().SavePrjAs(a + name)) << LogText();
        frame.SetPrjPath(a + name);
        frame.SetStateFlags(frame.GetStateFlags() | CFrameState::kStateProjectLoaded);

        ASSERT_TRUE(Mgr().Compiler().Compile()) << LogText();
        for (int i = 0; i < p.choices; ++i)
            chooser.Choose(1);
        ASSERT_EQ(Mgr().Link().Transmit(), StepResult::Done) << LogText();
        if (newFirst)
            Mgr().Loader().NewPrj(true);
        Mgr().Workspace().SetPrjDir(b);
        ASSERT_EQ(Mgr().Link().Receive(), StepResult::Done) << LogText();
    }
};

// --- The texts ----------------------------------------------------------------

class ReadBackKeepsTexts : public testing::TestWithParam<SelPanel>, public ReadBackRoad {};

TEST_P(ReadBackKeepsTexts, BlanksComeBackAsTyped)
{
    const SelPanel& p = GetParam();
    // Rows fit the narrowest display (20 columns); the run of 16 takes more
    // than one count byte on every panel that counts its runs.
    struct Row {
        const char* typed;
        const char* back;
    };
    const Row rows[] = {
        {"Druck zu hoch", "Druck zu hoch"},
        {"Ist  Wert", "Ist  Wert"},
        {"A                B", "A                B"},
        // The 043 and 118 families do not store a trailing run.
        {"Ende   ", "Ende"},
    };
    std::vector<std::string> typed;
    for (const Row& r : rows)
        typed.emplace_back(r.typed);
    SendAndReadBack(p, "texte.orv", typed, dirA.Path(), dirB.Path());
    if (HasFatalFailure())
        return;

    const CPrjData& prj = *Mgr().GetPrjData();
    // The flag the start selection set: the panel's font decides it.
    const PanelRow* panel = FindPanel(p.devId);
    ASSERT_NE(panel, nullptr);
    const bool intl = panel->charGroup == CharGroup::Int || panel->charGroup == CharGroup::F706;
    EXPECT_EQ(prj.GetVariant(), intl ? 1 : 0);
    const bool keepsTrailing = panel->family == Family::F706;
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].typed);
        const CPrjNumEntry* text = prj.GetOpTxtList()->FindByNum(static_cast<int32_t>(i + 1));
        ASSERT_NE(text, nullptr);
        ASSERT_NE(text->GetRow(1), nullptr);
        EXPECT_EQ(text->GetRow(1)->GetText(), keepsTrailing ? rows[i].typed : rows[i].back);
    }
    chooser.Forget();
}

// Every panel of the start selection; the 047 with and without its .2
// variant.
INSTANTIATE_TEST_SUITE_P(Panels, ReadBackKeepsTexts,
                         testing::Values(SelPanel{14, 5, 0}, SelPanel{36, 5, 0}, SelPanel{43, 5, 0}, SelPanel{47, 5, 2},
                                         SelPanel{755, 5, 2}, SelPanel{118, 5, 2}, SelPanel{163, 5, 2},
                                         SelPanel{167, 5, 2}, SelPanel{473, 60, 0}, SelPanel{477, 60, 0},
                                         SelPanel{706, 5, 0}),
                         [](const testing::TestParamInfo<SelPanel>& info) {
                             return "p" + std::to_string(info.param.devId);
                         });

// --- The name -------------------------------------------------------------------

// Read back after "Datei > Neu": the panel's name alone names the project.
class ReadBackName : public testing::Test, public ReadBackRoad {};

TEST_F(ReadBackName, ThePanelsNameBecomesAProjectFile)
{
    const struct Case {
        const char* saved;
        SelPanel panel;
        // The panel keeps 12 characters of the name.
        const char* project;
    } cases[] = {
        {"demo043.orv", {43, 5, 0}, "demo043.orv"},
        {"ab.orv", {14, 5, 0}, "ab.orv"},
        // Cut inside the extension.
        {"anlage118.orv", {118, 5, 2}, "anlage118.orv"},
        // Cut before the extension.
        {"foerderband_linie2.orv", {706, 5, 0}, "foerderband_.orv"},
        {"anlage", {706, 5, 0}, "anlage.orv"},
        // A blank among the twelve characters kept: the name comes back whole.
        {"Mein Projekt.orv", {43, 5, 0}, "Mein Projekt.orv"},
        // A character the panel's code page lacks went as its stand-in.
        {"Prüf€.orv", {43, 5, 0}, "Prüf_.orv"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // Each name in folders of its own.
        const std::string a = dirA.File(std::to_string(n) + "/");
        const std::string b = dirB.File(std::to_string(n++) + "/");
        fs::create_directories(a);
        fs::create_directories(b);
        ui.ClearCalls();
        SendAndReadBack(c.panel, c.saved, {"Name"}, a, b, true);
        if (HasFatalFailure())
            return;
        const std::string path = b + c.project;
        EXPECT_EQ(frame.GetPrjPath(), path);
        EXPECT_EQ(Mgr().GetPrjData()->GetPath(), path);
        EXPECT_EQ(MakeFrameTitle(frame.GetPrjPath(), frame.GetStateFlags()).rfind(path + " - ", 0), 0u);
        EXPECT_TRUE(Logged(CheckedFormat(LoadLangString(msg::kProjektWurdeAusDemBediengeraet), ShownPath(path))))
            << LogText();
        // "Speichern" writes the file the open dialog shows.
        EXPECT_TRUE(Mgr().Loader().SavePrj());
        EXPECT_TRUE(fs::is_regular_file(path));
        chooser.Forget();
    }
}

} // namespace
} // namespace orv
