/*
 * Tests the character editor form and the character selection form. A CharFormsWorld loads the
 * fixture font once per panel family and hands the frame those fonts together with a writer that
 * only counts calls. The editor is placed on a code with SetChar and toggled by clicking grid
 * cells. Confirm then stores it into the project's definitions and the font, following the rules
 * of the panel type. The selection form takes its ranges from SetRanges and selects codes by Click
 * and DoubleClick. Its Edit starts the editor through a CDlgRunner, here the recording
 * CharEditRecorder.
 */
#include "model/project/CharDef.h"
#include "model/project/Fon.h"
#include "model/project/PrjData.h"
#include "support/FonFixture.h"
#include "support/FrameFixture.h"
#include "support/ProjectWorld.h"
#include "support/TempDir.h"
#include "workspace/forms/DlgCharEditForm.h"
#include "workspace/forms/DlgCharSelForm.h"
#include "workspace/seams/DlgRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace orv {

namespace {

// Family numbers given to SetChar and to the frame's fonts.
constexpr int kAlt = 1;
constexpr int k706 = 2;

// The start selection's ranges of the three character sets.
constexpr CharRanges kAltRanges{8, 127, 8, 15, 16, 31, 33};
// The tests show the Alt set as 128 cells with codes 8 to 15 definable, 20 ignored by clicks and
// 33 preselected. The 706 and int sets both preselect 16, and the 706 set has 256 cells.
constexpr CharRanges k706Ranges{16, 255, 128, 255, 255, 0, 16};
constexpr CharRanges kIntRanges{8, 255, 8, 15, 255, 0, 16};

// The fixture font as the frame's three panel fonts; its glyphs differ per
// code, so that a wrong code or row shows.
class CharFormsWorld {
public:
    // Builds a project with a character set for the panel type, then loads the fixture font three
    // times. Each CFon is owned by fons while the frame only holds its pointer, and a load result
    // of 1 counts as success.
    explicit CharFormsWorld(uint16_t devType) : world(World(devType).CharSet().Build())
    {
        dir.Write("f.fon", BuildFixtureFon());
        for (int family = 1; family <= 3; ++family) {
            auto& fon = fons.emplace_back(std::make_unique<CFon>(0));
            EXPECT_EQ(fon->Load(dir.File("f.fon")), 1);
            frame.frame.SetFon(family, fon.get());
        }
        // Clears the modified state building left behind, so later counts show only the test's own
        // changes.
        prj().SetModified(false);
    }

    CPrjData& prj() { return *world->prj; }
    CFon& Fon(int family) { return *frame.frame.GetFon(family); }
    // Writes nothing, counts the requests.
    std::function<bool()> Writer()
    {
        // Captures this, so the writer must not outlive the world; returning true reports the
        // write as done.
        return [this] {
            ++fontWrites;
            return true;
        };
    }

    FrameFixture frame;
    TempDir dir;
    std::unique_ptr<ProjectWorld> world;
    std::vector<std::unique_ptr<CFon>> fons;
    int fontWrites = 0;
};

CCharDef::Rows FixtureRows(int code)
{
    CCharDef::Rows rows{};
    // Collects all kRows rows of the fixture glyph for one code.
    for (int row = 0; row < CCharDef::kRows; ++row)
        rows[static_cast<size_t>(row)] = FixtureRow(code, row);
    return rows;
}

CCharDef::Rows Shifted(const CCharDef::Rows& glyph)
{
    CCharDef::Rows rows{};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<uint8_t>(glyph[i] >> 3);
    return rows;
}

// User character 9 of a 043 project, defined as the font draws it.
void DefineCharNine(CharFormsWorld& w)
{
    // In a 043 project code 9 is definition number 1, as in the store cases below.
    w.prj().InsCharDef(std::make_unique<CCharDef>(1, Shifted(FixtureRows(9))));
    w.prj().SetModified(false);
}

// An editor 200 pixels wide on a code of the family's font.
CDlgCharEditForm EditorOn(CharFormsWorld& w, unsigned code, int family)
{
    CDlgCharEditForm form;
    // Width 200 puts the grid's left edge at 50, which the first editor test checks.
    form.SetClientWidth(200);
    form.SetChar(code, family, &w.Fon(family));
    return form;
}

// The client point in the middle of a grid cell of a 200-pixel-wide editor.
int CellX(int column)
{
    // Grid left 50, cells 20 wide, plus 10 to reach the middle; column 2 gives 100.
    return 50 + column * 20 + 10;
}
int CellY(int row)
{
    // Grid top 20, rows 20 high; row 4 gives 110.
    return 20 + row * 20 + 10;
}

} // namespace

