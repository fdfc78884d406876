/*
 * Compiles small projects into a binary image for panel type 706, and also for 473 and 477, then
 * checks the image byte by byte at fixed offsets. The Comp706 fixture builds on CompWorld, which
 * supplies the workspace, project, configuration and temporary directory. Each test fills the
 * project through the fixture's helpers and then calls Compile or Image, which write P.BIN and
 * read it back. Pointer-following helpers then walk the image the way the panel would: from a
 * header slot to a list header, to an entry, to its rows. Several tests recompile in a loop and
 * clear the project lists between cases, so each case starts from a known state.
 */
#include "CompWorld.h"

#include "image/compile/Compile.h"
#include "model/project/CharDef.h"
#include "model/project/FrmCfg.h"
#include "model/core/LangStrings.h"
#include "model/project/Mnu.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/PrnTxt.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/TimeVal.h"
#include "model/core/WorkspaceState.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

using namespace orv;

namespace {

// Returns two uppercase hex digits per byte, so expected byte runs can be written as readable
// strings and mismatches show in hex.
std::string Hex(const std::string& bytes)
{
    std::string out;
    // Two digits plus the terminating NUL written by snprintf fit in four chars.
    char buf[4];
    for (unsigned char b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", unsigned{b});
        out += buf;
    }
    return out;
}

// Hex of up to n bytes from offset at; substr shortens the result at the end of the image, so a
// short read fails the comparison.
std::string HexAt(const std::string& image, size_t at, size_t n)
{
    // A start at or past the end yields a marker string instead of letting substr throw, so a
    // wrong pointer fails as a readable mismatch.
    return at < image.size() ? Hex(image.substr(at, n)) : "out of range";
}

// Result of one compile: the job's error code, what CheckError reports, and the file bytes read
// back afterwards.
struct Comp706Compiled {
    uint16_t error = 0;
    int check = 0;
    std::string image;
};

// Fixture for all tests below; the base CompWorld is built for panel 706 with a character set and
// a configuration wired in.
class Comp706 : public ::testing::Test, public CompWorld {
public:
    Comp706() : CompWorld(World(706).CharSet().Frm())
    {
        frm.SetFrmId("FW706ABCDEFG");
        prj.SetPath(dir.File("P.ORV"));
        // The free data memory is the limit the image must stay under; see
        // ImageReachingTheMemoryLimitFails for how a limit equal to the image size fails.
        workspace.MemInfo().freeData = 0x40000;
    }

    // Runs one compile and collects its outcome even when the compile fails, so tests can assert
    // on the error.
    Comp706Compiled Compile()
    {
        Comp706Compiled out;
        {
            // The job lives in its own block and is gone before P.BIN is read below; the return
            // value of CompileImage is ignored because the job carries the error.
            CompileJob job(workspace, dir.File("P.BIN"));
            static_cast<void>(CompileImage(bundle, job));
            out.error = job.error.Code();
            out.check = job.CheckError();
        }
        // Reads whatever P.BIN holds after the job, which may be empty or stale when the compile
        // failed.
        out.image = dir.Read("P.BIN");
        return out;
    }

    // For tests that expect success: a failed compile is reported without aborting, and the bytes
    // are still returned.
    std::string Image()
    {
        const Comp706Compiled c = Compile();
        EXPECT_EQ(c.error, 0);
        return c.image;
    }

    template <class Var>
    Var* Add(Var* var)
    {
        // The project takes ownership through InsVar; a negative result means the insert was
        // refused. The same pointer is returned so the test can keep configuring the variable.
        EXPECT_GE(prj.InsVar(std::unique_ptr<CPrjVar>(var)), 0);
        return var;
    }

    struct VarSlot {
        CPrjVar* var;
        uint8_t col;
    };

    // Puts the listed variables into consecutive slots 0, 1, … with their start columns.
    static CTxtVarSlots Slots(std::initializer_list<VarSlot> vars)
    {
        CTxtVarSlots slots;
        int i = 0;
        for (const VarSlot& v : vars) {
            slots.SetVar(i, v.var);
            slots.SetCol(i++, v.col);
        }
        return slots;
    }

    // Sets row rowNum of a text entry, raising the entry's row count first when it is smaller, so
    // rows can be added in any order; rows skipped this way stay unset.
    template <class Entry>
    Entry* Row(Entry* entry, std::string_view text, std::initializer_list<VarSlot> vars = {}, int rowNum = 1)
    {
        const CTxtVarSlots slots = Slots(vars);
        // Only raises the count: adding row 3 and then row 1 keeps three rows.
        if (entry->GetRowCount() < rowNum)
            entry->SetRowCount(rowNum);
        entry->SetRow(std::make_unique<CPrjTxtRow>(static_cast<uint8_t>(rowNum), text, &slots));
        return entry;
    }

    template <class Entry>
    Entry* PrnRow(Entry* entry, std::string_view text, std::initializer_list<VarSlot> vars = {})
    {
        const CTxtVarSlots slots = Slots(vars);
        entry->SetRowCount(1);
        entry->SetRow(std::make_unique<CPrnTxtLin>(1, text, &slots));
        return entry;
    }

    // The address of entry n of the numbered list whose header pointer is
    // at slot.
    static size_t Entry(const std::string& image, size_t slot, int n)
    {
        // The list header has 18 bytes before its entry table of 4-byte pointers, so entry n sits
        // at header + 18 + 4n; for n = 3 that is header + 30, as read in ListHeadersAndEntries.
        return DWordAt(image, DWordAt(image, slot) + 18 + 4 * static_cast<size_t>(n));
    }
    // Row 1 of that entry.
    static size_t Row1(const std::string& image, size_t slot, int n)
    {
        // An entry holds a pointer per row starting at offset 4, so row r is at entry + 4r and row
        // 1 at entry + 4.
        return DWordAt(image, Entry(image, slot, n) + 4);
    }

