/*
 * Checks how integer codes map to names and shapes. CVarFmt maps a type code to a format class and
 * name, and CSollKind maps a kind to a name. CDevModel maps a kind to a model number and display
 * geometry. Cases include codes that share a name, codes outside any range such as -1 and 256, and
 * SetKind with kinds that are not known.
 */
#include <gtest/gtest.h>

#include "model/project/DevModel.h"
#include "model/project/VarFmt.h"

using namespace orv;

namespace {

// One expected row: the type code passed to CVarFmt, with the class and name it must report.
struct FmtCase {
    int typeCode;
    int fmtClass;
    const char* name;
};

// The traps: codes that share a name, odd codes and the ends of the ranges.
constexpr FmtCase kFmtCases[] = {
    {7, 2, "BIN-02"},  {135, 2, "BIN-02"}, {134, 2, "BIN2"},    {2, 2, "BIN-1"},   {9, 2, "BIN-0B"},
    {18, 2, "VBIN-1"}, {25, 2, "VBIN-0B"}, {0, 4, "BCD-1"},     {30, 4, "BCD-02"}, {142, 1, "String"},
    {42, 1, "String"}, {26, 1, "CSTRING"}, {154, 1, "CSTRING"}, {12, 0, "Bit"},    {11, 0, "Misc"},
    {1, 0, "Misc"},    {10, 0, "Misc"},    {33, 6, "Word"},     {34, 5, "Ascii"},  {36, 3, "Timer"},
    {248, 0, "Misc"},  {249, 11, "Misc"},  {255, 11, "Misc"},   {256, 0, "Misc"},  {-1, 0, "Misc"},
};

TEST(FormatNames, TypeCodeGivesClassAndName)
{
    // Class and name are checked separately. The type code is streamed with each check, so a
    // failure names its row.
    for (const FmtCase& c : kFmtCases) {
        CVarFmt fmt(c.typeCode);
        EXPECT_EQ(fmt.GetFmtClass(), c.fmtClass) << c.typeCode;
        EXPECT_EQ(fmt.GetName(), c.name) << c.typeCode;
    }
}

TEST(FormatNames, NoTypeCodeIsCalledIntern)
{
    // The whole span from -1 to 300 is scanned, well past the table's largest code, so "Intern"
    // must never come out as a name.
    for (int code = -1; code <= 300; ++code)
        EXPECT_NE(CVarFmt(code).GetName(), "Intern") << code;
}

TEST(FormatNames, SollKindNamesOneToThreeOthersEmpty)
{
    // Only kinds 1 to 3 have names. Zero, 4 and -1 all give the empty string.
    const std::pair<int, const char*> cases[] = {{1, "Ist"}, {2, "Soll"}, {3, "Soll-P"}, {0, ""}, {4, ""}, {-1, ""}};
    for (const auto& [kind, name] : cases)
        EXPECT_EQ(CSollKind(kind).GetName(), name) << kind;
}

TEST(FormatNames, DevModelLightModelUsesPictureOfKindOne)
{
    // Kind 10 has its own model number, 36, but uses the picture of kind 1 (model 43): all six
    // picture and display fields are equal. Its own text shape of 2 rows by 40 columns is checked
    // separately.
    CDevModel light(10);
    CDevModel kind1(1);
    EXPECT_EQ(light.GetModelNo(), 36);
    EXPECT_EQ(kind1.GetModelNo(), 43);
    const DevGeometry& a = light.GetGeometry();
    const DevGeometry& b = kind1.GetGeometry();
    EXPECT_EQ(a.bmpWidth, b.bmpWidth);
    EXPECT_EQ(a.bmpHeight, b.bmpHeight);
    EXPECT_EQ(a.dispTop, b.dispTop);
    EXPECT_EQ(a.dispLeft, b.dispLeft);
    EXPECT_EQ(a.dispWidth, b.dispWidth);
    EXPECT_EQ(a.dispHeight, b.dispHeight);
    EXPECT_EQ(a.rows, 2);
    EXPECT_EQ(a.cols, 40);
}

TEST(FormatNames, DevModelUnknownKindKeepsModelAndGeometry)
{
    // An unknown kind is stored as given, but the model number and geometry set up for kind 4 stay
    // unchanged.
    for (int bad : {11, -1}) {
        CDevModel model(4); // 706
        model.SetKind(bad);
        EXPECT_EQ(model.GetKind(), bad);
        EXPECT_EQ(model.GetModelNo(), 706);
        EXPECT_EQ(model.GetGeometry().bmpWidth, 800);
        EXPECT_EQ(model.GetGeometry().bmpHeight, 465);
        EXPECT_EQ(model.GetGeometry().last, 20);
    }
}

TEST(FormatNames, DevModelSwitchingKindRewritesGeometry)
{
    // A known kind passed to SetKind replaces the model number and all of the geometry. For
    // example, kind 0 gives model 14 with 20 columns, and kind 9 gives model 167 at 663×596 with 4
    // rows.
    CDevModel model(0);
    EXPECT_EQ(model.GetModelNo(), 14);
    EXPECT_EQ(model.GetGeometry().cols, 20);
    model.SetKind(9);
    EXPECT_EQ(model.GetModelNo(), 167);
    EXPECT_EQ(model.GetGeometry().bmpWidth, 663);
    EXPECT_EQ(model.GetGeometry().bmpHeight, 596);
    EXPECT_EQ(model.GetGeometry().rows, 4);
}

} // namespace
