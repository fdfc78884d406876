/*
 * Tests the sorted variable list, the interface list that keeps insertion order, and the reference
 * index, each checked against plain scans or string comparisons. The fixture holds a text pool and
 * a list. Its helpers create word, numeric and string variables on the heap and hand them to the
 * list. A test deletes a variable itself only when Add refuses it. Names() reads the list back in
 * index order, so each sorting check goes through it. State texts of bit and string variables are
 * counted in the shared pool, which lets the delete tests see their release.
 */
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/TextPool.h"
#include "model/project/VarRefIndex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace orv;

namespace {

// Flag word passed unchanged to every internal variable built here; no test reads it back.
constexpr uint32_t kVarListsFlags = 0x33FB;

struct VarLists : ::testing::Test {
    // Declared before the list, so the list is destroyed first and the pool outlives every
    // variable that keeps texts in it.
    CTextPool pool{16, 8};
    CPrjVarList list{16, 4};

    // Add returns the index of the new variable only when the name was not held yet; with a
    // duplicate it returns the held one's index, so this check fails for duplicates.
    CPrjVar* AddWord(const char* name, int16_t adr = 1)
    {
        auto* var = new CPrjVarWord(name, adr, 1, 32, 0);
        EXPECT_EQ(list.VarAt(list.Add(var)), var);
        return var;
    }
    // The descriptive name set by SetOrigName is what FindIntByStdName and the second pass of
    // SetCurByName search, apart from the list name.
    CPrjIntVar* AddNum(const char* name, const char* origName, uint8_t type = 134)
    {
        auto* var = new CPrjIntVarNum(name, kVarListsFlags, 1, type, 0, 0, 3, 0, 0, 999);
        var->SetOrigName(origName);
        list.Add(var);
        return var;
    }
    CPrjIntVarStr* AddStr(const char* name, uint8_t type = 142)
    {
        // The string variable keeps its state texts in the fixture's pool, so its texts show in
        // pool.GetCount().
        auto* var = new CPrjIntVarStr(name, kVarListsFlags, 2, type, 0, 0, &pool);
        list.Add(var);
        return var;
    }
    // Reads names by index, so the result shows the list's sorted order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetCount(); ++i)
            names.push_back(list.VarAt(i)->GetName());
        return names;
    }
};

// Names starting with '[' go after all others even though '[' (91) is below 'a' (97). The rest
// compare as unsigned bytes: 'A' (65) before 'B' (66) before 'a' (97) before 0x81 (129).
TEST_F(VarLists, BracketedNamesLastThenUnsignedBytes)
{
    for (const char* name : {"[Z100]", "alpha", "\x81x", "Beta", "[Z005]", "Alpha"})
        AddWord(name);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Beta", "alpha", "\x81x", "[Z005]", "[Z100]"}));
}

// The order against the plain string comparison, for names of every length
// up to the limit that differ at each place (inside and across the words
// the comparison passes at once, by a byte from 128 up too) or where one is
// the other's start.
TEST_F(VarLists, CompareAnswersAsTheByteOrder)
{
    // Compare and std::string::compare need only agree in sign, so both are reduced to -1, 0 or 1.
    const auto sign = [](int r) { return (r > 0) - (r < 0); };
    const std::string full = "ABCDEFGHIJKLMNOP";
    for (size_t len = 1; len <= full.size(); ++len) {
        const std::string a = full.substr(0, len);
        // The one-shorter prefix and the one-longer extension cover names where one is the other's
        // start; for len 1 the prefix is the empty string.
        std::vector<std::string> others{full.substr(0, len - 1), full.substr(0, len) + "A"};
        for (size_t at = 0; at < len; ++at)
            for (const char c : {'0', 'Z', '\x81'}) {
                std::string b = a;
                b[at] = c;
                others.push_back(b);
            }
        for (const std::string& b : others) {
            SCOPED_TRACE(a + " ~ " + b);
            EXPECT_EQ(sign(list.Compare(&a, &b)), sign(a.compare(b)));
            // Both argument orders, so an asymmetric Compare cannot pass.
            EXPECT_EQ(sign(list.Compare(&b, &a)), sign(b.compare(a)));
        }
    }
}