    // The data part of the variable record: after the chain dword and the
    // counted name.
    static size_t DataOf(const std::string& image, size_t record) { return record + 5 + ByteAt(image, record + 4); }
};

// --- Header and finish -------------------------------------------------------

TEST_F(Comp706, HeaderByPanelType)
{
    // Sets the zone to UTC so the file time set below is written into the header without a local
    // offset.
    ScopedEnv tz("TZ", "UTC0");
    tzset();
    dir.Write("P.ORV", "source");
    // 2021-03-04 05:06:09, which the header is expected to hold as the digit pairs 21 03 04 05 06
    // 09 at offset 20.
    const auto stamp = std::chrono::sys_days{std::chrono::year{2021} / 3 / 4} + std::chrono::hours{5} +
                       std::chrono::minutes{6} + std::chrono::seconds{9};
    std::filesystem::last_write_time(dir.File("P.ORV"), std::chrono::file_clock::from_sys(stamp));

    struct Case {
        uint16_t type;
        const char* id;
        size_t system; // after the header and the user character block
    } const cases[] = {{473, "OG4730000", 236}, {477, "OG4770000", 236}, {706, "OG7060000", 812}};
    // The system block starts right after the user character block at 170: for 706 that is 170 + 2
    // + 128 × 5 = 812, and for 473 and 477 it is 170 + 2 + 64 = 236.
    for (const Case& c : cases) {
        SetDevType(c.type);
        const Comp706Compiled out = Compile();
        ASSERT_EQ(out.error, 0) << c.type;
        EXPECT_EQ(out.check, 1);
        const std::string& image = out.image;
        // The source name is written with its NUL into the field from 6 on.
        EXPECT_EQ(WordAt(image, 4), 496u);
        EXPECT_EQ(image.substr(6, 6), std::string("P.ORV\0", 6));
        EXPECT_EQ(HexAt(image, 20, 6), "210304050609");
        EXPECT_EQ(image.substr(46, 10), std::string(c.id) + '\0') << c.type;
        // The configuration id "FW706ABCDEFG" is cut to nine characters and a NUL in a 10-byte
        // field.
        EXPECT_EQ(image.substr(64, 10), std::string("FW706ABCD\0", 10));
        EXPECT_EQ(image.substr(74, 10), std::string("Q32r11000\0", 10));
        EXPECT_EQ(WordAt(image, 88), 82u);
        EXPECT_EQ(DWordAt(image, 90), 170u);
        EXPECT_EQ(DWordAt(image, 94), 0u);
        EXPECT_EQ(HexAt(image, 98, 64), std::string(128, '0')); // no lists, no tables
        // The 16 dwords from 98 to 161 are all zero in an empty project, so the next pointer, at
        // 162, is the system block.
        EXPECT_EQ(DWordAt(image, 162), c.system);
        // The empty description behind the 21 bytes of system block and
        // constants, then the pad byte.
        EXPECT_EQ(DWordAt(image, 166), c.system + 21);
        EXPECT_EQ(image.size(), c.system + 22);
        // The leading word holds the length in 2-byte words: 834 bytes for 706 give 417, which is
        // why the image ends on a pad byte.
        EXPECT_EQ(WordAt(image, 0), image.size() / 2);
    }
}

TEST_F(Comp706, NameCutAndNoSourceFile)
{
    // A 56-character name with extension, well over the 12-character name field from 6 to 19.
    prj.SetPath(dir.File(std::string(56, 'N') + ".ORV"));
    const std::string image = Image();
    // The name is cut to its first 12 characters and the field's last two bytes are NUL.
    EXPECT_EQ(image.substr(6, 14), std::string(12, 'N') + std::string(2, '\0'));
    // No P.ORV is written in this test, so the 26 bytes from 20, which hold the file time when
    // there is a source file, stay zero.
    EXPECT_EQ(HexAt(image, 20, 26), std::string(52, '0'));
}

TEST_F(Comp706, CheckWordCoversTheFile)
{
    Add(new CPrjVarWord("W", 5, 1, 33, 1));
    auto* text = Row(new CPrjOpTxt(1), "Hello  world");
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(text));
    // The project gets a word variable, a text row with a run of blanks and a three-character
    // description, so the check word is computed over several sections.
    prj.SetDescr("odd");
    const std::string image = Image();
    ExpectFamily706CheckWord(image);
}

TEST_F(Comp706, SameProjectTwiceGivesTheSameBytes)
{
    Add(new CPrjVarWord("W", 5, 1, 33, 1));
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(Row(new CPrjOpTxt(1), "Hello  world")));
    // Compiling the unchanged project twice must give identical bytes, so nothing in the image
    // depends on when or in what order it was built.
    EXPECT_EQ(Image(), Image());
}

// --- User characters -----------------------------------------------------------

TEST_F(Comp706, Packing706ByPixel)
{
    // Each row of the table takes one pixel of a 5 × 7 cell, row and column, to the byte and bit
    // it must land on in the cell's 5-byte record. For example, pixel (0,0) goes to byte 1, bit 1.
    struct Pixel {
        int row, col, byte, bit;
    } const table[] = {
        {0, 0, 1, 1}, {0, 1, 1, 0}, {0, 2, 0, 7}, {0, 3, 0, 6}, {0, 4, 0, 5}, {1, 0, 0, 4}, {1, 1, 0, 3},
        {1, 2, 0, 2}, {1, 3, 0, 1}, {1, 4, 0, 0}, {2, 0, 2, 3}, {2, 1, 2, 2}, {2, 2, 2, 1}, {2, 3, 2, 0},
        {2, 4, 1, 7}, {3, 0, 1, 6}, {3, 1, 1, 5}, {3, 2, 1, 4}, {3, 3, 1, 3}, {3, 4, 1, 2}, {4, 0, 3, 5},
        {4, 1, 3, 4}, {4, 2, 3, 3}, {4, 3, 3, 2}, {4, 4, 3, 1}, {5, 0, 3, 0}, {5, 1, 2, 7}, {5, 2, 2, 6},
        {5, 3, 2, 5}, {5, 4, 2, 4}, {6, 0, 4, 7}, {6, 1, 4, 6}, {6, 2, 4, 5}, {6, 3, 4, 4}, {6, 4, 4, 3},
    };
    // One pixel per pass; the set of character definitions is emptied first so only code 200 is
    // defined.
    for (const Pixel& p : table) {
        prj.GetCharDefColl()->FreeAll();
        CCharDef::Rows rows{};
        // Column 0 is bit 4 of a row byte and column 4 is bit 0, so 0x10 >> col selects one of the
        // five pixel columns.
        rows[static_cast<size_t>(p.row)] = static_cast<uint8_t>(0x10u >> p.col);
        prj.InsCharDef(std::make_unique<CCharDef>(200, rows));
        const std::string image = Image();
        std::string expect(5, '\0');
        // The 706 table starts at code 128 with 5 bytes per code, so code 200 is 72 records in.
        expect[static_cast<size_t>(p.byte)] = static_cast<char>(1u << p.bit);
        // Code 200 in the table behind the empty counted name at 170.
        EXPECT_EQ(HexAt(image, 172 + 5 * 72, 5), Hex(expect)) << p.row << "," << p.col;
    }
}