TEST(workspace_char_edit_form, GridFollowsClientWidthAndFamilyAndHitsOnlyInsideIt)
{
    CharFormsWorld w(43);
    CDlgCharEditForm form;
    form.SetClientWidth(200);
    EXPECT_EQ(form.GridLeft(), 50);
    form.SetChar(9, kAlt, &w.Fon(kAlt));
    EXPECT_EQ(form.Rows(), 8);

    struct Case {
        const char* name;
        int family;
        unsigned code;
        int x, y;
        std::optional<CDlgCharEditForm::Cell> cell;
    };
    // Cell is {row, column}. Point (95, 79) gives row (79-20)/20 = 2 and column (95-50)/20 = 2.
    // The Alt grid covers x 50 to 149 (5 columns) and y 20 to 179 (8 rows). The 706 grid has 7
    // rows, so y 160 falls below it, and a code above 255 never hits.
    const Case cases[] = {
        {"top left", kAlt, 9, 50, 20, CDlgCharEditForm::Cell{0, 0}},
        {"inside", kAlt, 9, 95, 79, CDlgCharEditForm::Cell{2, 2}},
        {"last pixel", kAlt, 9, 149, 179, CDlgCharEditForm::Cell{7, 4}},
        {"right edge", kAlt, 9, 150, 30, std::nullopt},
        {"bottom edge", kAlt, 9, 60, 180, std::nullopt},
        {"left of grid", kAlt, 9, 49, 30, std::nullopt},
        {"above grid", kAlt, 9, 60, 19, std::nullopt},
        {"706 seventh row", k706, 200, 60, 159, CDlgCharEditForm::Cell{6, 0}},
        {"706 below seventh row", k706, 200, 60, 160, std::nullopt},
        {"code above 255", kAlt, 256, 60, 30, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.SetChar(c.code, c.family, &w.Fon(c.family));
        EXPECT_EQ(form.Rows(), c.family == k706 ? 7 : 8);
        // HitTest and Click agree, and the copy changes only when the click hit a cell.
        EXPECT_EQ(form.HitTest(c.x, c.y), c.cell);
        const CCharDef::Rows before = form.Copy();
        EXPECT_EQ(form.Click(c.x, c.y), c.cell);
        EXPECT_EQ(form.Copy() != before, c.cell.has_value());
    }
}

TEST(workspace_char_edit_form, TogglingChangesOnlyTheCopyAndCancelLeavesEverythingAsItWas)
{
    CharFormsWorld w(43);
    DefineCharNine(w);
    {
        // Scoped, so the form is destroyed at the brace without Confirm.
        CDlgCharEditForm form = EditorOn(w, 9, kAlt);
        EXPECT_EQ(form.Copy(), FixtureRows(9));
        const bool wasLit = form.IsLit(0, 0);
        form.Click(CellX(0), CellY(0));
        EXPECT_NE(form.IsLit(0, 0), wasLit);
        // Column 0 is the top bit of a row, so the click flips 0x80.
        EXPECT_EQ(form.Copy()[0], FixtureRow(9, 0) ^ 0x80);
        // The dialog is closed with Cancel: the form is dropped unconfirmed.
    }
    EXPECT_EQ(w.Fon(kAlt).GetCharInfo(9)->rows[0], FixtureRow(9, 0));
    EXPECT_EQ(w.prj().GetModCount(), 0);
    EXPECT_EQ(w.prj().GetCharDefColl()->FindByCode(1)->GetRows(), Shifted(FixtureRows(9)));
    EXPECT_EQ(w.fontWrites, 0);
    EXPECT_TRUE(w.frame.ui.Calls().empty());
}

TEST(workspace_char_edit_form, OkStoresByThePanelTypesRules)
{
    enum Glyph { Fixture, Empty };
    struct Case {
        const char* name;
        uint16_t devType;
        unsigned code;
        Glyph glyph;
        bool defined;
        CharStoreAction action;
        int number;
    };
    // number is the definition number for the code: 043 code 9 gives 1, 118 code 15 gives 7, 473
    // code 8 gives 0, and 706 uses the code itself. Clearing removes a definition, except on 706,
    // which inserts or keeps an empty one. Type 900 stores nothing.
    const Case cases[] = {
        {"043 new", 43, 9, Fixture, false, CharStoreAction::Insert, 1},
        {"043 update", 43, 9, Fixture, true, CharStoreAction::Update, 1},
        {"043 cleared removes", 43, 9, Empty, true, CharStoreAction::Delete, 1},
        {"043 cleared without one", 43, 9, Empty, false, CharStoreAction::None, 1},
        {"118 new", 118, 15, Fixture, false, CharStoreAction::Insert, 7},
        {"473 update", 473, 8, Fixture, true, CharStoreAction::Update, 0},
        {"473 cleared removes", 473, 8, Empty, true, CharStoreAction::Delete, 0},
        {"706 update", 706, 200, Fixture, true, CharStoreAction::Update, 200},
        {"706 cleared keeps an empty one", 706, 9, Empty, false, CharStoreAction::Insert, 9},
        {"706 cleared updates", 706, 200, Empty, true, CharStoreAction::Update, 200},
        {"no user characters", 900, 9, Fixture, false, CharStoreAction::None, 1},
        {"no user characters, cleared", 900, 9, Empty, true, CharStoreAction::None, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharFormsWorld w(c.devType);
        const int family = c.devType == 706 ? k706 : kAlt;
        CCharDefColl& defs = *w.prj().GetCharDefColl();
        // A 706 project holds a definition for every code from 128 on; it
        // starts out different from the glyph, so that an update changes it.
        if (CCharDef* def = defs.FindByCode(static_cast<uint16_t>(c.number)); def != nullptr && !c.defined)
            w.prj().DelCharDef(def);
        if (c.defined && defs.FindByCode(static_cast<uint16_t>(c.number)) == nullptr)
            w.prj().InsCharDef(
                std::make_unique<CCharDef>(static_cast<uint8_t>(c.number), CCharDef::Rows{1, 1, 1, 1, 1, 1, 1, 1}));
        else if (CCharDef* def = defs.FindByCode(static_cast<uint16_t>(c.number)))
            def->SetRow(0, 0x1F);
        w.prj().SetModified(false);

        // A 706 glyph's eighth row lies below the grid, out of the user's
        // reach: an empty character has it clear in the font already.
        if (c.glyph == Empty && family == k706)
            w.Fon(family).GetCharInfo(c.code)->rows[7] = 0;
        CDlgCharEditForm form = EditorOn(w, c.code, family);
        // Clicks off every lit pixel over the form's rows and 5 columns, leaving an all-zero copy.
        for (int row = 0; c.glyph == Empty && row < form.Rows(); ++row)
            for (int col = 0; col < 5; ++col)
                if (form.IsLit(row, col))
                    form.Click(CellX(col), CellY(row));
        const CCharDef::Rows copy = form.Copy();
        EXPECT_EQ(copy == CCharDef::Rows{}, c.glyph == Empty);

        // Confirm gets the project, the font and the counting writer.
        const CharStoreResult result = form.Confirm(&w.prj(), &w.Fon(family), w.Writer());
        const bool changed = c.action != CharStoreAction::None;
        EXPECT_EQ(result.action, c.action);
        EXPECT_EQ(result.changed, changed);
        EXPECT_EQ(w.prj().GetModCount(), changed ? 1 : 0);
        // A real change raises the project counter once and requests one font write; no change
        // does neither.
        EXPECT_EQ(w.fontWrites, changed ? 1 : 0);
        const CCharDef* def = defs.FindByCode(static_cast<uint16_t>(c.number));
        if (c.action == CharStoreAction::Delete) {
            EXPECT_EQ(def, nullptr);
        } else if (changed) {
            ASSERT_NE(def, nullptr);
            // The stored definition is the edited copy shifted 3 bits right.
            EXPECT_EQ(def->GetRows(), Shifted(copy));
        }
        // The font takes the copy only with the project.
        EXPECT_EQ(w.Fon(family).GetCharInfo(c.code)->rows[0],
                  changed ? copy[0] : FixtureRow(static_cast<int>(c.code), 0));
    }
}

TEST(workspace_char_edit_form, TogglingAPixelTwiceOnADefinedCharacterChangesNothing)
{
    CharFormsWorld w(43);
    DefineCharNine(w);
    CDlgCharEditForm form = EditorOn(w, 9, kAlt);
    form.Click(CellX(3), CellY(4));
    form.Click(CellX(3), CellY(4));
    // The two clicks cancel out, so the copy equals the stored rows: the action is still Update,
    // but changed is false.
    const CharStoreResult result = form.Confirm(&w.prj(), &w.Fon(kAlt), w.Writer());
    EXPECT_EQ(result.action, CharStoreAction::Update);
    EXPECT_FALSE(result.changed);
    EXPECT_EQ(w.prj().GetModCount(), 0);
    EXPECT_EQ(w.fontWrites, 0);
}

TEST(workspace_char_edit_form, NothingIsStoredWithoutAProjectOrAGlyph)
{
    CharFormsWorld w(43);
    CDlgCharEditForm form;
    form.SetChar(9, kAlt, &w.Fon(kAlt));
    // No project: nothing is stored.
    EXPECT_EQ(form.Confirm(nullptr, &w.Fon(kAlt), w.Writer()).action, CharStoreAction::None);
    form.SetChar(9, kAlt, nullptr);
    // A null font leaves the form without a glyph, so Confirm stores nothing even with a project.
    EXPECT_FALSE(form.HasGlyph());
    EXPECT_EQ(form.Confirm(&w.prj(), &w.Fon(kAlt), w.Writer()).action, CharStoreAction::None);
    // A code below the user characters would wrap to another definition.
    EXPECT_EQ(StoreCharDef(&w.prj(), 5, FixtureRows(5)).action, CharStoreAction::None);
    EXPECT_EQ(w.fontWrites, 0);
    EXPECT_EQ(w.prj().GetModCount(), 0);
}

namespace {

// Records the codes the character editor is run on, and the grid it shows.
class CharEditRecorder final : public CDlgRunner {
public:
    explicit CharEditRecorder(CFon& font) : m_font(font) {}
    bool IsAvailable(DlgId) const override { return true; }
    bool Run(DlgId) override { return false; }
    bool RunSearch(int) override { return false; }
    // Builds an editor on the 706 family over the given font and records the code and the rows it
    // shows.
    bool RunCharEdit(uint16_t code) override
    {
        CDlgCharEditForm form;
        form.SetChar(code, k706, &m_font);
        edited.push_back({code, form.Rows()});
        return true;
    }
    struct EditRun {
        uint16_t code;
        int rows;
        // The defaulted equality lets EXPECT_EQ compare whole run lists.
        bool operator==(const EditRun&) const = default;
    };
    std::vector<EditRun> edited;

private:
    CFon& m_font;
};

// A point inside a code's cell.
struct TablePoint {
    int x, y;
};
TablePoint Inside(int code)
{
    const auto cell = CDlgCharSelForm::CellOf(code);
    // 5 pixels in from the cell's top-left corner, clear of the border, which clicks ignore.
    return {cell.left + 5, cell.top + 5};
}

} // namespace

TEST(workspace_char_sel_form, AltTableHasFourRowsOfCellsAndEditStartsDisabled)
{
    CDlgCharSelForm form;
    form.SetRanges(kAltRanges);
    EXPECT_EQ(form.CellCount(), 128);
    EXPECT_EQ(form.TableRows(), 4);
    EXPECT_EQ(CDlgCharSelForm::CellOf(33), (CDlgCharSelForm::CellRect{22, 26, 40, 48}));
    for (int code = 0; code < 128; ++code)
        EXPECT_EQ(form.IsDefinable(code), code >= 8 && code <= 15) << code;
    EXPECT_EQ(form.Selected(), 33);
    EXPECT_FALSE(form.CanEdit());
    // The info line stays empty until a click selects something.
    EXPECT_TRUE(form.Info().empty());
}

TEST(workspace_char_sel_form, OnlyAPointInsideAValidCellSelects)
{
    CDlgCharSelForm form;
    form.SetRanges(kAltRanges);
    const auto a = CDlgCharSelForm::CellOf('A');
    struct Case {
        const char* name;
        int x, y;
        int selected;
    };
    const Case cases[] = {
        {"left border", a.left, a.top + 5, 33},
        {"right border", a.right, a.top + 5, 33},
        {"top border", a.left + 5, a.top, 33},
        {"bottom border", a.left + 5, a.bottom, 33},
        {"between cells", a.right + 1 - 19, a.top + 5, 33},
        {"beside the table", 3 + 32 * 19 + 2, a.top + 5, 33},
        {"below the last valid code", 30, 300, 33},
        {"invalid 5", Inside(5).x, Inside(5).y, 33},
        {"excluded 20", Inside(20).x, Inside(20).y, 33},
        {"inside A", a.left + 1, a.bottom - 1, 'A'},
        {"definable 9", Inside(9).x, Inside(9).y, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetRanges resets the selection to 33, so every case starts from it.
        form.SetRanges(kAltRanges);
        const auto changed = form.Click(c.x, c.y);
        // Click returns a value only when the selection changed, carrying the old and new code.
        EXPECT_EQ(changed.has_value(), c.selected != 33);
        EXPECT_EQ(form.Selected(), c.selected);
        EXPECT_EQ(form.Info().empty(), c.selected == 33);
        // Only the definable code 9 enables editing.
        EXPECT_EQ(form.CanEdit(), c.selected == 9);
        if (changed) {
            EXPECT_EQ(changed->previous, 33);
            EXPECT_EQ(changed->selected, c.selected);
        }
    }
}

TEST(workspace_char_sel_form, InformationLineShowsTheCharacterAndItsCodes)
{
    // Character, decimal and hex: 65 is hex 41.
    EXPECT_EQ(CDlgCharSelForm::InfoLine(65), " A      65 (dez)  41 (hex) ");
    EXPECT_EQ(CDlgCharSelForm::InfoLine(200), std::string(" \xC8     200 (dez)  C8 (hex) "));
    CDlgCharSelForm form;
    form.SetRanges(kAltRanges);
    form.Click(Inside(65).x, Inside(65).y);
    EXPECT_EQ(form.Info(), " A      65 (dez)  41 (hex) ");
}

TEST(workspace_char_sel_form, Table706EditsADefinableCodeOnSevenRows)
{
    TempDir dir;
    dir.Write("f.fon", BuildFixtureFon());
    CFon font(0);
    ASSERT_EQ(font.Load(dir.File("f.fon")), 1);
    CharEditRecorder runner(font);
    CDlgCharSelForm form;
    form.SetRanges(k706Ranges);
    EXPECT_EQ(form.CellCount(), 256);
    // The preselected 16 cannot be edited, so Edit refuses before any click.
    EXPECT_FALSE(form.Edit(runner));
    ASSERT_TRUE(form.Click(Inside(200).x, Inside(200).y));
    EXPECT_TRUE(form.CanEdit());
    EXPECT_TRUE(form.Edit(runner));
    // The editor ran once, on code 200, with the 706 family's 7 rows.
    EXPECT_EQ(runner.edited, (std::vector<CharEditRecorder::EditRun>{{200, 7}}));
}

TEST(workspace_char_sel_form, DoubleClickSelectsAndSendsTheCodeOnce)
{
    CDlgCharSelForm form;
    form.SetRanges(kAltRanges);
    const TablePoint a = Inside('A');
    // The press that starts a double click selects; the second sends.
    form.Click(a.x, a.y);
    EXPECT_EQ(form.DoubleClick(a.x, a.y), std::optional<int>('A'));
    EXPECT_EQ(form.Selected(), 'A');
    // On a code a click ignores nothing is sent, not even the old selection.
    EXPECT_EQ(form.DoubleClick(Inside(20).x, Inside(20).y), std::nullopt);
    EXPECT_EQ(form.Selected(), 'A');
}

TEST(workspace_char_sel_form, SetRangesResetsTheSelectionToThePreselectedCharacter)
{
    struct Case {
        const char* name;
        CharRanges ranges;
        int preselected;
    };
    const Case cases[] = {{"alt", kAltRanges, 33}, {"706", k706Ranges, 16}, {"int", kIntRanges, 16}};
    CDlgCharSelForm form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form.Click(Inside(9).x, Inside(9).y);
        // Applied even after a click on 9: the selection, the previous code and the info line all
        // reset.
        form.SetRanges(c.ranges);
        EXPECT_EQ(form.Selected(), c.preselected);
        EXPECT_EQ(form.Previous(), c.preselected);
        EXPECT_TRUE(form.Info().empty());
    }
}

} // namespace orv
