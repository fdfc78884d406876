#include "DecoWorld.h"

#include "image/decompile/Deco.h"
#include "image/decompile/SourceName.h"
#include "model/project/DrvTab.h"
#include "model/project/SpsDef.h"
#include "source/reader/SrcIdent.h"
#include "tools/cfggen/ByteBuilder.h"
#include "tools/cfggen/DrvBuilders.h"

#include <gtest/gtest.h>

using namespace orv;

namespace {

// The job the open base keeps its error in, and the bundle without a
// project, made before it.
struct OpenDecoJob {
    DecompileJob job;
    PrjBundle none;
};

// The base with its protected helpers open to the tests.
class OpenDeco : private OpenDecoJob, public CDeco {
public:
    // The job and the empty bundle are bases listed before CDeco, so they exist before CDeco
    // receives references to them; withBundle false hands CDeco the bundle without a project.
    OpenDeco(DecoWorld& f, const std::string& image, bool withBundle)
        : OpenDecoJob{DecompileJob(f.workspace), PrjBundle{}},
          CDeco({image, f.DrvPath(), ""}, withBundle ? f.bundle : none, job)
    {}
    uint16_t GetError() const { return job.error.Code(); }
    uint16_t GetErrWord() const { return job.error.Word(); }
    bool CheckError() { return job.CheckError(); }
    using CDeco::SetErrName;
    using CDeco::SetError;
    using CDeco::SetMask;
    // Reads the driver parameter block starting at the given image offset.
    StepResult ReadParams(uint32_t block) { return ReadDrvParams(Image(), block); }
};

class DecoBase : public ::testing::Test, public DecoWorld {
protected:
    std::unique_ptr<OpenDeco> Open(const std::string& bytes, bool withBundle = true)
    {
        // WriteImage supplies the path the image is opened from, so every test gets its own object
        // and its own error state.
        return std::make_unique<OpenDeco>(*this, WriteImage(bytes), withBundle);
    }
};

TEST_F(DecoBase, ReadsInsideTheImageOnly)
{
    // A 10-byte image with a word written at offset 8, so that word ends exactly on the last byte.
    auto deco = Open(ByteBuilder(10).U16(8, 0x1234).Str());
    uint16_t word = 0;
    uint8_t byte = 0;
    uint8_t block[4];
    EXPECT_EQ(deco->ReadWord(8, word), StepResult::Done);
    EXPECT_EQ(word, 0x1234);
    // A zero-length block at offset 10, the image end, still succeeds and sets no error.
    EXPECT_EQ(deco->ReadBlock(10, block, 0), StepResult::Done);
    EXPECT_EQ(deco->GetError(), 0);

    // A word at 9 would need byte 10, one past the end, so the read fails with kErrRead.
    EXPECT_EQ(deco->ReadWord(9, word), StepResult::Failed);
    EXPECT_EQ(deco->GetError(), CDeco::kErrRead);
    auto second = Open(ByteBuilder(10).Str());
    EXPECT_EQ(second->ReadByte(10, byte), StepResult::Failed);
    EXPECT_EQ(second->GetError(), CDeco::kErrRead);
    auto third = Open(ByteBuilder(10).Str());
    // The offset plus 4 exceeds 32 bits and wraps to 2, yet the read must still fail rather than
    // reach into the image.
    EXPECT_EQ(third->ReadBlock(0xFFFFFFFEu, block, 4), StepResult::Failed);
    EXPECT_EQ(third->GetError(), CDeco::kErrRead);
}

TEST_F(DecoBase, ProjectOfNoFamilyIsNotDecoded)
{
    const std::string image = WriteImage(ByteBuilder(300).Str());
    // Device type 1724 gives a project of no family, which fails with kErrRead whether or not a
    // bundle is passed.
    prj.SetDevType(1724);
    DecompileJob job(workspace);
    EXPECT_EQ(DecompileImage({image, DrvPath(), ""}, bundle, job), StepResult::Failed);
    EXPECT_EQ(job.error.Code(), DecompileJob::kErrRead);
    PrjBundle none;
    DecompileJob bare(workspace);
    EXPECT_EQ(DecompileImage({image, DrvPath(), ""}, none, bare), StepResult::Failed);
    EXPECT_EQ(bare.error.Code(), DecompileJob::kErrRead);
}

TEST_F(DecoBase, MissingImageIsError3)
{
    // The error is already set by the constructor, before any read is tried.
    OpenDeco deco(*this, dir.File("NONE.BIN"), true);
    EXPECT_EQ(deco.GetError(), CDeco::kErrImage);
}

TEST_F(DecoBase, Signed48)
{
    struct Case {
        std::string bytes;
        int64_t value;
    } cases[] = {
        {"\xFF\xFF\xFF\xFF\xFF\xFF", -1},
        {std::string("\x80\0\0\0\0\0", 6), -(int64_t{1} << 47)},
        {"\x7F\xFF\xFF\xFF\xFF\xFF", (int64_t{1} << 47) - 1},
        {std::string("\xFF\xFF\xFF\xFF\xFE\xD4", 6), -300},
    };
    for (const Case& c : cases) {
        auto deco = Open(c.bytes);
        int64_t value = 0;
        EXPECT_EQ(deco->ReadSigned48(0, value), StepResult::Done);
        EXPECT_EQ(value, c.value);
    }
}

TEST_F(DecoBase, HexDigitsAsDecimal)
{
    // Each hex digit counts as a decimal digit, so 0x1A is 1*10 + 10 = 20.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 0}, {0x99, 99}, {0x1234, 1234}, {0x1A, 20}, {0x99999999, 99999999}};
    for (const auto& [hex, dec] : cases)
        EXPECT_EQ(CDeco::HexDigitsAsDecimal(hex), dec) << std::hex << hex;
}

TEST_F(DecoBase, NameLettersRunThroughTheAlphabet)
{
    std::vector<std::string> names;
    for (int i = 0; i < 27; ++i)
        names.push_back(CDeco::GeneratedName(i));
    // The expectations fit a first letter 'A' + i/26 and a second 'A' + i%26, so 26 gives "BA".
    EXPECT_EQ(names[0], "AA");
    EXPECT_EQ(names[1], "AB");
    EXPECT_EQ(names[25], "AZ");
    EXPECT_EQ(names[26], "BA");
}

TEST_F(DecoBase, BitTestOnBothMaskSizes)
{
    auto deco = Open(ByteBuilder(4).Str());
    // The mask reads as a big-endian integer with bit n worth 2^n: 80 00 00 01 is 0x80000001,
    // setting bits 31 and 0.
    const uint8_t four[] = {0x80, 0x00, 0x00, 0x01};
    deco->SetMask(four, 4);
    EXPECT_TRUE(deco->BitTest(0));
    EXPECT_TRUE(deco->BitTest(31));
    EXPECT_FALSE(deco->BitTest(1));
    // Bits at or beyond the mask size are false.
    EXPECT_FALSE(deco->BitTest(32));
    EXPECT_FALSE(deco->BitTest(63));
    // Read as 0x8800000000000102, this sets bits 63, 59, 8 and 1, and clears bit 0.
    const uint8_t eight[] = {0x88, 0, 0, 0, 0, 0, 0x01, 0x02};
    deco->SetMask(eight, 8);
    EXPECT_TRUE(deco->BitTest(1));
    EXPECT_TRUE(deco->BitTest(8));
    EXPECT_TRUE(deco->BitTest(59));
    EXPECT_TRUE(deco->BitTest(63));
    EXPECT_FALSE(deco->BitTest(0));
    EXPECT_FALSE(deco->BitTest(64));
}

TEST_F(DecoBase, CheckWordAddrs)
{
    struct Case {
        uint16_t first;
        uint16_t count;
        StepResult result;
        uint16_t error;
        uint16_t word;
    } cases[] = {
        {200, 0, StepResult::Done, 0, 0},      {0, 4, StepResult::Done, 0, 0},      {62, 3, StepResult::Failed, 42, 64},
        {100, 1, StepResult::Failed, 42, 100}, {99, 2, StepResult::Failed, 42, 99},
    };
    for (const Case& c : cases) {
        auto deco = Open(ByteBuilder(4).Str());
        EXPECT_EQ(deco->CheckWordAddrs(c.first, c.count), c.result) << c.first;
        EXPECT_EQ(deco->GetError(), c.error) << c.first;
        EXPECT_EQ(deco->GetErrWord(), c.word) << c.first;
    }
    auto bare = Open(ByteBuilder(4).Str(), false);
    // Without a bundle, even one address fails with kErrRead.
    EXPECT_EQ(bare->CheckWordAddrs(0, 1), StepResult::Failed);
    EXPECT_EQ(bare->GetError(), CDeco::kErrRead);
}

// A 1042-byte header with the end word at offset 2 and the version text at offset 31.
std::string HeaderWith(const std::string& version, uint16_t end)
{
    ByteBuilder b(1042);
    b.U16(2, end);
    b.Bytes(31, version);
    return b.Str();
}

TEST_F(DecoBase, Signature)
{
    struct Case {
        std::string version;
        bool signature;
        bool newFormat;
    } cases[] = {
        {"PORV12345", true, false},
        {"ORVPRO1.3", false, false},
        {"ORVPRO1.4", false, true},
        {"ORVPRO2.0", false, true},
        {std::string("ORVPRO2\0"
                     "0",
                     9),
         false, false},
        {"Q32r11000", false, true},
        {"XYZ", false, false},
    };
    for (const Case& c : cases) {
        // Word 113 is set to 500 so each case shows which source FindTextAreaEnd took.
        auto deco = Open(ByteBuilder().Bytes(0, HeaderWith(c.version, 900)).U16(113, 500).Str());
        ASSERT_EQ(deco->CheckSignature(), StepResult::Done);
        EXPECT_EQ(deco->HasSignature(), c.signature) << c.version;
        EXPECT_EQ(deco->IsNewFormat(), c.newFormat) << c.version;
        ASSERT_EQ(deco->FindTextAreaEnd(true), StepResult::Done);
        // A signed image takes its end from the header word at 2 (900), the others from word 113
        // (500).
        EXPECT_EQ(deco->GetTextAreaEnd(), c.signature ? 900 : 500) << c.version;
    }
}

TEST_F(DecoBase, TextAreaEnd)
{
    struct Case {
        std::string version;
        std::vector<std::pair<size_t, uint16_t>> words;
        uint16_t end;
    } cases[] = {
        {"ORVPRO1.3", {}, 3000},
        {"ORVPRO1.3", {{113, 2500}, {111, 2600}}, 2500},
        {"ORVPRO1.3", {{113, 2700}, {111, 2600}}, 2600},
        {"ORVPRO1.3", {{111, 2600}, {788, 2400}, {1040, 2300}}, 2300},
        {"ORVPRO1.4", {{788, 2400}, {1040, 2300}}, 2298},
        {"Q32r11000", {{790, 2}, {1000, 1200}}, 2},
        {"ORVPRO1.3", {{113, 3500}}, 3000},
    };
    for (const Case& c : cases) {
        ByteBuilder b;
        b.Bytes(0, HeaderWith(c.version, 3000));
        for (const auto& [at, value] : c.words)
            b.U16(at, value);
        auto deco = Open(b.Str());
        ASSERT_EQ(deco->CheckSignature(), StepResult::Done);
        ASSERT_EQ(deco->FindTextAreaEnd(true), StepResult::Done);
        EXPECT_EQ(deco->GetTextAreaEnd(), c.end) << c.version;
    }
}

class DecoParams : public DecoBase {
protected:
    static constexpr uint32_t kAt = 100;