TEST_F(Comp706, UserCharacterBlocks)
{
    // 706: row 8 and the pixel bits 5..7 have no place; codes below 128 are
    // not written.
    prj.InsCharDef(std::make_unique<CCharDef>(128, CCharDef::Rows{0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xFF}));
    // Code 255 with all five pixels of row 0 set; by the pixel table these go to byte 1 bits 1 and
    // 0 and byte 0 bits 7 to 5, giving E0 03 00 00 00.
    prj.InsCharDef(std::make_unique<CCharDef>(255, CCharDef::Rows{0x1F, 0, 0, 0, 0, 0, 0, 0}));
    // Code 3 lies below 128 and has no record in the 706 table.
    prj.InsCharDef(std::make_unique<CCharDef>(3, CCharDef::Rows{1, 2, 3, 4, 5, 6, 7, 8}));
    std::string image = Image();
    EXPECT_EQ(HexAt(image, 170, 2), "0100");
    EXPECT_EQ(HexAt(image, 172, 5), "0000000000");
    // Code 255 is record 127, at 172 + 5 × 127.
    EXPECT_EQ(HexAt(image, 172 + 5 * 127, 5), "E003000000");
    // Codes 129 to 254 are undefined and are written as zero records.
    EXPECT_EQ(image.substr(172 + 5, 5 * 126), std::string(5 * 126, '\0'));

    // 473: eight codes of eight rows.
    prj.GetCharDefColl()->FreeAll();
    prj.InsCharDef(std::make_unique<CCharDef>(3, CCharDef::Rows{1, 2, 3, 4, 5, 6, 7, 8}));
    // Recompiles the same project for 473, where the table holds codes 0 to 7 with eight raw row
    // bytes each.
    SetDevType(473);
    image = Image();
    // Two header bytes, then codes 0 to 2 as 24 zero bytes, then code 3's rows unchanged, then
    // codes 4 to 7 as 32 zero bytes.
    EXPECT_EQ(HexAt(image, 170, 2 + 64), "0100" + std::string(48, '0') + "0102030405060708" + std::string(64, '0'));
    // Code 9 has no place in the 473 table, so the compile stops as incomplete.
    prj.InsCharDef(std::make_unique<CCharDef>(9, CCharDef::Rows{}));
    EXPECT_EQ(Compile().error, CompileJob::kErrIncomplete);
}

// --- Rows ------------------------------------------------------------------------

TEST_F(Comp706, RowsPackBlanksByPanelType)
{
    // A row is written as the byte count n of its packed text, the field count m, the fields, the
    // packed text and a 0. Inside the text a run of blanks becomes a single byte holding its
    // length.
    struct Case {
        uint16_t type;
        std::string text;
        const char* bytes; // n, m, (fields), text, 0
    } const cases[] = {
        {706, "A  B",
         "0300"
         "410242"
         "00"},
        {706, std::string(16, ' ') + "X",
         "0300"
         "0F0158"
         "00"},
        {473, "A" + std::string(9, ' ') + "B",
         "0400"
         "41070242"
         "00"},
        {477, std::string(8, ' '),
         "0200"
         "0701"
         "00"},
        {706,
         "A\x05"
         "B",
         "0200"
         "4142"
         "00"}, // a filtered character is dropped
        {706, "",
         "0000"
         "00"},
    };
    // Each case holds a single operator text 0 on its own panel type, so row 1 of entry 0 is
    // always the row under test.
    for (const Case& c : cases) {
        SetDevType(c.type);
        // Clears the operator list so each case has exactly one entry.
        prj.GetOpTxtList()->FreeAllEntries();
        prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(Row(new CPrjOpTxt(0), c.text)));
        const std::string image = Image();
        const std::string expect = c.bytes;
        // Compares just the expected length of row bytes; the later cases show runs split at 15
        // blanks on 706 (16 blanks give 0F 01) and at 7 on 473 and 477 (9 give 07 02, 8 give 07
        // 01).
        EXPECT_EQ(HexAt(image, Row1(image, 98, 0), expect.size() / 2), expect) << c.type << " '" << c.text << "'";
    }
}

TEST_F(Comp706, RowsCarryFieldsAndAreCut)
{
    // Width 3 matches the three '#' characters the field covers at column 2.
    CPrjVar* var = Add(new CPrjVarWord("F", 5, 1, 33, 0));
    var->SetWidth(3);
    // The field sits between two runs of two blanks.
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(Row(new CPrjOpTxt(0), "  ###  Z", {{var, 2}})));
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(Row(new CPrjOpTxt(1), std::string(45, 'X'))));
    auto* prn = PrnRow(new COpPrnTxt(0),
                       "A  B\x05"
                       "##",
                       {{var, 5}});
    prj.InsOpPrnTxt(std::unique_ptr<COpPrnTxt>(prn));
    prj.InsOpPrnTxt(std::unique_ptr<COpPrnTxt>(PrnRow(new COpPrnTxt(1), std::string(140, 'Y'))));
    const std::string image = Image();
    // A field in a row is written as the 4-byte address of its variable's data part and the 2-byte
    // column, so the expected bytes are built from that address.
    const size_t data = DataOf(image, DWordAt(image, 94));
    char field[16];
    // The address as eight hex digits, followed by column 2 as a word.
    std::snprintf(field, sizeof field, "%08zX0002", data);
    // A field between blanks starts a new count.
    EXPECT_EQ(HexAt(image, Row1(image, 98, 0), 12), "0301" + std::string(field) + "02025A00");
    // A 45-character operator row is cut to 39 characters.
    const size_t cut = Row1(image, 98, 1);
    // The count byte is 39 and the text is followed by its terminating 0.
    EXPECT_EQ(ByteAt(image, cut), 39u);
    EXPECT_EQ(image.substr(cut + 2, 40), std::string(39, 'X') + '\0');
    // Printer rows keep blanks and control codes as they are.
    std::snprintf(field, sizeof field, "%08zX0005", data);
    // The printer line keeps both blanks (20 20) and the 05 control byte, with n = 5; the '##' at
    // column 5 is replaced by the field.
    EXPECT_EQ(HexAt(image, Row1(image, 134, 0), 14), "0501" + std::string(field) + "4120204205" + "00");
    const size_t longPrn = Row1(image, 134, 1);
    // A 140-character printer line is cut to 131 characters.
    EXPECT_EQ(ByteAt(image, longPrn), 131u);
    EXPECT_EQ(image.substr(longPrn + 2, 132), std::string(131, 'Y') + '\0');
}

// --- Variables -------------------------------------------------------------------

struct Comp706VarCase {
    // Label printed when a case fails.
    const char* what;
    // Builds the variable under test; the text pool argument is not used by any case below.
    std::function<CPrjVar*(CTextPool*)> make;
    // Hex of the record's data part, starting at the width byte.
    const char* bytes; // the data part from the width byte on
};

