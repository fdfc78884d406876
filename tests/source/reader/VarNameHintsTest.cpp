// The reader's name hints against the list's own search: in order, out of
// order, after the list changed behind them, and where they must stand aside.
#include "source/reader/VarNameHints.h"

#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace orv;

namespace {

std::string NameOf(int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "Var%04d", i);
    return name;
}

// Adds the variable and notes where the list placed it, as the reader does.
void Add(CPrjVarList& list, CVarNameHints& hints, const std::string& name)
{
    auto* var = new CPrjVarWord(name, 1, 1, 32, 0);
    const int index = list.Add(var);
    ASSERT_EQ(list.VarAt(index), var);
    hints.Note(list, name, index);
}

void ExpectAsTheList(const CPrjVarList& list, const CVarNameHints& hints, const std::vector<std::string>& names)
{
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(hints.Find(list, name), list.FindByName(name));
    }
}

TEST(VarNameHints, AnswerAsTheListsSearch)
{
    struct Case {
        const char* name;
        std::vector<int> order; // numbers of the variables, in the order added
    };
    std::vector<int> ascending;
    std::vector<int> descending;
    std::vector<int> mixed;
    for (int i = 0; i < 700; ++i) {
        ascending.push_back(i);
        descending.push_back(699 - i);
        mixed.push_back(i * 37 % 700);
    }
    const Case cases[] = {
        {"in order, past the first growth", ascending},
        {"reversed: every place moves on each add", descending},
        {"mixed", mixed},
        {"none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPrjVarList list(16, 4);
        CVarNameHints hints;
        Add(list, hints, "[Z005]");
        for (const int i : c.order)
            Add(list, hints, NameOf(i));
        std::vector<std::string> names{"[Z005]", "[Z006]", "", "Var", "Var07000", "Zeta"};
        for (int i = 0; i < 710; ++i)
            names.push_back(NameOf(i));
        ExpectAsTheList(list, hints, names);
    }
}

// Variables deleted, renamed or added behind the hints' back: a hint that
// no longer holds is not believed.
TEST(VarNameHints, ListChangedBehindThem)
{
    CPrjVarList list(16, 4);
    CVarNameHints hints;
    for (int i = 0; i < 40; ++i)
        Add(list, hints, NameOf(i));
    list.Delete(list.FindByName(NameOf(3)));
    list.Delete(list.FindByName(NameOf(39)));
    ASSERT_TRUE(list.Rename(list.FindByName(NameOf(10)), "Var0003"));
    list.Add(new CPrjVarWord("Var0000a", 1, 1, 32, 0));
    std::vector<std::string> names;
    for (int i = 0; i < 41; ++i)
        names.push_back(NameOf(i));
    names.push_back("Var0000a");
    ExpectAsTheList(list, hints, names);
    EXPECT_EQ(hints.Find(list, "Var0039"), nullptr);
    EXPECT_NE(hints.Find(list, "Var0003"), nullptr);
}

// A list that allows equal names answers with the first of them, and a
// name is taken up to a NUL: the hints leave both to the list.
TEST(VarNameHints, StandAsideWhereTheListDecides)
{
    CPrjVarList list(16, 4);
    CVarNameHints hints;
    list.SetDuplicates(true);
    Add(list, hints, "Motor");
    Add(list, hints, "Motor");
    EXPECT_EQ(hints.Find(list, "Motor"), list.FindByName("Motor"));
    EXPECT_EQ(hints.Find(list, std::string_view("Motor\0X", 7)), list.FindByName("Motor"));
    CPrjVarList unique(16, 4);
    CVarNameHints own;
    Add(unique, own, "Pumpe");
    EXPECT_EQ(own.Find(unique, std::string_view("Pumpe\0X", 7)), unique.FindByName("Pumpe"));
    EXPECT_NE(own.Find(unique, "Pumpe"), nullptr);
}

} // namespace
