/*
 * Checks the menu model: the main menu's popup bar, command lookups by id, the order of all
 * accelerator keys, and Parse on small text resources, both valid and malformed. Parse fills the
 * bar and the extra accelerators. A failed Parse leaves an error naming the line and an empty bar.
 * FindIn searches one entry's subtree, while FindCommand searches the whole model.
 */
#include "workspace/frame/MenuModel.h"

#include <functional>

#include <gtest/gtest.h>

namespace orv {
namespace {

// Flattens one level of entries to their texts, with "-" for each separator, so a whole bar
// compares as one vector.
std::vector<std::string> MenuModelTexts(const std::vector<MenuEntry>& entries)
{
    std::vector<std::string> out;
    for (const MenuEntry& e : entries)
        out.push_back(e.kind == MenuEntry::Kind::Separator ? "-" : e.text);
    return out;
}

TEST(workspace_menu_model, MainMenuHasTheBarAndNestedPopups)
{
    CMenuModel menu = LoadMainMenu();
    // ASSERT so that a failed load stops the test before Bar() is indexed below.
    ASSERT_EQ(menu.Error(), "");
    EXPECT_EQ(MenuModelTexts(menu.Bar()), (std::vector<std::string>{"&Datei", "&Bearbeiten", "&Übertragen", "&Projekt",
                                                                    "&Optionen", "&Ansicht", "&?"}));
    // Index 1 is "&Bearbeiten" in the bar checked above.
    MenuEntry& edit = menu.Bar()[1];
    ASSERT_NE(CMenuModel::FindIn(edit, 33235), nullptr);
    EXPECT_EQ(CMenuModel::FindIn(edit, 33235)->text, "Störung");
    EXPECT_EQ(CMenuModel::FindIn(edit, 33227)->text, "&Bediendruckertexte");
    EXPECT_EQ(CMenuModel::FindIn(edit, 32798)->text, "&Softkeytexte");
    // FindIn looks only below the entry it is given: 32798 lies under the edit popup, so the file
    // popup yields nullptr.
    EXPECT_EQ(CMenuModel::FindIn(menu.Bar()[0], 32798), nullptr);
    EXPECT_EQ(menu.FindCommand(33261)->text, "&Debug");
    EXPECT_EQ(menu.FindCommand(33104), nullptr);
    // The text keeps the shortcut after a tab, as it is shown in the menu.
    EXPECT_EQ(menu.FindCommand(32810)->text, "Ö&ffnen...\tStrg+O");
}

TEST(workspace_menu_model, AcceleratorsAreExactlyTheTable)
{
    const CMenuModel menu = LoadMainMenu();
    std::vector<std::pair<uint32_t, std::string>> keys;
    // std::function lets the lambda call itself, walking depth first so an entry's keys come
    // before those of its children.
    std::function<void(const std::vector<MenuEntry>&)> walk = [&](const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& e : entries) {
            for (const std::string& k : e.keys)
                keys.emplace_back(e.id, k);
            walk(e.children);
        }
    };
    walk(menu.Bar());
    // Accelerators with no menu entry are appended after all those of the bar.
    for (const MenuAccel& a : menu.ExtraAccels())
        for (const std::string& k : a.keys)
            keys.emplace_back(a.id, k);
    const std::vector<std::pair<uint32_t, std::string>> expected = {
        {32809, "Ctrl+N"},        {32810, "Ctrl+O"},    {32812, "Ctrl+S"},    {57607, "Ctrl+P"},  {57643, "Ctrl+Z"},
        {57643, "Alt+Backspace"}, {57635, "Ctrl+X"},    {57635, "Shift+Del"}, {57634, "Ctrl+C"},  {57634, "Ctrl+Ins"},
        {57637, "Ctrl+V"},        {57637, "Shift+Ins"}, {57680, "F6"},        {57681, "Shift+F6"}};
    // Vector equality checks order and count, so a missing, extra or reordered key fails.
    EXPECT_EQ(keys, expected);
}

// The names are the code's; the menu keeps ids, texts and keys as before.
TEST(workspace_menu_model, CommandNamesAreReadPast)
{
    CMenuModel menu;
    ASSERT_TRUE(menu.Parse("popup \"a\"\n  item 5 Open \"b\" Ctrl+O\n  item 6 \"c\"\nend\n"
                           "accel 7 Next F6\ncommand 8 Style\n"))
        << menu.Error();
    ASSERT_EQ(menu.Bar().size(), 1u);
    const std::vector<MenuEntry>& items = menu.Bar()[0].children;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 5u);
    EXPECT_EQ(items[0].text, "b");
    EXPECT_EQ(items[0].keys, std::vector<std::string>{"Ctrl+O"});
    EXPECT_EQ(items[1].text, "c");
    ASSERT_EQ(menu.ExtraAccels().size(), 1u);
    EXPECT_EQ(menu.ExtraAccels()[0].id, 7u);
    EXPECT_EQ(menu.ExtraAccels()[0].keys, std::vector<std::string>{"F6"});
    // A command line gives no menu entry, so FindCommand does not find its id.
    EXPECT_EQ(menu.FindCommand(8), nullptr);
}

TEST(workspace_menu_model, MalformedResourceNamesTheLine)
{
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"item 1 \"a\"", "line 1: item outside a popup"},
        {"popup \"a\"\n  item x \"b\"\nend", "line 2: item needs an id, a quoted text and optional keys"},
        {"popup \"a\"\n  item 5 \"b\\q\"\nend", "line 2: item needs an id, a quoted text and optional keys"},
        {"popup \"a\"\n  item 5 \"b\" Ctrl+A,\nend", "line 2: item needs an id, a quoted text and optional keys"},
        {"popup \"a\"\n", "line 2: popup not ended"},
        {"end", "line 1: end without popup"},
        {"menu \"a\"", "line 1: unknown keyword"},
        {"accel 5", "line 1: accel needs an id and keys"},
        {"accel 5 Next", "line 1: accel needs an id and keys"},
        {"popup \"a\"\n  command 5 Style\nend", "line 2: command inside a popup"},
        {"command 5", "line 1: command needs an id and a name"},
        {"command 5 Style F6", "line 1: command needs an id and a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CMenuModel menu;
        EXPECT_FALSE(menu.Parse(c.text));
        EXPECT_EQ(menu.Error(), c.error);
        // A failed Parse leaves no partial popup behind in the bar.
        EXPECT_TRUE(menu.Bar().empty());
    }
}

} // namespace
} // namespace orv