TEST_F(Comp706, VariableRecordsByTypeCode)
{
    // In the expected bytes, kind 1, 2, 3 are written as 00, 01, 02, and the type code is a word
    // (16 as 0010, 28 as 001C). For BIN 2 the display span 1000 over the PLC span 4000 reduces to
    // 1/4, and the offset is 100 × 4 − 0 × 1 = 400 (0x190). VBIN 18 gives −500 × 4 − (−1000) × 1 =
    // −1000 (…FC18). Signed limits have their top bit flipped: −500 becomes 7FFFFE0C.
    const Comp706VarCase cases[] = {
        {"BCD 0", [](CTextPool*) { return new CPrjVarBcd("V", 7, 1, 0, 3, 12, 987, 1); },
         "05"
         "00"
         "0000"
         "00000000"
         "00000007"
         "03"
         "00"
         "0000000C"
         "000003DB"},
        {"BCD 16 kind 3", [](CTextPool*) { return new CPrjVarBcd("V", 9, 3, 16, 6, 100, 123456, 1); },
         "05"
         "02"
         "0010"
         "00000000"
         "00000009"
         "06"
         "00"
         "00000064"
         "0001E240"},
        {"BCD 28 kind 2, address 260", [](CTextPool*) { return new CPrjVarBcd("V", 260, 2, 28, 4, 0, 9999, 0); },
         "05"
         "01"
         "001C"
         "00000000"
         "00000004"
         "04"
         "00"
         "00000000"
         "0000270F"},
        {"BCD 30", [](CTextPool*) { return new CPrjVarBcd("V", 9, 1, 30, 2, 1, 99, 0); },
         "05"
         "00"
         "001E"
         "00000000"
         "00000009"
         "02"
         "00"
         "00000001"
         "00000063"},
        {"BIN 2", [](CTextPool*) { return new CPrjVarBin("V", 4, 1, 2, 4, 1, 100, 1100, 0, 4000); },
         "05"
         "00"
         "0002"
         "00000000"
         "00000004"
         "04"
         "01"
         "00000064"
         "0000044C"
         "0001"
         "0004"
         "000000000190"},
        {"BIN 3, zero PLC span", [](CTextPool*) { return new CPrjVarBin("V", 4, 1, 3, 4, 0, 0, 100, 50, 50); },
         "05"
         "00"
         "0003"
         "00000000"
         "00000004"
         "04"
         "00"
         "00000000"
         "00000064"
         "0001"
         "0000"
         "FFFFFFFFFFCE"},
        {"VBIN 18", [](CTextPool*) { return new CPrjVarVbin("V", 4, 1, 18, 4, 0, -500, 500, -1000, 3000); },
         "05"
         "00"
         "0012"
         "00000000"
         "00000004"
         "04"
         "00"
         "7FFFFE0C"
         "800001F4"
         "0001"
         "0004"
         "FFFFFFFFFC18"},
        {"BIN 6", [](CTextPool*) { return new CPrjVarBin("V", 4, 1, 6, 8, 2, 5, 99999, 0, 0); },
         "05"
         "00"
         "0006"
         "00000000"
         "00000004"
         "08"
         "02"
         "00000005"
         "0001869F"},
        {"VBIN 22", [](CTextPool*) { return new CPrjVarVbin("V", 4, 1, 22, 6, 0, -7, 7, 0, 0); },
         "05"
         "00"
         "0016"
         "00000000"
         "00000004"
         "06"
         "00"
         "7FFFFFF9"
         "80000007"},
        {"KM 33", [](CTextPool*) { return new CPrjVarWord("V", 4, 1, 33, 0); },
         "05"
         "00"
         "0021"
         "00000000"
         "00000004"
         "0000"},
        {"KH 33", [](CTextPool*) { return new CPrjVarWord("V", 4, 1, 33, 1); },
         "05"
         "00"
         "0021"
         "00000000"
         "00000004"
         "0001"},
        {"KY 33", [](CTextPool*) { return new CPrjVarWord("V", 4, 1, 33, 2); },
         "05"
         "00"
         "0021"
         "00000000"
         "00000004"
         "0002"},
        {"KM 32", [](CTextPool*) { return new CPrjVarWord("V", 4, 1, 32, 0); },
         "05"
         "00"
         "0020"
         "00000000"
         "00000004"},
        {"ASCII 34", [](CTextPool*) { return new CPrjVarAscii("V", 4, 1, 34, 3); },
         "05"
         "00"
         "0022"
         "00000000"
         "00000004"},
        {"number 134", [](CTextPool*) { return new CPrjIntVarNum("V", 0, 1, 134, 0x40010, 10, 3, 1, 1, 99); },
         "05"
         "00"
         "0086"
         "00040010"
         "0000000A"
         "03"
         "01"
         "00000001"
         "00000063"},
        {"number 135 kind 2", [](CTextPool*) { return new CPrjIntVarNum("V", 0, 2, 135, 5, 6, 2, 0, -1, 7); },
         "05"
         "01"
         "0087"
         "00000005"
         "00000006"
         "02"
         "00"
         "FFFFFFFF"
         "00000007"},
        {"choice 142 without its text", [](CTextPool*) { return new CPrjIntVarStr("V", 0, 1, 142, 1, 2, nullptr); },
         "05"
         "00"
         "008E"
         "00000001"
         "00000002"
         "0000"
         "00000000"},
        {"time 250", [](CTextPool*) { return new CPrjIntVarW8("V", 0, 0, 1, 250, 3, 4); },
         "05"
         "00"
         "00FA"
         "00000003"
         "00000004"},
        {"sequence 249", [](CTextPool*) { return new CPrjIntVarHex("V", 0, 1, 249, 1, 2, "41004200"); },
         "05"
         "00"
         "00F9"
         "00000001"
         "00000002"
         "4142"
         "00"
         "04"
         "41004200"},
        {"date 251", [](CTextPool*) { return new CPrjIntVarByte("V", 0, 0, 1, 251, 0, 0, 2); },
         "05"
         "00"
         "00FB"
         "00000000"
         "00000000"
         "0002"},
        {"date 251, other mode", [](CTextPool*) { return new CPrjIntVarByte("V", 0, 0, 1, 251, 0, 0, 7); },
         "05"
         "00"
         "00FB"
         "00000000"
         "00000000"
         "0000"},
        {"255", [](CTextPool*) { return new CPrjIntVarByte("V", 0, 0, 1, 255, 3, 4, 7); },
         "05"
         "00"
         "00FF"
         "00000003"
         "00000004"
         "0007"},
    };
    // Each case compiles a project with one variable, so its record is the only link in the
    // variable chain.
    for (const Comp706VarCase& c : cases) {
        prj.GetVarList()->FreeAll();
        CPrjVar* var = Add(c.make(prj.GetTextPool()));
        // Each case is given width 5, which shows up as the leading 05 of every expected data
        // part.
        var->SetWidth(5);
        const std::string image = Image();
        const size_t at = DWordAt(image, 94);
        ASSERT_GE(at, 812u) << c.what;
        EXPECT_EQ(DWordAt(image, at), 0u) << c.what;
        // The counted name holds the name length plus 1, raised to an odd value: "V" gives 3,
        // padded with zeros. With the 4-byte chain dword in front, the data part starts 8 bytes
        // into the record.
        EXPECT_EQ(HexAt(image, at + 4, 4), "03560000") << c.what; // the counted name
        const std::string expect = c.bytes;
        EXPECT_EQ(HexAt(image, at + 8, expect.size() / 2), expect) << c.what;
        // After the compile the variable reports the address of its data part, which is how the
        // later tests find their records.
        EXPECT_EQ(var->GetAttr32(), at + 8) << c.what;
    }
}

