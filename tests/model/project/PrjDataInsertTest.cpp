// The project's lists adopt what is inserted: an entry a list refuses is freed
// at once, with its data, so nothing is left outside the project (the
// sanitizer tree checks that no refused insert leaks).
#include "model/project/CharDef.h"
#include "model/project/Mnu.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/PrnTxt.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/TimeVal.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orv;

namespace {

// Each entry of a case has the same key, so the second insert is refused.
struct Case {
    // Label for SCOPED_TRACE.
    const char* name;
    // Builds a fresh entry on every call and returns its index, or -1 when the list refuses it.
    std::function<int(CPrjData&)> insert;
    // Gives the list the entry should land in.
    std::function<const CColl*(const CPrjData&)> list;
};

// Gives the text two rows before insertion, so a refused text carries data that must be freed
// along with it.
CPrjOpTxt* WithRow(std::unique_ptr<CPrjOpTxt>& text)
{
    text->SetRowCount(2);
    return text.get();
}

} // namespace

TEST(PrjDataInsert, RefusedEntryIsFreedAndTheFirstStays)
{
    // Each lambda creates an entry with the same key on every call, e.g. two "W1" word variables,
    // so the second insert collides with the first.
    const Case cases[] = {
        {"variable", [](CPrjData& p) { return p.InsVar(std::make_unique<CPrjVarWord>("W1", 10, 1, 33, 1)); },
         [](const CPrjData& p) -> const CColl* { return p.GetVarList(); }},
        {"variable with kind data",
         [](CPrjData& p) { return p.InsVar(std::make_unique<CPrjIntVarHex>("[Z078]", 0, 1, 249, 0, 0, "1B")); },
         [](const CPrjData& p) -> const CColl* { return p.GetVarList(); }},
        {"firmware variable",
         [](CPrjData& p) { return p.InsFwVar(std::make_unique<CPrjIntVarHex>("[Z079]", 0, 1, 249, 0, 0, "1B")); },
         [](const CPrjData& p) -> const CColl* { return p.GetFwVarList(); }},
        {"operator text",
         [](CPrjData& p) {
             auto text = std::make_unique<CPrjOpTxt>(4);
             WithRow(text);
             return p.InsOpTxt(std::move(text));
         },
         [](const CPrjData& p) -> const CColl* { return p.GetOpTxtList(); }},
        {"menu", [](CPrjData& p) { return p.InsMnu(std::make_unique<CPrjMnu>(1, "M", 0)); },
         [](const CPrjData& p) -> const CColl* { return p.GetMnuList(); }},
        {"message text", [](CPrjData& p) { return p.InsMsgTxt(std::make_unique<CMsgTxt>(4, 2, 1, 0)); },
         [](const CPrjData& p) -> const CColl* { return p.GetMsgTxtList(); }},
        {"history text", [](CPrjData& p) { return p.InsHistTxt(std::make_unique<CHistTxt>(7)); },
         [](const CPrjData& p) -> const CColl* { return p.GetHistTxtList(); }},
        {"help text", [](CPrjData& p) { return p.InsHlpTxt(2, std::make_unique<CKindTxt>(1)); },
         [](const CPrjData& p) -> const CColl* { return p.GetHlpTxtList(2); }},
        {"operator printer text", [](CPrjData& p) { return p.InsOpPrnTxt(std::make_unique<COpPrnTxt>(12)); },
         [](const CPrjData& p) -> const CColl* { return p.GetOpPrnTxtList(); }},
        {"message printer text", [](CPrjData& p) { return p.InsMsgPrnTxt(std::make_unique<CMsgPrnTxt>(8, 1)); },
         [](const CPrjData& p) -> const CColl* { return p.GetMsgPrnTxtList(); }},
        {"time switch",
         [](CPrjData& p) {
             auto timer = std::make_unique<CPrjTimer>(1, "Heizung");
             // The timer takes a raw new CTimeVal, so a refused timer must free it as well.
             timer->AddTimeVal(new CTimeVal(60, 120));
             return p.InsTimer(std::move(timer));
         },
         [](const CPrjData& p) -> const CColl* { return p.GetTimerList(); }},
        {"character",
         [](CPrjData& p) {
             // Two entries for character 0x81 collide on that code.
             return p.InsCharDef(std::make_unique<CCharDef>(0x81, CCharDef::Rows{1, 2}));
         },
         [](const CPrjData& p) -> const CColl* { return p.GetCharDefColl(); }},
        {"key action", [](CPrjData& p) { return p.InsSkAct(std::make_unique<CPrjSkAct>(1, "Motor ein")); },
         [](const CPrjData& p) -> const CColl* { return p.GetSkActList(); }},
        {"key text", [](CPrjData& p) { return p.InsSkTxt(std::make_unique<CPrjSkTxt>(0)); },
         [](const CPrjData& p) -> const CColl* { return p.GetSkTxtList(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own project, with no panel, so earlier cases leave nothing behind and
        // before counts whatever the constructor adds.
        CPrjData prj(nullptr);
        const CColl* list = c.list(prj);
        ASSERT_NE(list, nullptr);
        const int before = list->GetCount();
        const int index = c.insert(prj);
        ASSERT_GE(index, 0);
        // The first entry's pointer is kept to prove the refused insert neither replaced nor moved
        // it.
        const CObj* first = list->At(index);
        // -1 is the refusal; the count must grow by one only, from the first insert.
        EXPECT_EQ(c.insert(prj), -1);
        EXPECT_EQ(list->GetCount(), before + 1);
        EXPECT_EQ(list->At(index), first);
    }
}

// The time switch's name reaches "[Z022]" only when the switch was taken.
TEST(PrjDataInsert, RefusedTimeSwitchLeavesItsNameOut)
{
    CPrjData prj(nullptr);
    // [Z022] holds seven state texts in the project pool. Inserting a timer writes its name into
    // the state text at the timer's number.
    auto z022 = std::make_unique<CPrjIntVarStr>("[Z022]", 0x33FB, 2, 154, 0, 0, prj.GetTextPool());
    z022->SetTxtCount(7);
    const CPrjIntVarStr* states = z022.get();
    ASSERT_GE(prj.InsVar(std::move(z022)), 0);
    ASSERT_GE(prj.InsTimer(std::make_unique<CPrjTimer>(2, "Heizung")), 0);
    // The second timer has the same number 2 and is refused, so "Licht" must not overwrite the
    // name already held there.
    EXPECT_EQ(prj.InsTimer(std::make_unique<CPrjTimer>(2, "Licht")), -1);
    EXPECT_STREQ(states->GetStateTxt(2), "Heizung");
}