    void SetUp() override
    {
        // Three type-5 items with keys 0 to 2, and 31 type-6 items numbered 0 to 30, for the
        // blocks to fill.
        for (uint16_t k = 0; k < 3; ++k)
            drv.AddParItem(new CDrvTabEntry5(0, k, 0, 0, 0));
        for (uint16_t k = 0; k < 31; ++k)
            drv.AddParItem2(new CDrvTabEntry6(k < 30 ? k : 30, 0, 0, 0, 0, 0));
    }
    std::unique_ptr<OpenDeco> OpenBlock(const DrvXrefLayout& layout, size_t cut = 0)
    {
        // kAt filler bytes come first, so the block starts at offset kAt; cut trims bytes from the
        // end of the block.
        std::string bytes = ByteBuilder(kAt).Bytes(kAt, BuildXref(layout)).Str();
        bytes.resize(bytes.size() - cut);
        return Open(bytes);
    }
};

TEST_F(DecoParams, LongFormSetsRecordsByIndexAndSkipsTheRest)
{
    DrvXrefLayout x;
    x.kind = 'P';
    x.count = 5;
    x.limits = {1, 2, 3, 4, 5, 6};
    // Record 4 has no matching item, since only keys 0 to 2 exist, and is skipped without error.
    x.records = {{0, std::string("\x01\x02\x00\x03\x00\x04", 6)},
                 {2, std::string("\x05\x06\x00\x07\x00\x08", 6)},
                 {4, std::string("\x09\x09\x09\x09\x09\x09", 6)}};
    auto deco = OpenBlock(x);
    ASSERT_EQ(deco->ReadParams(kAt), StepResult::Done);
    EXPECT_EQ(deco->GetError(), 0);
    EXPECT_EQ(drv.GetFlag(CDrvCfg::kFlagXref), 1);
    EXPECT_EQ(drv.GetFlag(CDrvCfg::kFlagMultiPlc), 0);
    // The last of the six limits becomes the TW limit.
    EXPECT_EQ(drv.GetAdrLimit(CDrvCfg::kLimitTw), 6);
    EXPECT_EQ(drv.GetRecSize(), 6);
    ASSERT_EQ(drv.GetParItems()->GetCount(), 3);
    const CDrvTabEntry5* r0 = drv.GetParItems()->ItemAt(0);
    const CDrvTabEntry5* r2 = drv.GetParItems()->ItemAt(2);
    // A record is a byte, a byte, then two words high byte first: 01 02 0003 0004 gives 1, 2, 3,
    // 4.
    EXPECT_EQ(r0->GetByte(), 1);
    EXPECT_EQ(r0->GetVal1(), 2);
    EXPECT_EQ(r0->GetVal2(), 3);
    EXPECT_EQ(r0->GetVal3(), 4);
    EXPECT_EQ(r2->GetKey(), 2);
    EXPECT_EQ(r2->GetVal3(), 8);
}

TEST_F(DecoParams, ExtendedFormRebuildsThePlcDefinitions)
{
    // An old definition already present must be gone afterwards.
    drv.AddParItem3(new CSpsDef(9, 9, 9, 9, "OLD"));
    DrvXrefLayout x;
    x.kind = 'E';
    x.count = 1;
    x.recSize = 6;
    x.defs[0] = {1, 2, 3, 4};
    x.defs[3] = {7, 8, 0, 1};
    x.records = {{0, std::string("\x03\x01\x00\x05\x00\x06", 6)}};
    auto deco = OpenBlock(x);
    ASSERT_EQ(deco->ReadParams(kAt), StepResult::Done);
    EXPECT_EQ(drv.GetFlag(CDrvCfg::kFlagMultiPlc), 1);
    EXPECT_EQ(drv.GetParItems()->ItemAt(0)->GetVal3(), 6);
    const CSpsDefList& defs = *drv.GetParItems3();
    // Only the two filled slots become definitions, and each is named after its slot plus one, so
    // slot 3 gives SPS4.
    ASSERT_EQ(defs.GetCount(), 2);
    EXPECT_EQ(defs.FindByNum(1)->GetName(), std::string("SPS1"));
    EXPECT_EQ(defs.FindByNum(1)->GetAdr(), 2);
    EXPECT_EQ(defs.FindByNum(1)->GetRack(), 4);
    EXPECT_EQ(defs.FindByNum(7)->GetName(), std::string("SPS4"));
}

TEST_F(DecoParams, ShortFormSetsFixedWordsAndReferences)
{
    DrvXrefLayout x;
    x.kind = 'S';
    x.count = 34;
    x.recSize = 4;
    x.fixed[0] = 11;
    x.fixed[29] = 29;
    x.records = {{30, std::string("\x00\x00\x05\x30\x00\x07\x00\x08", 8)},
                 {32, std::string("\x00\x00\x06\x00\x00\x00\x00\x00", 8)}};
    auto deco = OpenBlock(x);
    ASSERT_EQ(deco->ReadParams(kAt), StepResult::Done);
    EXPECT_EQ(deco->GetError(), 0);
    EXPECT_EQ(drv.GetFlag(CDrvCfg::kFlagRefList), 1);
    const CDrvTab6List& list = *drv.GetParItems2();
    // The short form changes the existing 31 items and adds none.
    ASSERT_EQ(list.GetCount(), 31);
    // The fixed words go to the items with the same index.
    EXPECT_EQ(list.ItemAt(0)->GetWord1(), 11);
    EXPECT_EQ(list.ItemAt(29)->GetWord1(), 29);
    EXPECT_EQ(list.ItemAt(30)->GetWord1(), 5);
    EXPECT_EQ(list.ItemAt(30)->GetByte2(), 4);
    EXPECT_EQ(list.ItemAt(30)->GetVal1(), 7);
    EXPECT_EQ(list.ItemAt(30)->GetVal2(), 8);
}

TEST_F(DecoParams, NoMarkIsNoBlockAndNoError)
{
    DrvXrefLayout x;
    // A block without the mark reads as no block: the call succeeds, and the cross-reference flag
    // set beforehand is cleared.
    x.signature = "QVX";
    drv.SetFlag(CDrvCfg::kFlagXref, 1);
    auto deco = OpenBlock(x);
    EXPECT_EQ(deco->ReadParams(kAt), StepResult::Done);
    EXPECT_EQ(deco->GetError(), 0);
    EXPECT_EQ(drv.GetFlag(CDrvCfg::kFlagXref), 0);
}

TEST_F(DecoParams, ReadFailuresByStep)
{
    struct Case {
        char kind;
        size_t keep; // bytes of the block kept
        uint16_t error;
    } cases[] = {
        {'S', 100, CDeco::kErrDrv},  // a fixed word missing
        {'P', 40, CDeco::kErrImage}, // a record missing
        {'E', 40, CDeco::kErrDrv},   // a definition missing
        {'P', 4, CDeco::kErrImage},  // the mark itself
    };
    for (const Case& c : cases) {
        DrvXrefLayout x;
        x.kind = c.kind;
        // Each count gives the step named in its row, for the bytes kept to cut off.
        x.count = c.kind == 'S' ? 30 : (c.kind == 'E' ? 0 : 3);
        std::string block = BuildXref(x).substr(0, c.keep);
        auto deco = Open(ByteBuilder(kAt).Bytes(kAt, block).Str());
        EXPECT_EQ(deco->ReadParams(kAt), StepResult::Failed) << c.kind;
        EXPECT_EQ(deco->GetError(), c.error) << c.kind;
    }
}

TEST_F(DecoBase, CheckErrorTable)
{
    struct Case {
        uint16_t error;
        int box; // 0: none
        bool cleared;
    } cases[] = {
        {3, 15600, true},  {10, 15600, true}, {5, 15205, true}, {21, 15602, true}, {32, 15608, true},
        {41, 15601, true}, {42, 15607, true}, {7, 16550, true}, {99, 0, false},
    };
    for (const Case& c : cases) {
        ui.ClearCalls();
        auto deco = Open(ByteBuilder(4).Str());
        // Error 32's text must carry this name, and error 42's text the word 1234 passed to
        // SetError.
        deco->SetErrName("[Z099]");
        deco->SetError(c.error, 1234);
        EXPECT_FALSE(deco->CheckError()) << c.error;
        EXPECT_EQ(deco->GetError(), c.cleared ? 0 : c.error) << c.error;
        const auto boxes = ui.CallsOf(UiCall::Kind::Box);
        ASSERT_EQ(boxes.size(), c.box ? 1u : 0u) << c.error;
        if (c.box) {
            EXPECT_EQ(boxes[0].id, c.box);
        }
        if (c.error == 32) {
            EXPECT_NE(boxes[0].text.find("[Z099]"), std::string::npos);
        }
        if (c.error == 42) {
            EXPECT_NE(boxes[0].text.find("1234"), std::string::npos);
        }
    }
    auto fine = Open(ByteBuilder(4).Str());
    // With no error set, CheckError returns true.
    EXPECT_TRUE(fine->CheckError());
}

// A name made up from a catalogue text loads again: the source's umlauts
// in the panel's code page, plain letters for accented ones, '_' for the
// rest.
TEST(CatalogueName, EveryCharacterBecomesOneTheSourceReads)
{
    struct Case {
        std::string catalogue; // code page 1252
        std::string name;      // code page 437
    } const cases[] = {
        {"Men\xFC", "Men\x81"},
        {"\xC4\xD6\xDC\xE4\xF6\xFC", "\x8E\x99\x9A\x84\x94\x81"},
        {"Men\xE9", "Mene"},
        {"Gr\xF6\xDF"
         "e",
         "Gr\x94se"},
        {"\xC6\xD8\xE7\xF1\x8A\x9E", "AOcnSz"},
        {"Menu 1-A", "Menu_1_A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CatalogueTextAsSourceName(c.catalogue), c.name) << c.catalogue;
    // Every byte from 1 to 255 must become exactly one character that the source reader accepts in
    // an identifier.
    for (int b = 1; b < 256; ++b) {
        const std::string name = CatalogueTextAsSourceName(std::string(1, static_cast<char>(b)));
        ASSERT_EQ(name.size(), 1u);
        EXPECT_TRUE(IsSourceIdentChar(static_cast<unsigned char>(name[0]))) << b;
    }
}

} // namespace