TEST_F(Comp706, StateTextsPointAtPackedSharedTexts)
{
    // A bit variable with two state texts; the second has a run of three blanks to show that state
    // texts are packed like rows.
    auto* bit = Add(new CPrjVarBit("Bit", 5, 1, 12, 3, prj.GetTextPool()));
    bit->SetStateTxt(0, "AUS");
    // Packed as count 3, then E, the run length 03, N, and a 0.
    bit->SetStateTxt(1, "E   N");
    auto* str = Add(new CPrjVarString("Str", 6, 1, 14, prj.GetTextPool()));
    str->SetTxtCount(1);
    str->SetStateTxt(0, "A");
    str->SetStateTxt(1, "B");
    auto* timer = Add(new CPrjVarTimer("Tim", 7, 1, 36, prj.GetTextPool()));
    for (int i = 0; i < 4; ++i)
        timer->SetStateTxt(i, "A");
    const std::string image = Image();

    // Follows a text pointer and returns the count byte, the packed bytes and the terminating 0 in
    // hex.
    const auto textAt = [&](size_t pointer) {
        return HexAt(image, DWordAt(image, pointer), 1 + ByteAt(image, DWordAt(image, pointer)) + 1);
    };
    const size_t bitData = bit->GetAttr32();
    // The state text pointers start at data + 14, one dword per state.
    EXPECT_EQ(HexAt(image, bitData + 12, 2), "0008");
    EXPECT_EQ(textAt(bitData + 14), "0341555300");
    // The blank run inside "E   N" is packed to 03 like a row.
    EXPECT_EQ(textAt(bitData + 18), "0345034E00");
    const size_t strData = str->GetAttr32();
    EXPECT_EQ(HexAt(image, strData + 12, 2), "0001");
    EXPECT_EQ(textAt(strData + 14), "014100");
    EXPECT_EQ(textAt(strData + 18), "014200");
    const size_t timData = timer->GetAttr32();
    // Each of the four "A" texts of the timer points at the same bytes as the string variable's
    // "A", so equal texts are written once and shared.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(DWordAt(image, timData + 12 + 4 * i), DWordAt(image, strData + 14));

    // A missing state text of an ordinary variable stops the compile.
    bit->SetStateTxt(1, nullptr);
    EXPECT_EQ(Compile().error, CompileJob::kErrIncomplete);
}

// Internal variables come first whether they sit in the variable list or in the firmware list, and
// the ordinary "AB" comes last.
TEST_F(Comp706, InternalVariablesOfBothListsComeFirstWithCountedNames)
{
    Add(new CPrjVarWord("AB", 4, 1, 33, 0));
    Add(new CPrjIntVarNum("[Z005]", 0, 1, 134, 0, 10, 3, 0, 1, 99));
    ASSERT_GE(prj.InsFwVar(std::make_unique<CPrjIntVarByte>("ABC", 0, 0, 1, 251, 0, 0, 1)), 0);
    const std::string image = Image();
    // Each record's first dword links to the next record; the last one holds 0.
    const size_t first = DWordAt(image, 94);
    const size_t second = DWordAt(image, first);
    const size_t third = DWordAt(image, second);
    EXPECT_EQ(DWordAt(image, third), 0u);
    EXPECT_EQ(HexAt(image, first + 4, 8), "075B5A3030355D00"); // "[Z005]" + 1 is odd already
    EXPECT_EQ(HexAt(image, second + 4, 6), "054142430000");    // 3 + 1 raised to 5
    EXPECT_EQ(HexAt(image, third + 4, 4), "03414200");
    // In the data part, the type code word follows the width and kind bytes; 33 is the word form
    // of "AB".
    EXPECT_EQ(WordAt(image, DataOf(image, third) + 2), 33u);
    // All three records are counted, including the one from the firmware list.
    EXPECT_EQ(workspace.MemInfo().counts.vars, 3);
}

TEST_F(Comp706, SpansThePanelCannotScaleStopTheCompile)
{
    // Each case has a span the panel cannot turn into a 16-bit ratio and a 48-bit offset, and the
    // compile must fail and log the variable's name.
    struct Case {
        const char* what;
        std::function<CPrjVar*()> make;
    } const cases[] = {
        {"zero display span", [] { return new CPrjVarBin("Zero", 4, 1, 2, 4, 0, 100, 100, 0, 10); }},
        {"zero signed span", [] { return new CPrjVarVbin("Zero", 4, 1, 18, 4, 0, -5, -5, 0, 10); }},
        {"reduced term over a word", [] { return new CPrjVarBin("Zero", 4, 1, 2, 4, 0, 0, 70000, 0, 3); }},
        // 4000000000 x 65534 needs more than the 48 signed bits of the offset.
        {"offset beyond 48 bits",
         [] {
             return new CPrjVarBin("Zero", 4, 1, 2, 10, 0, static_cast<int32_t>(4000000000u),
                                   static_cast<int32_t>(4000065535u), 0, 65534);
         }},
    };
    // The compile is incomplete and the log names "Zero".
    for (const Case& c : cases) {
        prj.GetVarList()->FreeAll();
        // Recorded calls are cleared so the log check sees only this case's compile.
        ui.ClearCalls();
        Add(c.make());
        EXPECT_EQ(Compile().error, CompileJob::kErrIncomplete) << c.what;
        const std::vector<std::string> log = LogLines();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.find("Zero") != std::string::npos;
        })) << c.what;
    }
}

// --- Blocks and memory ------------------------------------------------------------

// Word variables need 26 bytes but keep room for name length + 33: with ten
// longer names in front, the record that would end 4 bytes short of the
// margin before 65536 still moves to the boundary.
TEST_F(Comp706, VariableRecordsKeepTheirTypesRoomBeforeABlockBoundary)
{
    // Ten records with 7-character names come first, and thus the records behind them are shifted
    // just far enough.
    for (int i = 0; i < 10; ++i)
        Add(new CPrjVarWord("A00000" + std::to_string(i), 1, 1, 33, 0));
    // 2600 word variables named V0000 to V2599, enough to cross the first 64 KiB boundary.
    for (int i = 0; i < 2600; ++i) {
        char name[16]; // room for any int; -Og does not track the range of i
        std::snprintf(name, sizeof name, "V%04d", i);
        Add(new CPrjVarWord(name, 1, 1, 33, 0));
    }
    const std::string image = Image();
    size_t last = 0;
    size_t gap = 0; // where the record at the boundary would have started
    for (size_t at = DWordAt(image, 94); at != 0; at = DWordAt(image, at)) {
        // A count byte of 7 means a five-character name (reserve 5 + 33 = 38); the leading
        // A000000… names have count 9 (7 + 33 = 40).
        const size_t reserve = ByteAt(image, at + 4) == 7 ? 5 + 33 : 7 + 33;
        // Each record start plus its reserve plus a 64-byte margin must stay in the same 64 KiB
        // block as the start.
        EXPECT_EQ(at / 65536, (at + reserve + 64) / 65536) << at;
        if (at == 65536)
            gap = last + 26;
        last = at;
    }
    // 65442 + 26 + 64 = 65532 would still have fit, but 65442 + 38 + 64 = 65544 crosses, so the
    // next record starts at 65536 and 94 zero bytes fill the gap.
    ASSERT_EQ(gap, 65442u);
    EXPECT_EQ(image.substr(gap, 65536 - gap), std::string(65536 - gap, '\0'));
}

