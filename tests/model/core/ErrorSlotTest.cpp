/*
 * Checks by table that an ErrorSlot keeps the first nonzero error code together with the word
 * given with it, ignores every later code and its word, and empties on Take, which returns the
 * kept code. Each case replays its steps on a fresh slot and then compares the code, the word, the
 * Failed flag and the value from the last Take. Fail is expected to act like Set on the slot and
 * to answer StepResult::Failed each time.
 */
#include "model/core/ErrorSlot.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

using namespace orv;

namespace {

// One action on the slot. Code and word default to 0, so a Set or Fail may leave out its word, and
// a Take uses neither.
struct Step {
    enum Kind { Set, Fail, Take } kind;
    uint16_t code = 0;
    uint16_t word = 0;
};

TEST(ErrorSlot, KeepsTheFirstErrorWithItsWordUntilTaken)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        uint16_t code;
        uint16_t word;
        // What the last Take returned, or 0 when the steps hold no Take.
        uint16_t lastTaken;
    };
    const Case cases[] = {
        {"empty slot", {}, 0, 0, 0},
        {"first wins", {{Step::Set, 5, 0}, {Step::Set, 7, 0}}, 5, 0, 0},
        {"word stays with the first", {{Step::Set, 9, 1234}, {Step::Set, 5, 99}}, 9, 1234, 0},
        {"no word from a later error", {{Step::Set, 5}, {Step::Set, 9, 1234}}, 5, 0, 0},
        {"zero keeps nothing", {{Step::Set, 0, 42}, {Step::Set, 6, 1}}, 6, 1, 0},
        {"take clears code and word", {{Step::Set, 9, 1234}, {Step::Take}}, 0, 0, 9},
        {"after take the next error wins", {{Step::Set, 5}, {Step::Take}, {Step::Set, 7, 3}}, 7, 3, 5},
        {"take of an empty slot", {{Step::Take}}, 0, 0, 0},
        {"a failure keeps the first error", {{Step::Set, 5, 1}, {Step::Fail, 15, 2}}, 5, 1, 0},
        {"a failure sets an empty slot", {{Step::Fail, 15, 2}}, 15, 2, 0},
        {"a failure after take is kept", {{Step::Set, 5}, {Step::Take}, {Step::Fail, 20}}, 20, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorSlot slot;
        // Stays 0 unless a Take runs, so every case without a Take expects lastTaken 0.
        uint16_t taken = 0;
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::Set:
                slot.Set(s.code, s.word);
                break;
            case Step::Fail:
                EXPECT_EQ(slot.Fail(s.code, s.word), StepResult::Failed);
                break;
            case Step::Take:
                taken = slot.Take();
                break;
            }
        }
        EXPECT_EQ(slot.Code(), c.code);
        EXPECT_EQ(slot.Word(), c.word);
        // Failed is checked against the expected code rather than a column of its own: a slot
        // counts as failed exactly when it holds a nonzero code.
        EXPECT_EQ(slot.Failed(), c.code != 0);
        EXPECT_EQ(taken, c.lastTaken);
    }
}

// A step answers a word: no bare number reads as a result, and no result
// reads as a number to compare or pass on.
static_assert(!std::is_convertible_v<int, StepResult> && !std::is_convertible_v<StepResult, int>);

} // namespace
