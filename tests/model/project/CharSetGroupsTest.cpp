/*
 * Tests how CCharSet ties device types to character groups and where user characters live in each
 * group's font buffer. CharSetFixture builds a project world, optionally removes the project root,
 * sets the type and clears the reload flag. Its fill pattern depends on group and offset, so any
 * byte a call changes stands out. The cases cover group switches and the reload flag in
 * SetDevType, where a variant can turn 47 into 755. They also cover reading and writing user
 * characters at group offsets, clearing the eight user characters, and frame corner bytes per
 * group.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/project/CharSet.h"
#include "model/project/PrjData.h"
#include "support/ProjectWorld.h"

using namespace orv;

namespace {

// A character set in a bundle with a project root, the reload flag cleared.
struct CharSetFixture {
    // Declared first so it is built before root and cs, which dereference it.
    std::unique_ptr<ProjectWorld> world = World().Build();
    CPrjData& root = *world->prj;
    CCharSet& cs = *world->charSet;

    // The flag is cleared after SetDevType, because a group change may set it, so every test
    // starts with the flag off.
    explicit CharSetFixture(uint16_t devType, bool withRoot = true)
    {
        if (!withRoot)
            world->Unwire(WorldPart::Root);
        cs.SetDevType(devType);
        cs.ClearReloadFlag();
    }

    // Every byte of every buffer set to a pattern of its group and place.
    void FillAll()
    {
        for (CharGroup g : {CharGroup::Alt, CharGroup::F706, CharGroup::Int})
            Fill(g);
    }
    // Only buffers filled through here exist. A group never filled reads as null from
    // GetFontBuffer.
    void Fill(CharGroup g)
    {
        auto buf = cs.FillFontBuffer(g);
        for (size_t i = 0; i < buf.size(); ++i)
            buf[i] = static_cast<uint8_t>(i * 7 + static_cast<int>(g));
    }
    // Must match the formula in Fill. Since 7 is odd, any 256 consecutive offsets get distinct
    // bytes, so a shifted write cannot go unnoticed.
    static uint8_t Pattern(CharGroup g, size_t i) { return static_cast<uint8_t>(i * 7 + static_cast<int>(g)); }
};

TEST(CharSetGroups, ConstructorStartsOn14WithReloadFlag)
{
    CCharSet cs(nullptr);
    EXPECT_EQ(cs.GetDevType(), 14);
    EXPECT_TRUE(cs.GetReloadFlag());
    EXPECT_EQ(cs.GetGroup(), CharGroup::Alt);
}

TEST(CharSetGroups, SetDevType)
{
    struct Case {
        bool withRoot;
        uint16_t variant;
        uint16_t from;
        bool flagBefore;
        uint16_t to;
        uint16_t stored;
        bool flagAfter;
    };
    // With a root and variant 1, a change from 14 to 47 stores 755 and sets the flag, because it
    // crosses from ALT to INT. Without a root the variant counts as 0 and 47 is kept.
    const Case cases[] = {
        {true, 1, 14, false, 47, 755, true},   // ALT to INT through the variant
        {true, 0, 14, false, 47, 47, false},   // same group
        {true, 1, 755, false, 47, 755, false}, // already 755: nothing
        {true, 0, 14, false, 36, 36, false},   // same group keeps the cleared flag
        {true, 0, 14, true, 36, 36, true},     // ... and a set one
        {true, 0, 14, false, 14, 14, false},    {true, 0, 14, false, 706, 706, true},
        {true, 0, 118, false, 477, 477, false}, {true, 0, 706, false, 999, 999, true}, // to a type of no group
        {true, 0, 999, false, 473, 473, true},                                         // from a type of no group
        {true, 0, 999, false, 998, 998, false},                                        // no group to no group
        {false, 1, 14, false, 47, 47, false},                                          // no root: variant 0
    };
    for (const Case& c : cases) {
        CharSetFixture f(c.from, c.withRoot);
        f.root.SetVariant(c.variant);
        // A detour through 706, a type of another group, sets the flag before the change under
        // test.
        if (c.flagBefore) {
            // Pass through a type of another group and back to set the flag.
            f.cs.SetDevType(706);
            f.cs.SetDevType(c.from);
            ASSERT_TRUE(f.cs.GetReloadFlag());
        }
        f.cs.SetDevType(c.to);
        EXPECT_EQ(f.cs.GetDevType(), c.stored) << c.from << "->" << c.to;
        EXPECT_EQ(f.cs.GetReloadFlag(), c.flagAfter) << c.from << "->" << c.to;
    }
    // Without a bundle, SetDevType stores the type exactly as given.
    CCharSet noBundle(nullptr);
    noBundle.SetDevType(47);
    EXPECT_EQ(noBundle.GetDevType(), 47);
}

TEST(CharSetGroups, UserCharactersLieAtTheirGroupsPlace)
{
    struct Case {
        uint16_t devType;
        CharGroup group;
        int n;
        int offset; // -1: out of the group's range
    };
    // ALT character n lies at 1792 + 8n for n from 0 to 7, so 43/7 is at 1848. INT lies at 64 +
    // 8n, so 755/7 is at 120. On 706, n from 128 to 255 lies at 8n, so 130 is at 1040 and 255 is
    // at 2040.
    const Case cases[] = {
        {14, CharGroup::Alt, 0, 1792},     {43, CharGroup::Alt, 7, 1848},     {473, CharGroup::Alt, 8, -1},
        {36, CharGroup::Alt, -1, -1},      {118, CharGroup::Int, 0, 64},      {755, CharGroup::Int, 7, 120},
        {477, CharGroup::Int, 8, -1},      {706, CharGroup::F706, 128, 1024}, {706, CharGroup::F706, 130, 1040},
        {706, CharGroup::F706, 255, 2040}, {706, CharGroup::F706, 3, -1},     {706, CharGroup::F706, 127, -1},
        {706, CharGroup::F706, 256, -1},   {999, CharGroup::None, 0, -1},
    };
    for (const Case& c : cases) {
        CharSetFixture f(c.devType);
        f.FillAll();
        CCharSet::Rows rows{};
        const bool got = f.cs.GetUserChar(c.n, rows);
        EXPECT_EQ(got, c.offset >= 0) << c.devType << "/" << c.n;
        if (c.offset < 0)
            continue;
        for (size_t r = 0; r < 8; ++r)
            EXPECT_EQ(rows[r], CharSetFixture::Pattern(c.group, size_t(c.offset) + r));

        const CCharSet::Rows mine = {1, 2, 3, 4, 5, 6, 7, 8};
        f.cs.SetUserChar(c.n, mine);
        const uint8_t* buf = f.cs.GetFontBuffer(c.group);
        EXPECT_TRUE(std::equal(mine.begin(), mine.end(), buf + c.offset));
        // Every valid offset is at least 64, so the byte just before the character exists and must
        // keep its pattern.
        EXPECT_EQ(buf[c.offset - 1], CharSetFixture::Pattern(c.group, size_t(c.offset) - 1));
        // Skipped when the character ends at the buffer's end, where there is no following byte to
        // check.
        if (c.offset + 8 < int(CCharSet::kFontBufSize)) {
            EXPECT_EQ(buf[c.offset + 8], CharSetFixture::Pattern(c.group, size_t(c.offset) + 8));
        }
    }
}

// A type 706 set with only the ALT buffer filled. Reading finds no F706 buffer, and writing
// neither creates one nor touches ALT.
TEST(CharSetGroups, OutOfRangeOrMissingBufferWritesNothing)
{
    CharSetFixture f(706);
    f.Fill(CharGroup::Alt); // another group's buffer only
    CCharSet::Rows rows{};
    EXPECT_FALSE(f.cs.GetUserChar(130, rows));
    f.cs.SetUserChar(130, CCharSet::Rows{9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(f.cs.GetFontBuffer(CharGroup::F706), nullptr);
    const uint8_t* alt = f.cs.GetFontBuffer(CharGroup::Alt);
    for (size_t i = 0; i < CCharSet::kFontBufSize; ++i)
        ASSERT_EQ(alt[i], CharSetFixture::Pattern(CharGroup::Alt, i));

    f.Fill(CharGroup::F706);
    // Character 3 is below 706's range of 128 to 255, so the filled buffer stays as it was.
    f.cs.SetUserChar(3, CCharSet::Rows{9, 9, 9, 9, 9, 9, 9, 9});
    const uint8_t* b706 = f.cs.GetFontBuffer(CharGroup::F706);
    for (size_t i = 0; i < CCharSet::kFontBufSize; ++i)
        ASSERT_EQ(b706[i], CharSetFixture::Pattern(CharGroup::F706, i));
}

TEST(CharSetGroups, ClearUserCharsZeroesTheEightCharactersOfAltAndInt)
{
    struct Case {
        uint16_t devType;
        CharGroup group;
        int from; // -1: nothing cleared
    };
    const Case cases[] = {{14, CharGroup::Alt, 1792}, {167, CharGroup::Int, 64}, {706, CharGroup::F706, -1}};
    for (const Case& c : cases) {
        CharSetFixture f(c.devType);
        f.FillAll();
        f.cs.ClearUserChars();
        for (CharGroup g : {CharGroup::Alt, CharGroup::F706, CharGroup::Int}) {
            const uint8_t* buf = f.cs.GetFontBuffer(g);
            for (int i = 0; i < int(CCharSet::kFontBufSize); ++i) {
                // Exactly 64 bytes (eight characters of eight rows) from the group's first user
                // character are zeroed. The 706 group is left whole.
                const bool cleared = g == c.group && c.from >= 0 && i >= c.from && i < c.from + 64;
                ASSERT_EQ(buf[i], cleared ? 0 : CharSetFixture::Pattern(g, size_t(i))) << c.devType << " byte " << i;
            }
        }
    }
    // Clearing with no buffer filled must not create one.
    CharSetFixture missing(14);
    missing.cs.ClearUserChars(); // no buffer: nothing to do, nothing created
    EXPECT_EQ(missing.cs.GetFontBuffer(CharGroup::Alt), nullptr);
}

TEST(CharSetGroups, FrameCharacters)
{
    struct Case {
        uint16_t devType;
        uint8_t corners[6]; // kinds 0..5
    };
    // ALT returns its own corner bytes, while INT and 706 return kinds 1 to 4 unchanged. Kinds 0
    // and 5, kind -1 and any type of no group give 0.
    const Case cases[] = {
        {14, {0, 0xBA, 0xD6, 0xD2, 0xB7, 0}},
        {118, {0, 1, 2, 3, 4, 0}},
        {706, {0, 1, 2, 3, 4, 0}},
        {999, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        CharSetFixture f(c.devType);
        for (int kind = 0; kind <= 5; ++kind)
            EXPECT_EQ(f.cs.GetFrameChar(kind), c.corners[kind]) << c.devType << "/" << kind;
        EXPECT_EQ(f.cs.GetFrameChar(-1), 0);
    }
}

} // namespace