// Entries and rows (over the first 64 KiB boundary), menus and their nodes
// (over the second) that would reach the margin before a boundary start at
// it, and a menu's start node stays directly behind the menu record.
TEST_F(Comp706, RecordsStartAtTheBlockBoundaryRatherThanReachIt)
{
    // 700 operator texts with rows of 39, 32, 33 and 34 characters and 200 menus with two nodes
    // each together pass 128 KiB.
    CPrjOpTxt* t0 = nullptr;
    for (int n = 0; n < 700; ++n) {
        auto* text = Row(new CPrjOpTxt(n), std::string(39, static_cast<char>('A' + n % 26)));
        // Rows 2 to 4 are added behind row 1.
        for (int r = 2; r <= 4; ++r)
            Row(text, std::string(30 + r, 'x'), {}, r);
        prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(text));
        // Keeps the first text so every menu node can refer to it.
        t0 = t0 ? t0 : text;
    }
    for (int m = 1; m <= 200; ++m) {
        auto* menu = new CPrjMnu(static_cast<uint8_t>(m), "M" + std::to_string(m), 0x30FF);
        menu->InsNode(new CPrjMnuNode(1, 0, 2, 0, 0, t0, 1));
        menu->InsNode(new CPrjMnuNode(2, 1, 0, 0, 0, t0, 0));
        prj.InsMnu(std::unique_ptr<CPrjMnu>(menu));
    }
    const std::string image = Image();
    ASSERT_GT(image.size(), 131072u);

    std::vector<std::pair<size_t, size_t>> records; // address, size
    for (int n = 0; n < 700; ++n) {
        const size_t entry = Entry(image, 98, n);
        // An entry is a 4-byte head and four row pointers, 20 bytes.
        records.emplace_back(entry, 4 + 4 * 4);
        for (size_t r = 1; r <= 4; ++r) {
            const size_t row = DWordAt(image, entry + 4 * r);
            // A row takes two count bytes, its packed text and the terminating 0.
            records.emplace_back(row, 2 + ByteAt(image, row) + 1);
        }
    }
    const size_t table = DWordAt(image, 154);
    for (int m = 1; m <= 200; ++m) {
        // Menu m's pointer is in slot m of the table after its count word.
        const size_t menu = DWordAt(image, table + 2 + 4 * static_cast<size_t>(m));
        // The first node follows the menu's counted name and its 2-byte attribute.
        const size_t node = menu + 1 + ByteAt(image, menu) + 2;
        // The node directly behind the menu record must be the start node, number 1.
        EXPECT_EQ(WordAt(image, node + 4), 1u) << m;
        records.emplace_back(menu, node + 24 - menu);
        records.emplace_back(DWordAt(image, node), 24);
    }
    int atBoundary = 0;
    for (const auto& [at, size] : records) {
        // No record may start within 64 bytes before a block boundary and run into it.
        EXPECT_EQ(at / 65536, (at + size + 64) / 65536) << at << " + " << size;
        atBoundary += at == 65536 || at == 131072;
    }
    // Exactly one record starts at each of 65536 and 131072.
    EXPECT_EQ(atBoundary, 2);
}

// The image is accepted only when its size is below the free data limit; on success the limit is
// reduced by the size, and on failure it is set to 0.
TEST_F(Comp706, ImageReachingTheMemoryLimitFails)
{
    // The empty 706 project without its description is 834 bytes long.
    struct Case {
        uint32_t limit;
        uint16_t error;
    } const cases[] = {{835, 0}, {834, CompileJob::kErrMemory}, {500, CompileJob::kErrMemory}};
    for (const Case& c : cases) {
        workspace.MemInfo().freeData = c.limit;
        const Comp706Compiled out = Compile();
        EXPECT_EQ(out.error, c.error) << c.limit;
        EXPECT_EQ(out.check, c.error == 0 ? 1 : 0) << c.limit;
        // For 835 the free data left is 835 − 834 = 1.
        EXPECT_EQ(workspace.MemInfo().freeData, c.error == 0 ? c.limit - 834 : 0u) << c.limit;
    }
}

// --- Lists ------------------------------------------------------------------------

TEST_F(Comp706, ListHeadersAndEntries)
{
    // The range fixes the numbers 5 to 200 in the header; entries 0 and 3 are given too, entry 3
    // with rows 1 and 3 only.
    prj.InsOpTxt(std::make_unique<CPrjOpTxtRange>(5, 200));
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(Row(new CPrjOpTxt(0), "a")));
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(Row(Row(new CPrjOpTxt(3), "b"), "c", {}, 3)));
    prj.InsMsgTxt(std::unique_ptr<CMsgTxt>(Row(new CMsgTxt(2, 4, 3, 1), "m")));
    prj.InsMsgTxt(std::unique_ptr<CMsgTxt>(Row(new CMsgTxt(1, 3, 2, 0), "n")));
    prj.InsHlpTxt(2, std::make_unique<CKindTxtRange>(0, 50));
    prj.InsHlpTxt(2, std::unique_ptr<CKindTxt>(Row(new CKindTxt(0), "h")));
    prj.InsHistTxt(std::make_unique<CHistTxtRange>(7, 9));
    prj.InsMsgPrnTxt(std::unique_ptr<CMsgPrnTxt>(PrnRow(new CMsgPrnTxt(0, 3), "p")));
    const std::string image = Image();

    // The operator list header has 8 zero bytes, a non-null dword at 8, the range at 12 and 14,
    // the entry count at 16, and the entry table from 18.
    const size_t op = DWordAt(image, 98);
    EXPECT_EQ(HexAt(image, op, 8), "0000000000000000");
    EXPECT_NE(DWordAt(image, op + 8), 0u);
    EXPECT_EQ(WordAt(image, op + 12), 5u);
    EXPECT_EQ(WordAt(image, op + 14), 200u);
    // Entries 0 and 3 give a table of four slots, so the count is the highest number plus 1.
    EXPECT_EQ(WordAt(image, op + 16), 4u);
    EXPECT_NE(DWordAt(image, op + 18), 0u);
    EXPECT_EQ(DWordAt(image, op + 22), 0u);
    EXPECT_EQ(DWordAt(image, op + 26), 0u);
    // Entry 3 starts with word 0 and its own number, then its row pointers.
    const size_t e3 = DWordAt(image, op + 30);
    EXPECT_EQ(WordAt(image, e3), 0u);
    EXPECT_EQ(WordAt(image, e3 + 2), 3u);
    // Row 3 holds one character, 'c', and no field.
    EXPECT_EQ(DWordAt(image, e3 + 8), 0u); // row 2 missing
    EXPECT_EQ(HexAt(image, DWordAt(image, e3 + 12), 4), "01006300");

    // Message attribute words: delete mode low, priority 2..4 as 0..2 high,
    // the alarm in the top bit.
    EXPECT_EQ(WordAt(image, Entry(image, 102, 2)), 0x8203u);
    EXPECT_EQ(WordAt(image, Entry(image, 102, 1)), 0x0102u);
    // Help lists have one slot per kind from 110; kind 2 is at 118.
    const size_t hlp = DWordAt(image, 110 + 8);
    EXPECT_EQ(WordAt(image, hlp + 12), 0u);
    EXPECT_EQ(WordAt(image, hlp + 14), 0xFFFFu);
    EXPECT_EQ(WordAt(image, hlp + 16), 1u);
    const size_t hist = DWordAt(image, 106);
    EXPECT_EQ(WordAt(image, hist + 12), 7u);
    EXPECT_EQ(WordAt(image, hist + 14), 9u);
    EXPECT_EQ(WordAt(image, hist + 16), 0u);
    // The message printer entry is made with a second argument of 3, and that value is the first
    // word of its entry.
    EXPECT_EQ(WordAt(image, Entry(image, 138, 0)), 3u);
    EXPECT_EQ(workspace.MemInfo().counts.opTexts, 3);
    EXPECT_EQ(workspace.MemInfo().counts.opRows, 3);
}

