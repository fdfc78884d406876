/*
 * Tests a pool of reference-counted shared strings and the objects that take texts from it:
 * state-text slots, single text references and a numbered list of references. Taking a text is
 * expected to add an entry on first use and share it for equal text, and releasing it drops the
 * entry once its count reaches zero. The pool keeps entries sorted by unsigned byte order, and
 * FreeAll empties it regardless of counts.
 */
#include "model/project/StateTxts.h"
#include "model/project/TextPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace orv;

namespace {

// Returns 0 for a missing text, so an entry that left the pool compares like a count of zero.
int CountOf(const CTextPool& pool, const char* text)
{
    const CSharedStr* str = pool.FindText(text);
    return str ? str->GetRefCount() : 0;
}

// Reads the texts in pool order.
std::vector<std::string> TextsOf(const CTextPool& pool)
{
    std::vector<std::string> texts;
    for (int i = 0; i < pool.GetCount(); ++i)
        texts.push_back(pool.StrAt(i)->GetSharedText());
    return texts;
}

// Two variables' state-text slots and a text reference take and release
// texts of one pool; after each step the counts and the pool size must match.
TEST(TextPool, TakeAndReleaseSequence)
{
    // The pool outlives the inner block so it can be checked for emptiness after all users are
    // destroyed.
    CTextPool pool(16, 8);
    {
        CStateTxts varA(2);
        CStateTxts varB(2);
        uint8_t widthA = 0;
        uint8_t widthB = 0;
        // Starts without a text.
        CTxtRef ref(3, nullptr, &pool);

        struct Step {
            const char* what;
            std::function<void()> act;
            int countEin, countAus, countNeu, countEIN, poolSize;
        };
        // Trace: Ein is taken three times; EIN differs in case and becomes a second entry; B0
        // moving to Aus and the reference moving to Neu each lower Ein by 1 and add an entry (pool
        // 4); releasing Neu and then A's two texts removes their entries, until B's release leaves
        // 0.
        const std::vector<Step> steps = {
            {"A0 takes Ein", [&] { varA.Set(0, "Ein", &pool, 1, widthA, 0); }, 1, 0, 0, 0, 1},
            {"B0 shares Ein", [&] { varB.Set(0, "Ein", &pool, 1, widthB, 0); }, 2, 0, 0, 0, 1},
            {"ref shares Ein", [&] { ref.SetText("Ein"); }, 3, 0, 0, 0, 1},
            {"case makes a new entry", [&] { varA.Set(1, "EIN", &pool, 1, widthA, 0); }, 3, 0, 0, 1, 2},
            {"B0 changes to Aus", [&] { varB.Set(0, "Aus", &pool, 1, widthB, 0); }, 2, 1, 0, 1, 3},
            {"ref changes to Neu", [&] { ref.SetText("Neu"); }, 1, 1, 1, 1, 4},
            {"ref released", [&] { ref.Release(); }, 1, 1, 0, 1, 3},
            {"second release changes nothing", [&] { ref.Release(); }, 1, 1, 0, 1, 3},
            {"A released", [&] { varA.ReleaseAll(); }, 0, 1, 0, 0, 1},
            {"B released", [&] { varB.ReleaseAll(); }, 0, 0, 0, 0, 0},
        };
        for (const Step& step : steps) {
            step.act();
            SCOPED_TRACE(step.what);
            EXPECT_EQ(CountOf(pool, "Ein"), step.countEin);
            EXPECT_EQ(CountOf(pool, "Aus"), step.countAus);
            EXPECT_EQ(CountOf(pool, "Neu"), step.countNeu);
            EXPECT_EQ(CountOf(pool, "EIN"), step.countEIN);
            EXPECT_EQ(pool.GetCount(), step.poolSize);
        }
        EXPECT_EQ(ref.GetText(), nullptr);
    }
    EXPECT_EQ(pool.GetCount(), 0);
}

TEST(TextPool, OrdersByUnsignedBytesWithPrefixFirst)
{
    CTextPool pool(16, 8);
    // Expected order: "" first, "B" before "a" since capitals sort lower, "a" before "ab" as a
    // prefix, and the 0x81 byte after "z" because bytes compare unsigned; a signed comparison
    // would put it first.
    const std::vector<const char*> texts = {"z",
                                            "\x81"
                                            "a",
                                            "ab",
                                            "a",
                                            "B",
                                            ""};
    std::vector<std::unique_ptr<CTxtRef>> holders;
    for (int i = 0; i < static_cast<int>(texts.size()); ++i)
        holders.push_back(std::make_unique<CTxtRef>(i, texts[static_cast<size_t>(i)], &pool));
    EXPECT_EQ(TextsOf(pool), (std::vector<std::string>{"", "B", "a", "ab", "z",
                                                       "\x81"
                                                       "a"}));
    EXPECT_EQ(pool.FindText(static_cast<const char*>(nullptr)), nullptr);
    // Lookup is case-sensitive, so "A" does not find "a".
    EXPECT_EQ(pool.FindText("A"), nullptr);
}

TEST(TextPool, ReferenceWithoutPoolStaysEmpty)
{
    // Without a pool the reference keeps no text at all, and Release is expected to do nothing.
    CTxtRef ref(1, "Ein", nullptr);
    EXPECT_EQ(ref.GetText(), nullptr);
    ref.SetText("Aus");
    EXPECT_EQ(ref.GetText(), nullptr);
    ref.Release();
}

// The reference list is keyed by the low byte of the number: 0x105 takes byte 5, so adding number
// 5 returns the existing entry's index and the caller keeps and deletes the refused reference.
TEST(TextPool, ReferenceListFindsByLowByte)
{
    CTextPool pool(16, 8);
    CTxtRefList refs(16, 8);
    EXPECT_EQ(refs.GetLast(), nullptr);
    for (int number : {0x105, 3, 7})
        refs.Add(new CTxtRef(number, "t", &pool));
    auto* sameByte = new CTxtRef(5, "u", &pool);
    EXPECT_NE(refs.RefAt(refs.Add(sameByte)), sameByte) << "the byte 5 is taken by 0x105";
    delete sameByte;

    ASSERT_NE(refs.FindNr(5), nullptr);
    EXPECT_EQ(refs.FindNr(5)->GetNr(), 0x105);
    // FindNr takes only 0 to 255, so the full number 0x105 finds nothing.
    EXPECT_EQ(refs.FindNr(0x105), nullptr) << "numbers above 255 find nothing";
    EXPECT_EQ(refs.FindNr(4), nullptr);
    // Entries sort by byte (3, 5, 7), so the last one is 7.
    EXPECT_EQ(refs.GetLast()->GetNr(), 7);

    refs.FreeAll();
    EXPECT_EQ(refs.GetCount(), 0);
    // Freeing the references also released their texts, so the pool is empty.
    EXPECT_EQ(pool.GetCount(), 0);
}

TEST(TextPool, FreeAllFreesWhateverTheCounts)
{
    CTextPool pool(16, 8);
    pool.Insert(new CSharedStr("eins"));
    auto* counted = new CSharedStr("zwei");
    // The extra reference keeps this count above one, yet FreeAll still removes the entry.
    counted->AddRef();
    pool.Insert(counted);
    pool.FreeAll();
    EXPECT_EQ(pool.GetCount(), 0);
}

} // namespace