// The refused variable is not taken by the list, which is why the test deletes it.
TEST_F(VarLists, DuplicateNameRefusedAndLeftWithCaller)
{
    CPrjVar* first = AddWord("Motor");
    auto* second = new CPrjVarWord("Motor", 2, 1, 32, 0);
    EXPECT_EQ(list.VarAt(list.Add(second)), first);
    EXPECT_EQ(list.GetCount(), 1);
    delete second;
}

// Unlike the sorted list, this list keeps the order of Add and accepts equal names; FindByName
// then answers with the first one held.
TEST_F(VarLists, InterfaceListKeepsInsertionOrderAndEqualNames)
{
    CPrjKomVarList kom(4, 1);
    auto* d1 = new CPrjIntVarByte("Datum", 0, kVarListsFlags, 4, 251, 0, 0, 1);
    auto* zeit = new CPrjIntVarW8("Uhrzeit", 0, kVarListsFlags, 4, 250, 0, 0);
    auto* d2 = new CPrjIntVarByte("Datum", 0, kVarListsFlags, 4, 251, 0, 0, 1);
    for (CPrjVar* var : std::vector<CPrjVar*>{d1, zeit, d2})
        kom.Add(var);
    ASSERT_EQ(kom.GetCount(), 3);
    EXPECT_EQ(kom.VarAt(0), d1);
    EXPECT_EQ(kom.VarAt(2), d2);
    EXPECT_EQ(kom.FindByName("Datum"), d1);
    EXPECT_EQ(kom.FindByName(std::string_view("Datum")), d1);
    EXPECT_EQ(kom.FindByName("Zeit"), nullptr);
    EXPECT_EQ(kom.IndexOf(d2), 2);

    // Renumbering from d1 to 20 gives d2 21 and leaves zeit at 0, though zeit sits between them.
    kom.Renumber(d1, 20);
    EXPECT_EQ(d1->GetAdr(), 20);
    EXPECT_EQ(d2->GetAdr(), 21);
    EXPECT_EQ(zeit->GetAdr(), 0);

    kom.Delete(zeit);
    EXPECT_EQ(kom.GetCount(), 2);
}