TEST_F(Comp706, SoftkeyTables)
{
    // Action 3 gets operations in slots 0 and 2, and slot 1 is left empty.
    auto* act3 = new CPrjSkAct(3, "Act3");
    act3->SetOperation(0, CPrjSkAct::kOpWrite, 100, 0x1234, 2);
    act3->SetOperation(2, CPrjSkAct::kOpOr, 101, 1, 0);
    auto* act4 = new CPrjSkAct(4, nullptr);
    prj.InsSkAct(std::unique_ptr<CPrjSkAct>(act3));
    prj.InsSkAct(std::unique_ptr<CPrjSkAct>(act4));
    auto* sk = new CPrjSkTxt(2);
    sk->SetActs(1, act3, nullptr);
    // Softkey 20 gets two actions, and it is the highest key set in text 2.
    sk->SetActs(20, act4, act3);
    // The range fixes the numbers 0 to 255 in the table header.
    prj.InsSkTxt(std::make_unique<CPrjSkTxtRange>(0, 255));
    prj.InsSkTxt(std::unique_ptr<CPrjSkTxt>(sk));
    const std::string image = Image();

    // The softkey text table has the same header layout as the operator list: range at 12 and 14,
    // count at 16, entries from 18.
    const size_t table = DWordAt(image, 146);
    EXPECT_EQ(WordAt(image, table + 12), 0u);
    EXPECT_EQ(WordAt(image, table + 14), 255u);
    // Text 2 is the highest, so the count is 3.
    EXPECT_EQ(WordAt(image, table + 16), 3u);
    EXPECT_EQ(WordAt(image, DWordAt(image, table + 8) + 2), 20u);
    // Entry 2 is at table + 18 + 4 × 2.
    const size_t rec = DWordAt(image, table + 18 + 8);
    EXPECT_EQ(HexAt(image, rec, 4), "00000014");
    // Key k's pointer is at rec + 4k, and key 1 points at a record holding action 3 and no second
    // action.
    EXPECT_EQ(HexAt(image, DWordAt(image, rec + 4), 4), "00030000");
    EXPECT_EQ(DWordAt(image, rec + 8), 0u);
    // Key 20 at rec + 80 holds action 4, then action 3.
    EXPECT_EQ(HexAt(image, DWordAt(image, rec + 80), 4), "00040003");

    // The action table starts with a count word, 5 for the highest action 4 plus 1, followed by a
    // pointer per action number.
    const size_t acts = DWordAt(image, 142);
    EXPECT_EQ(WordAt(image, acts), 5u);
    EXPECT_EQ(DWordAt(image, acts + 2 + 8), 0u);
    // The action record holds a count of operations, 2, as the empty slot 1 is not written; then
    // each operation, then the name with its terminating 0.
    EXPECT_EQ(HexAt(image, DWordAt(image, acts + 2 + 12), 23), "0002"
                                                               "00000064"
                                                               "02"
                                                               "02"
                                                               "1234"
                                                               "00000065"
                                                               "08"
                                                               "01"
                                                               "0001"
                                                               "4163743300");
    // Action 4 has no operations and no name, and that leaves three zero bytes.
    EXPECT_EQ(HexAt(image, DWordAt(image, acts + 2 + 16), 3), "000000");
}

TEST_F(Comp706, MenusLinkNodeAddresses)
{
    // The menu's nodes refer to these texts, so their numbers 5 and 6 show up in the node records.
    CPrjOpTxt* t5 = Row(new CPrjOpTxt(5), "five");
    CPrjOpTxt* t6 = Row(new CPrjOpTxt(6), "six");
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(t5));
    prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(t6));
    auto* menu = new CPrjMnu(1, "Main", 0x1234);
    menu->InsNode(new CPrjMnuNode(1, 0, 2, 0, 0, t5, 1));
    menu->InsNode(new CPrjMnuNode(2, 1, 0, 9, 0, t6, 0));
    // Node 3 has no text, so its text word is 0.
    menu->InsNode(new CPrjMnuNode(3, 0, 0, 0, 0, nullptr, 0));
    prj.InsMnu(std::unique_ptr<CPrjMnu>(menu));
    const Comp706Compiled c = Compile();
    ASSERT_EQ(c.error, 0);
    const std::string& image = c.image;
    // The menu table has a count word and a pointer per menu number; slot 0 is empty.
    const size_t table = DWordAt(image, 154);
    EXPECT_EQ(WordAt(image, table), 2u);
    EXPECT_EQ(DWordAt(image, table + 2), 0u);
    const size_t m = DWordAt(image, table + 6);
    // A counted name ("Main" with count 5 as 4 + 1 is odd) and the attribute word 0x1234, then the
    // nodes.
    EXPECT_EQ(HexAt(image, m, 8), "054D61696E00"
                                  "1234");
    const size_t n1 = m + 8;
    // Nodes are 24 bytes long and laid out one after the other; each starts with the address of
    // the next.
    EXPECT_EQ(DWordAt(image, n1), n1 + 24);
    EXPECT_EQ(HexAt(image, n1 + 4, 4), "00010005");
    EXPECT_EQ(DWordAt(image, n1 + 8), 0u);
    EXPECT_EQ(DWordAt(image, n1 + 12), n1 + 24); // right: node 2's address
    const size_t n2 = n1 + 24;
    EXPECT_EQ(DWordAt(image, n2), n2 + 24);
    EXPECT_EQ(HexAt(image, n2 + 4, 4), "00020006");
    // Node 2, which names node 1 in its second argument, links back to node 1's address at +8.
    EXPECT_EQ(DWordAt(image, n2 + 8), n1);
    EXPECT_EQ(DWordAt(image, n2 + 16), 0u); // down to the missing node 9
    EXPECT_EQ(HexAt(image, n2 + 24, 24), "00000000"
                                         "00030000" +
                                             std::string(32, '0'));
    // The log lines after message 15201 name only the menu "Main".
    EXPECT_EQ(LogLinesAfter(LoadLangString(15201)), std::vector<std::string>{"Main"});
    EXPECT_EQ(workspace.MemInfo().counts.menuNodes, 3);

    // This menu's only node is not marked as the start, and that stops the compile.
    auto* noStart = new CPrjMnu(2, "NoStart", 0x30FF);
    noStart->InsNode(new CPrjMnuNode(1, 0, 0, 0, 0, t5, 0));
    prj.InsMnu(std::unique_ptr<CPrjMnu>(noStart));
    EXPECT_EQ(Compile().error, CompileJob::kErrIncomplete);
}

