/*
 * Tests how recipe texts are written as source records: a REC_TEXT head, TEXT rows with @name@
 * fields, and a FORMULAR line carrying one value per variable. Each test builds variables, wraps
 * them in a Recipe fixture, runs WriteRcpTextRecords through SrcWriterRig, and compares the
 * captured text and the rig's leftOut count. The Recipe must live in an inner block because its
 * destructor empties the list; only the output string outlives it.
 */
#include "model/project/PrjVarKinds.h"
#include "model/project/RcpTxt.h"
#include "model/project/TxtRow.h"
#include "model/project/VarValList.h"
#include "source/writer/SrcRecipes.h"
#include "SrcWriterRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace orv;

namespace {

// A recipe text 1 whose rows show the variables, four to a row, with one
// value per variable.
struct Recipe {
    // Rows are filled before the value list, and value i always belongs to vars[i], so values
    // needs at least as many entries as vars.
    explicit Recipe(const std::vector<CPrjVar*>& vars, const std::vector<uint32_t>& values)
    {
        // Adopt takes the unique_ptr, so the list holds the recipe; the cast back gives access to
        // SetRowCount and GetValList.
        auto* rcp = static_cast<CPrjRcpTxt*>(list.Adopt(std::make_unique<CPrjRcpTxt>(1)));
        // Ceiling division by four: 5 variables give (5+3)/4 = 2 rows, and 21 give 6.
        const int rows = (static_cast<int>(vars.size()) + 3) / 4;
        rcp->SetRowCount(rows);
        for (int r = 0; r < rows; ++r) {
            // Each row is numbered from 1 and holds 40 dots, which leaves room for four fields at
            // columns 0, 10, 20 and 30.
            auto row = std::make_unique<CPrjTxtRow>(static_cast<uint8_t>(r + 1), std::string(40, '.'), nullptr);
            // The second bound stops the last row early: with 5 variables, row 2 gets only slot 0.
            for (int s = 0; s < 4 && r * 4 + s < static_cast<int>(vars.size()); ++s)
                row->SetVarSlot(s, vars[static_cast<size_t>(r * 4 + s)], static_cast<uint8_t>(s * 10));
            rcp->SetRow(std::move(row));
        }
        for (size_t i = 0; i < vars.size(); ++i) {
            // Passing the current count appends the pair, so GetAt(i) reaches the pair just added
            // for vars[i].
            rcp->GetValList().InsertPair(vars[i], rcp->GetValList().GetCount());
            rcp->GetValList().GetAt(static_cast<int>(i))->SetValue(values[i]);
        }
    }
    ~Recipe() { list.DeleteAll(); }
    CPrjRcpTxtList list{4, 4};
};

TEST(WriterLayoutTest, FormularValueForms)
{
    SrcWriterRig rig(163);
    CPrjVarBcd bcd("A", 1, 2, 0, 3, 0, 999, 0);
    CPrjVarWord kh("B", 2, 2, 32, 1);
    CPrjVarWord other("C", 3, 2, 32, 7); // unknown form: as KM
    CPrjVarString sstr("D", 4, 2, 42, &rig.pool);
    CPrjVarTimer timer("E", 5, 2, 36, &rig.pool);
    // Every variable gets width 2, so each TEXT field replaces two of the dots.
    for (CPrjVar* v : std::initializer_list<CPrjVar*>{&bcd, &kh, &other, &sstr, &timer})
        v->SetWidth(2);
    std::string out;
    {
        Recipe r({&bcd, &kh, &other, &sstr, &timer}, {12, 0xBEEF, 5, 2, 123});
        out = rig.Write([&](CSrcSink& s) {
            WriteRcpTextRecords(s, &r.list, SrcRowLimit{4, true}, PanelType(163, false));
        });
    }
    // Searching for FORMULAR skips the REC_TEXT and TEXT lines. The expectation shows 12 in
    // decimal, 0xBEEF as $BEEF, 5 as sixteen binary digits, and the timer's 123 as 12.3.
    EXPECT_EQ(out.substr(out.find("FORMULAR")), "FORMULAR   1 ,   12, $BEEF, b0000000000000101,   2,  12.3\r\n");
}

TEST(WriterLayoutTest, FormularAsciiValueEscapedAsInEveryQuotedText)
{
    SrcWriterRig rig(163);
    CPrjVarAscii ascii("A", 1, 2, 34, 8);
    ascii.SetWidth(16);
    std::string out;
    {
        Recipe r({&ascii}, {0});
        // An ASCII variable carries text instead of the numeric 0 given to the fixture; its quote,
        // dollar and at sign must come out as $22, $24 and $40.
        r.list.RcpAt(0)->GetValList().GetAt(0)->SetText("a\"b$c@d");
        out = rig.Write([&](CSrcSink& s) {
            WriteRcpTextRecords(s, &r.list, SrcRowLimit{4, true}, PanelType(163, false));
        });
    }
    EXPECT_EQ(out.substr(out.find("FORMULAR")), "FORMULAR   1 , \"a$22b$24c$40d\"\r\n");
}

TEST(WriterLayoutTest, FormularContinuesPastColumn200)
{
    SrcWriterRig rig(163);
    std::vector<std::unique_ptr<CPrjVarBin>> owned;
    std::vector<CPrjVar*> vars;
    std::vector<uint32_t> values;
    // 21 values are more than one FORMULAR line holds, so the continuation path is exercised.
    for (int i = 0; i < 21; ++i) {
        owned.push_back(std::make_unique<CPrjVarBin>("V" + std::to_string(i), static_cast<int16_t>(i), 2, 2, 4, 0, 0,
                                                     9999, 0, 9999));
        owned.back()->SetWidth(2);
        vars.push_back(owned.back().get());
        values.push_back(static_cast<uint32_t>(i));
    }
    std::string out;
    {
        Recipe r(vars, values);
        out = rig.Write([&](CSrcSink& s) {
            WriteRcpTextRecords(s, &r.list, SrcRowLimit{4, true}, PanelType(163, false));
        });
    }
    // 13 + 19 values of 10 columns pass 200: the 20th starts a new line.
    std::string expected = "FORMULAR   1 ";
    for (int i = 0; i < 19; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, ", %8d", i);
        expected += buf;
    }
    // The continued line begins with value 19 without padding, then 20 in the usual ten columns.
    expected += ", /\r\n19,       20\r\n";
    EXPECT_EQ(out.substr(out.find("FORMULAR")), expected);
}

