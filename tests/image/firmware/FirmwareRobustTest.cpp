// Damaged firmware images: every walk ends and every read stays inside the
// file; the reader answers with error 8 instead.
#include "FwFixture.h"
#include "image/firmware/Firmware.h"
#include "image/firmware/Firmware118.h"
#include "tools/cfggen/FwBuilders.h"

#include <gtest/gtest.h>

#include <string>

using namespace orv;

namespace {

// Fixture that joins FwFixture to gtest, so each test can build an image in memory, read it, and
// check both the reader's error and the variable counts left afterwards.
class FirmwareRobust : public FwFixture, public ::testing::Test {
protected:
    // Empties both variable lists first, so the counts after this call come only from this read.
    // Reader is CFirmware or CFirmware118. It is built on the file that WriteFw makes from the
    // bytes, only ReadSysVars is run, and its error code is returned (0 for a whole image).
    template <class Reader>
    uint16_t ReadVars(const std::string& bytes)
    {
        prj.GetVarList()->FreeAll();
        prj.GetFwVarList()->FreeAll();
        Reader fw(WriteFw(bytes), bundle);
        fw.ReadSysVars();
        return fw.GetError();
    }
};

// Covers one entry linked to itself and a two-entry ring, once for each format. The walk must stop
// with error 8 and keep one variable per entry in the loop: 1 for the self-link, 2 for the ring.
TEST_F(FirmwareRobust, LoopsEndWithErrorEight)
{
    {
        Fw706Image self;
        const size_t a = self.Add(Fw706Var("[Z001]", 250));
        // Adr turns the file offset a into an address, so the entry's next field points at the
        // entry itself.
        self.SetNext(a, Fw706Image::Adr(a));
        EXPECT_EQ(ReadVars<CFirmware>(self.Build()), 8);
        EXPECT_EQ(VarCount(), 1);
    }
    {
        Fw706Image ring;
        const size_t a = ring.Add(Fw706Var("[Z001]", 250));
        const size_t b = ring.Add(Fw706Var("[Z002]", 250));
        // Only b's link is set. The 706 builder test shows that Add already links a to b, which
        // closes the ring a to b to a.
        ring.SetNext(b, Fw706Image::Adr(a));
        EXPECT_EQ(ReadVars<CFirmware>(ring.Build()), 8);
        EXPECT_EQ(VarCount(), 2);
    }
    {
        Fw118Image self;
        const size_t a = self.Add(Fw118Var(1, 44));
        self.SetNext(a, Fw118Image::Adr(a));
        EXPECT_EQ(ReadVars<CFirmware118>(self.Build()), 8);
        EXPECT_EQ(VarCount(), 1);
    }
    {
        Fw118Image ring;
        const size_t a = ring.Add(Fw118Var(1, 44));
        const size_t b = ring.Add(Fw118Var(2, 44));
        ring.SetNext(b, Fw118Image::Adr(a));
        EXPECT_EQ(ReadVars<CFirmware118>(ring.Build()), 8);
        EXPECT_EQ(VarCount(), 2);
    }
}

// Each case damages one field of a single 706 entry, and error 8 is expected every time. varsLeft
// is 1 when only the next link is bad, because the entry was read before the walk left the file.
// It is 0 when the damage lies inside the entry.
TEST_F(FirmwareRobust, PointersOutsideTheFile706)
{
    struct Case {
        const char* what;
        void (*damage)(Fw706Image&, size_t entry);
        int varsLeft;
    };
    // The builder test shows that Adr(0x1000) is 0x41000, so 0x3FFFF lies one below offset 0.
    // Offsets count from the entry: at+4 holds the name's length, and at+5+6 passes the five
    // leading bytes and the six-character "[Z006]". For type 142, at+5+6+12 starts the state data,
    // and its first two bytes precede the first text address.
    const Case cases[] = {
        {"next past the end", [](Fw706Image& img, size_t at) { img.SetNext(at, 0xFFFFFFF0u); }, 1},
        {"next below the load address", [](Fw706Image& img, size_t at) { img.SetNext(at, 0x3FFFF); }, 1},
        {"first below the load address", [](Fw706Image& img, size_t) { img.FirstEntry(0x20); }, 0},
        {"V below the load address", [](Fw706Image& img, size_t at) { img.Bytes().U32(at + 5 + 6 + 4, 0x100); }, 0},
        {"V past the end", [](Fw706Image& img, size_t at) { img.Bytes().U32(at + 5 + 6 + 4, 0x7FFFFFFF); }, 0},
        {"state text past the end",
         [](Fw706Image& img, size_t at) { img.Bytes().U32(at + 5 + 6 + 12 + 2, 0xFFFFFFFFu); }, 0},
        {"name longer than the file", [](Fw706Image& img, size_t at) { img.Bytes().U8(at + 4, 0xFF); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fw706Image img;
        // A V address and one state text give the V and state-text cases a field to damage.
        Fw706Entry e = Fw706Var("[Z006]", 142);
        e.v = 0x40200;
        e.states = {"A"};
        const size_t at = img.Add(e);
        c.damage(img, at);
        EXPECT_EQ(ReadVars<CFirmware>(img.Build()), 8);
        EXPECT_EQ(VarCount(), c.varsLeft);
    }
}

TEST_F(FirmwareRobust, PointersOutsideTheFile118)
{
    struct Case {
        const char* what;
        void (*damage)(Fw118Image&, size_t entry);
        int varsLeft;
    };
    const Case cases[] = {
        {"next past the end", [](Fw118Image& img, size_t at) { img.SetNext(at, 0x3FF0); }, 1},
        // Address 0x4004 is file offset 4, closer to the start than the
        // eight bytes of flags before an entry.
        {"entry near the file start", [](Fw118Image& img, size_t) { img.FirstEntry(0x4004); }, 0},
        {"state text past the end", [](Fw118Image& img, size_t at) { img.Bytes().U16(at + 8, 0x3FFF); }, 0},
        {"mask past the end", [](Fw118Image& img, size_t) { img.MaskAdr(0x3FFC); }, 0},
    };
    // Same scheme for the 118 reader: one entry with one state text, damaged in one place per
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fw118Image img;
        Fw118Entry e = Fw118Var(7, 14);
        e.states = {"A"};
        const size_t at = img.Add(e);
        c.damage(img, at);
        EXPECT_EQ(ReadVars<CFirmware118>(img.Build()), 8);
        EXPECT_EQ(VarCount(), c.varsLeft);
    }
}

// Every kind of entry, the last one with data up to the file's end.
Fw706Image Full706()
{
    Fw706Image img;
    img.Feature(61);
    // V addresses start at 0x40100 and grow by 0x10, so no two entries share one.
    uint32_t v = 0x40100;
    for (uint16_t type : {134, 142, 249, 250, 251, 252, 255, 7, 154}) {
        Fw706Entry e = Fw706Var("[Z" + std::to_string(type) + "]", type);
        e.v = v;
        v += 0x10;
        // The null middle state is written as a zero address, as the 706 builder test shows, so
        // both a set address and a zero one are read.
        e.states = {"MO", std::nullopt, "x"};
        // Only type 249 gets raw data, three bytes long.
        e.raw = type == 249 ? std::string("\x02\xAB\xCD", 3) : std::string();
        img.Add(e);
    }
    return img;
}

Fw118Image Full118()
{
    Fw118Image img;
    img.Feature(3);
    int number = 1;
    for (uint8_t kind : {2, 28, 44, 46, 9, 14}) {
        Fw118Entry e = Fw118Var(number++, kind);
        e.top = kind == 44 ? 3 : 0;
        if (kind == 14)
            e.states = {"A", std::nullopt, "BC"};
        img.Add(e);
    }
    return img;
}

TEST_F(FirmwareRobust, CutFilesGiveErrorEightAndFewerVariables)
{
    const std::string full706 = Full706().Build();
    // The whole image must read without error before its cuts mean anything.
    ASSERT_EQ(ReadVars<CFirmware>(full706), 0);
    const int all706 = VarCount() + FwVarCount();
    ASSERT_EQ(all706, 8);
    // Below 0x1000 the cut moves 61 bytes at a time. From the first cut past it, 4149 = 1 + 61·68,
    // each length is tried. ASSERT stops at the first failing length, and << n names it.
    for (size_t n = 1; n < full706.size(); n += n < 0x1000 ? 61 : 1) {
        ASSERT_EQ(ReadVars<CFirmware>(full706.substr(0, n)), 8) << n;
        // A cut file may lose variables but never add any.
        ASSERT_LE(VarCount() + FwVarCount(), all706) << n;
    }

    const std::string full118 = Full118().Build();
    ASSERT_EQ(ReadVars<CFirmware118>(full118), 0);
    const int all118 = VarCount();
    ASSERT_EQ(all118, 5);
    // Below 0x6000 the step is 509. The first length tried one by one is 24942 = 1 + 509·49.
    for (size_t n = 1; n < full118.size(); n += n < 0x6000 ? 509 : 1) {
        ASSERT_EQ(ReadVars<CFirmware118>(full118.substr(0, n)), 8) << n;
        ASSERT_LE(VarCount(), all118) << n;
    }
}

} // namespace