TEST_F(Comp706, TimeSwitchesSystemBlockAndConstants)
{
    auto* timer = new CPrjTimer(2, "T1");
    // Start day 1, 08:30:05 and end day 2, 17:00:00 in seconds, written as day, hour, minute and
    // second bytes.
    timer->AddTimeVal(new CTimeVal(1 * 86400 + 8 * 3600 + 30 * 60 + 5, 2 * 86400 + 17 * 3600));
    prj.InsTimer(std::unique_ptr<CPrjTimer>(timer));
    prj.SetMsgMode(3);
    // The same time table and system block are checked for both panel types.
    for (uint16_t type : {706, 473}) {
        SetDevType(type);
        const std::string image = Image();
        // The time switch table has a count word, 3 for timer number 2 plus 1, and a pointer per
        // number.
        const size_t table = DWordAt(image, 158);
        EXPECT_EQ(WordAt(image, table), 3u);
        EXPECT_EQ(HexAt(image, DWordAt(image, table + 10), 14), "03543100"
                                                                "0001"
                                                                "01081E05"
                                                                "02110000");
        const size_t sys = DWordAt(image, 162);
        // The system block's second byte is 06 for 706 and 08 for 473, and its third byte is the
        // message mode, 3.
        EXPECT_EQ(HexAt(image, sys, 4), type == 706 ? "00060300" : "00080300");
        EXPECT_EQ(DWordAt(image, sys + 4), sys + 8);
        // The system block points at the constants directly behind its first 8 bytes.
        EXPECT_EQ(HexAt(image, sys + 8, 13), "000B7F01020408102040"
                                             "1F3F60");
    }
}

TEST_F(Comp706, FeatureBitsByCause)
{
    // Byte 56 of the header collects feature bits: 0x08 is always set, and each case adds the bit
    // its content causes.
    struct Case {
        const char* what;
        std::function<void()> build;
        unsigned byte56;
    } const cases[] = {
        {"system block only", [] {}, 0x08},
        {"softkey action", [this] { prj.InsSkAct(std::make_unique<CPrjSkAct>(1, nullptr)); }, 0x18},
        {"softkey row variable", [this] { Add(new CPrjIntVarStr("[Z084]", 0, 1, 142, 0, 0, nullptr)); }, 0x18},
        {"character sequence", [this] { Add(new CPrjIntVarHex("[Z078]", 0, 1, 249, 0, 0, "")); }, 0x28},
        {"variable in a history row",
         [this] {
             CPrjVar* v = Add(new CPrjVarAscii("V", 4, 1, 34, 1));
             prj.InsHistTxt(std::unique_ptr<CHistTxt>(Row(new CHistTxt(0), "x", {{v, 0}})));
         },
         0x48},
        {"variable in a message printer row",
         [this] {
             CPrjVar* v = Add(new CPrjVarAscii("V", 4, 1, 34, 1));
             prj.InsMsgPrnTxt(std::unique_ptr<CMsgPrnTxt>(PrnRow(new CMsgPrnTxt(0, 2), "x", {{v, 0}})));
         },
         0x48},
        {"variable in an operator row",
         [this] {
             CPrjVar* v = Add(new CPrjVarAscii("V", 4, 1, 34, 1));
             prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(Row(new CPrjOpTxt(0), "x", {{v, 0}})));
         },
         0x08},
        {"word form", [this] { Add(new CPrjVarWord("V", 4, 1, 33, 0)); }, 0x88},
        {"timer",
         [this] {
             CPrjVar* v = Add(new CPrjVarTimer("V", 4, 1, 36, prj.GetTextPool()));
             for (int i = 0; i < 4; ++i)
                 v->SetStateTxt(i, "t");
         },
         0x88},
    };
    // Every list the cases write to is cleared before each case, so bits from one case do not
    // carry over to the next.
    for (const Case& c : cases) {
        prj.GetOpTxtList()->FreeAllEntries();
        prj.GetHistTxtList()->FreeAllEntries();
        prj.GetMsgPrnTxtList()->FreeAllEntries();
        prj.GetSkActList()->FreeAllActs();
        prj.GetVarList()->FreeAll();
        // A variable in an operator row sets no bit, unlike one in a history or message printer
        // row.
        c.build();
        const Comp706Compiled out = Compile();
        ASSERT_EQ(out.error, 0) << c.what;
        // Only byte 56 varies: the following seven bytes stay zero.
        EXPECT_EQ(ByteAt(out.image, 56), c.byte56) << c.what;
        EXPECT_EQ(HexAt(out.image, 57, 7), "00000000000000") << c.what;
    }
}

TEST_F(Comp706, DescriptionOnlyWhenItFits)
{
    // "About" takes 6 bytes with its NUL, written at the end of the system block.
    prj.SetDescr("About");
    // The empty 706 project ends its system block at 833.
    workspace.MemInfo().freeData = 842;
    std::string image = Image();
    EXPECT_EQ(DWordAt(image, 166), 833u);
    EXPECT_EQ(image.substr(833, 6), std::string("About\0", 6));

    // One byte less and the description is left out, but the compile still succeeds.
    workspace.MemInfo().freeData = 841;
    const Comp706Compiled c = Compile();
    EXPECT_EQ(c.error, 0);
    EXPECT_EQ(DWordAt(c.image, 166), 0u);
    // Without the description the image has the size of an empty project, 834.
    EXPECT_EQ(c.image.size(), 834u);
    // Message box 15215 is the last one shown when the description is dropped.
    EXPECT_EQ(BoxIds().back(), 15215);
}

TEST_F(Comp706, MissingConfigurationWritesNothingUsable)
{
    // Without the configuration, CompileImage returns no result, the error is incomplete and
    // CheckError reports 0.
    world.Unwire(WorldPart::Frm);
    {
        CompileJob job(workspace, dir.File("P.BIN"));
        EXPECT_EQ(CompileImage(bundle, job), std::nullopt);
        EXPECT_EQ(job.error.Code(), CompileJob::kErrIncomplete);
        EXPECT_EQ(job.CheckError(), 0);
    }
    // The configuration is wired back so the next step tests only the missing character set.
    world.Rewire(WorldPart::Frm);
    world.Unwire(WorldPart::CharSet);
    EXPECT_EQ(Compile().error, CompileJob::kErrIncomplete);
}

} // namespace