TEST(WriterLayoutTest, RecipeValuesLeftOutWhereNoFormularIsRead)
{
    SrcWriterRig rig(43);
    CPrjVarBcd bcd("A", 1, 2, 0, 3, 0, 999, 0);
    bcd.SetWidth(2);
    std::string out;
    {
        Recipe r({&bcd}, {7});
        out = rig.Write([&](CSrcSink& s) {
            WriteRcpTextRecords(s, &r.list, SrcRowLimit{4, true}, PanelType(43, false));
        });
    }
    // Panel 43 gets the head and the single TEXT row but no FORMULAR line. The two-wide field at
    // column 0 turns two dots into @A@ and leaves 38.
    EXPECT_EQ(out, "REC_TEXT,    1\r\nTEXT, \"@A@" + std::string(38, '.') + "\"\r\n\r\n");
    // The dropped value 7 is counted once.
    EXPECT_EQ(rig.leftOut, 1);
    // Values that a new pair gets anyway are not lost.
    SrcWriterRig same(43);
    {
        Recipe r({&bcd}, {0});
        same.Write([&](CSrcSink& s) { WriteRcpTextRecords(s, &r.list, SrcRowLimit{4, true}, PanelType(43, false)); });
    }
    EXPECT_EQ(same.leftOut, 0);
}

} // namespace