TEST_F(VarLists, RenameResortsAndRefusesNameInUse)
{
    AddWord("Beta");
    CPrjVar* zeta = AddWord("Zeta");
    // Zeta moves to index 0 under its new name, so Rename re-sorts rather than renaming in place.
    EXPECT_TRUE(list.Rename(zeta, "Alpha"));
    EXPECT_EQ(list.VarAt(0), zeta);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Beta"}));

    // A name already held is refused, and the variable stays findable under its old name.
    EXPECT_FALSE(list.Rename(zeta, "Beta"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Beta"})) << "still listed under its old name";
    EXPECT_EQ(list.FindByName("Alpha"), zeta);

    // A 30-character name is cut to 25 characters, and the list finds it under the cut name.
    EXPECT_TRUE(list.Rename(zeta, std::string(30, 'Z')));
    EXPECT_EQ(zeta->GetName(), std::string(25, 'Z'));
    EXPECT_EQ(list.FindByName(std::string(25, 'Z')), zeta);

    CPrjVarWord stranger("Fremd", 1, 1, 32, 0);
    // A variable the list does not hold, and a null pointer, are refused without touching the
    // list.
    EXPECT_FALSE(list.Rename(&stranger, "Gamma"));
    EXPECT_FALSE(list.Rename(nullptr, "Gamma"));
    EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(VarLists, DeleteClampsCurrentAndReleasesStateTexts)
{
    auto* bit = new CPrjVarBit("Bit", 1, 1, 12, 0, &pool);
    bit->SetStateTxt(0, "AUS");
    bit->SetStateTxt(1, "EIN");
    list.Add(bit);
    CPrjIntVarStr* str = AddStr("ZB");
    str->SetTxtCount(1);
    str->SetStateTxt(1, "TTY");
    AddWord("Alpha");
    // The bit's two texts and the string's one make three pool entries; the word variable adds
    // none.
    ASSERT_EQ(pool.GetCount(), 3);

    // With current index 2 and one of three deleted, the last index is 1, so Delete clamps the
    // current index to it.
    list.SetCurIdx(2);
    list.Delete(str);
    EXPECT_EQ(list.GetCurIdx(), 1);
    EXPECT_EQ(pool.GetCount(), 2);
    // Deleting the bit releases both of its texts, leaving the pool empty, and the current index
    // clamps to 0 with one variable left.
    list.Delete(bit);
    EXPECT_EQ(pool.GetCount(), 0);
    EXPECT_EQ(list.GetCurIdx(), 0);

    CPrjVarWord stranger("Fremd", 1, 1, 32, 0);
    // Deleting a variable the list does not hold, or null, leaves the count unchanged.
    list.Delete(&stranger);
    list.Delete(nullptr);
    EXPECT_EQ(list.GetCount(), 1);

    // FreeAll also frees a string variable with no texts and resets the current index to 0.
    AddStr("ZC")->SetTxtCount(0);
    list.SetCurIdx(1);
    list.FreeAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurIdx(), 0);
}

TEST_F(VarLists, Lookups)
{
    CPrjVar* motor = AddWord("Motor", 12);
    // SetAttr32 sets the reference that FindByRef and CVarRefIndex search.
    motor->SetAttr32(0xFD04);
    CPrjIntVar* ze = AddNum("ZE", "[PRN_BAUDRATE]");
    CPrjVar* plain = AddWord("[PRN_TIMEOUT]", 13);
    // The clone is added under the new name but carries no descriptive name, so FindIntByStdName
    // does not find it as ZZ.
    auto* cloneOfInt = ze->Clone("ZZ").release();
    list.Add(cloneOfInt);

    EXPECT_EQ(list.FindByName("Motor"), motor);
    // FindByName is case-sensitive and answers null for a null C string.
    EXPECT_EQ(list.FindByName("motor"), nullptr);
    EXPECT_EQ(list.FindByName(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(list.FindIntByStdName("[PRN_BAUDRATE]"), ze);
    EXPECT_EQ(list.FindIntByStdName("[PRN_TIMEOUT]"), nullptr) << "a PLC variable of that name is not internal";
    EXPECT_EQ(list.FindIntByStdName("ZZ"), nullptr) << "a plain clone has no descriptive name";
    EXPECT_EQ(list.FindByAdr(13), plain);
    EXPECT_EQ(list.FindByAdr(-1), ze);
    EXPECT_EQ(list.FindByAdr(14), nullptr);
    EXPECT_EQ(list.FindByRef(0xFD04), motor);
    EXPECT_EQ(list.FindByRef(0xFD05), nullptr);
    // The list holds word variables, and HasExtVar is true. No string internal variable is held,
    // and HasIntStrVar is false.
    EXPECT_TRUE(list.HasExtVar());
    EXPECT_FALSE(list.HasIntStrVar());

    list.SetCurByName("[PRN_TIMEOUT]");
    EXPECT_EQ(list.VarAt(list.GetCurIdx()), plain) << "by name first";
    list.SetCurByName("[PRN_BAUDRATE]");
    EXPECT_EQ(list.VarAt(list.GetCurIdx()), ze) << "then by descriptive name";
    // An unknown name leaves the current index where it was.
    list.SetCurByName("nichts");
    EXPECT_EQ(list.VarAt(list.GetCurIdx()), ze);

    CPrjVarList ints(16, 4);
    EXPECT_FALSE(ints.HasExtVar());
    // Each of the three string type codes counts for HasIntStrVar, and a list holding only an
    // internal variable has no external one.
    for (uint8_t type : {142, 144, 154}) {
        CPrjVarList one(4, 1);
        one.Add(new CPrjIntVarStr("S", kVarListsFlags, 2, type, 0, 0, nullptr));
        EXPECT_TRUE(one.HasIntStrVar()) << int(type);
        EXPECT_FALSE(one.HasExtVar());
    }
}

// The search by name against a scan of the list: every held name, and the
// names around them in the list's order (prefixes, longer names, the other
// side of the bracket split, bytes from 128 up), in both spellings.
TEST_F(VarLists, FindByNameAnswersAsTheScan)
{
    // The names give every boundary a neighbour in sorted order: a prefix pair, a lone '[' among
    // bracketed names, a 0x81 name, and numbers across a digit carry.
    for (const char* name : {"[Z100]", "Alpha", "Alphabet", "B", "\x81x", "[Z005]", "[", "Var0999", "Var1000"})
        AddWord(name);
    // Linear reference search that relies on no ordering.
    const auto scan = [&](std::string_view name) -> CPrjVar* {
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.VarAt(i)->GetName() == name)
                return list.VarAt(i);
        return nullptr;
    };
    // The probes are each held name plus near misses on either side in the list's order: shorter,
    // longer, and one byte higher or lower.
    for (const std::string_view name : {"[Z100]", "Alpha",   "Alphabet", "Alph",   "Alphabets", "B",      "A",     "C",
                                        "\x81x",  "\x81",    "\x81y",    "[Z005]", "[Z00",      "[Z0050", "[",     "]",
                                        "",       "Var0999", "Var1000",  "Var099", "Var1001",   "Z",      "[Z200]"}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(list.FindByName(name), scan(name));
        // The C-string, string_view and FindByNameWithoutNul lookups must all agree with the scan.
        EXPECT_EQ(list.FindByName(std::string(name).c_str()), scan(name));
        EXPECT_EQ(list.FindByNameWithoutNul(name), scan(name));
    }
    EXPECT_NE(list.FindByName("Alpha"), nullptr);
    // A name is taken up to a NUL, as the C string it once was.
    EXPECT_EQ(list.FindByName(std::string_view("Alpha\0bet", 9)), list.FindByName("Alpha"));
    EXPECT_EQ(list.FindByName(std::string_view()), nullptr);
}

// The decompile's index must resolve every reference to the variable the
// list's own scan gives: where two share one, the first in the list, even
// when the later one was added first.
TEST_F(VarLists, RefIndexAnswersAsTheScan)
{
    // Zeta is added first but sorts after Alpha, so the shared reference 0x1000 must resolve to
    // Alpha, the first in list order.
    CPrjVar* zeta = AddWord("Zeta");
    zeta->SetAttr32(0x1000);
    CPrjVar* alpha = AddWord("Alpha");
    alpha->SetAttr32(0x1000);
    CPrjVar* beta = AddWord("Beta");
    beta->SetAttr32(0x0FFF);
    CPrjIntVar* internal = AddNum("[Z005]", "[Z005]");
    // The all-ones reference checks the top of the 32-bit range.
    internal->SetAttr32(0xFFFFFFFF);
    AddWord("Gamma")->SetAttr32(0x0FFF);

    const CVarRefIndex index(&list);
    struct Case {
        uint32_t ref;
        CPrjVar* expected;
    };
    // Besides the hits, misses just above and below a held reference and at zero.
    for (const Case& c : {Case{0x1000, alpha}, Case{0x0FFF, beta}, Case{0xFFFFFFFF, internal}, Case{0, nullptr},
                          Case{0x1001, nullptr}, Case{0x0FFE, nullptr}}) {
        SCOPED_TRACE(c.ref);
        EXPECT_EQ(index.Find(c.ref), c.expected);
        EXPECT_EQ(index.Find(c.ref), list.FindByRef(c.ref));
    }
    // An index built from a null list finds nothing.
    EXPECT_EQ(CVarRefIndex(nullptr).Find(0), nullptr);
}

// A list the size of a full panel memory, its references in the even steps
// an image gives them, every third shared with a later variable and some
// far apart: the index finds what the scan finds, hits and misses alike.
TEST_F(VarLists, RefIndexAnswersAsTheScanOverAFullList)
{
    std::vector<uint32_t> refs;
    for (int i = 0; i < 1200; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "V%04d", i);
        // Example: i=0 gives 0xFFFF0000 and i=97 gives 0xFFFF0061, from the % 97 rule. i=1 gives
        // 0x400+38 = 0x426. Each i with i % 3 == 2 repeats the reference of i-2, so i=2 shares
        // i=0's.
        const uint32_t ref = i % 3 == 2    ? refs[static_cast<size_t>(i - 2)]
                             : i % 97 == 0 ? 0xFFFF0000u + static_cast<uint32_t>(i)
                                           : 0x0400u + 38u * static_cast<uint32_t>(i);
        AddWord(name)->SetAttr32(ref);
        refs.push_back(ref);
    }
    const CVarRefIndex index(&list);
    for (const uint32_t ref : refs) {
        for (const uint32_t probe : {ref, ref + 1, ref - 1}) {
            SCOPED_TRACE(probe);
            // ASSERT stops at the first mismatch, so a wrong index gives one failure instead of
            // thousands of trace lines.
            ASSERT_EQ(index.Find(probe), list.FindByRef(probe));
        }
    }
}

// Each setting goes into the internal variable of its name and type code,
// and only for the values that variable can show.
TEST_F(VarLists, SettingMirrors)
{
    CPrjIntVar* z005 = AddNum("[Z005]", "[Z005]");
    CPrjIntVar* z006 = AddNum("[Z006]", "[Z006]");
    // Type code 135 instead of the default 134; the status mirror leaves this variable at 0.
    CPrjIntVar* z100 = AddNum("[Z100]", "[Z100]", 135);
    CPrjIntVarStr* z027 = AddStr("[Z027]");
    CPrjIntVarStr* z028 = AddStr("[Z028]");
    CPrjIntVarStr* z029 = AddStr("[Z029]");
    CPrjIntVarStr* z030 = AddStr("[Z030]", 154);
    auto* date1 = new CPrjIntVarByte("[Z24]", -1, kVarListsFlags, 1, 251, 0, 0, 0);
    auto* date2 = new CPrjIntVarByte("DatumX", -1, kVarListsFlags, 1, 251, 0, 0, 0);
    list.Add(date1);
    list.Add(date2);

    struct Case {
        const char* what;
        // A pointer to a member function, so every mirror goes through the same loop.
        void (CPrjVarList::*mirror)(int);
        int value;
        const CPrjVar* var;
        int expected;
    };
    // The cases run in order on the same variables, so an out-of-range baud or parity is seen as
    // the earlier value left unchanged.
    const Case cases[] = {
        {"cycle into [Z005]", &CPrjVarList::SetCycleVars, 12, z005, 12},
        {"cycle into [Z006]", &CPrjVarList::SetCycleVars, 12, z006, 12},
        {"status word of type 135", &CPrjVarList::SetPrnStatusVar, 40, z100, 0},
        {"baud 4", &CPrjVarList::SetPrnBaudVar, 4, z027, 4},
        {"baud 5 out of range", &CPrjVarList::SetPrnBaudVar, 5, z027, 4},
        {"baud -1 out of range", &CPrjVarList::SetPrnBaudVar, -1, z027, 4},
        {"parity 2", &CPrjVarList::SetPrnParityVar, 2, z028, 2},
        {"parity 3", &CPrjVarList::SetPrnParityVar, 3, z028, 2},
        {"data bits 1", &CPrjVarList::SetPrnDataBitsVar, 1, z029, 1},
        {"stop bits of type 154", &CPrjVarList::SetPrnStopBitsVar, 1, z030, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (list.*c.mirror)(c.value);
        // Each mirror's effect is read back through GetExtWord1 of the variable named in the case.
        EXPECT_EQ(c.var->GetExtWord1(), c.expected);
    }
    list.SetPrnIfcVar(1); // no "[Z031]": nothing happens

    // Both byte variables with the date type code get the mode, one bracketed name and one not, so
    // the name does not decide.
    list.SetDateModeVars(2);
    EXPECT_EQ(date1->GetExtByte12(), 2);
    EXPECT_EQ(date2->GetExtByte12(), 2);
}

TEST_F(VarLists, MaxWidthsOfAll)
{
    CPrjVar* a = AddWord("A");
    CPrjVar* b = AddWord("B");
    // One call sets the width of every held variable.
    list.SetMaxWidths(12);
    EXPECT_EQ(a->GetMaxWidth(), 12);
    EXPECT_EQ(b->GetMaxWidth(), 12);
}

} // namespace
