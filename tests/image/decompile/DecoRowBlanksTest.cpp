// The bytes of a 043 or 118 family text row read back as the compile wrote
// them: which bytes stand for blanks is the panel's question, not the
// project's variant flag alone, which the start selection sets for every
// panel with the INT or the 706 font.
#include "Deco118Kit.h"

#include "model/project/CharSet.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/TxtRow.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

namespace {

struct BlankRowCase {
    uint16_t devType;
    uint16_t variant;
    std::string row;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const BlankRowCase& c)
{
    return out << c.devType << " variant " << c.variant;
}

// The project's variant flag as the case sets it; the character set takes
// the variant's font, as the start selection sets it.
void SetVariant(DecoWorld& world, const BlankRowCase& c)
{
    world.prj.SetVariant(c.variant);
    world.charSet.SetDevType(c.devType);
}

// Operator text 3's first row.
std::string Row3(const DecoWorld& world)
{
    const CPrjNumEntry* text = world.prj.GetOpTxtList()->FindByNum(3);
    const CPrjTxtRow* row = text ? text->GetRow(1) : nullptr;
    return row ? row->GetText() : "<none>";
}

// The row after the decompile of an image of the case's panel holding it
// as operator text 3's first row.
std::string DecodedRow(const BlankRowCase& c)
{
    if (FindPanel(c.devType)->family == Family::F118) {
        Deco118Fixture f(c.devType);
        SetVariant(f, c);
        Image118Builder b;
        b.AddList(Image118Builder::kOpTexts, {{3, 0, {c.row}}});
        EXPECT_EQ(f.Decompile(b), 0);
        return Row3(f);
    }
    Deco043Fixture f(c.devType);
    SetVariant(f, c);
    Image043Builder b;
    b.AddOpText(3, {c.row});
    EXPECT_EQ(f.Decompile(b), 0);
    return Row3(f);
}

TEST(DecoRowBlanks, ThePanelDecidesWhichBytesAreBlanks)
{
    // Row bytes in octal escapes, which end after three digits: \200 is
    // 0x80, \205 0x85, \217 0x8F.
    const BlankRowCase cases[] = {
        // One byte from 128 up: the first blank of a run is 128.
        {14, 0, "A\200B", "A B"},
        {43, 0, "A\205B", "A      B"},
        {47, 0, "A\205B", "A      B"},
        // The 047's .2 variant counts its runs in bytes 1..7; a byte with
        // the top bit is a character of its INT font.
        {47, 1, "A\003B", "A   B"},
        {47, 1, "A\007\002B", "A         B"},
        {47, 1, "A\205B", "A\205B"},
        // The start selection sets the flag for the panels of the INT font;
        // their rows keep the one-byte runs.
        {118, 0, "A\200B", "A B"},
        {118, 1, "A\200B", "A B"},
        {118, 1, "A\217B", "A                B"},
        {163, 1, "A\201B", "A  B"},
        {167, 1, "Ist\201Wert", "Ist  Wert"},
        // A flag on a panel that has no variant says nothing about its rows.
        {43, 1, "A\205B", "A      B"},
    };
    for (const BlankRowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        EXPECT_EQ(DecodedRow(c), c.text);
    }
}

} // namespace
