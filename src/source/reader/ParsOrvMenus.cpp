// The menu and time-switch statements of the project source parser: menus
// with their node grids, time switches with their switching times.
#include "source/reader/ParsOrv.h"

#include "model/core/CatalogueIds.h"
#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/SkTxt.h"
#include "model/project/TimeVal.h"
#include "source/reader/SrcKeywords.h"

#include <memory>
#include <string>

namespace orv {

namespace {

// Time switch numbers run from 0 to this value.
constexpr uint16_t kMaxTimerNum = 7;
// A time switch holds at most this many switching periods.
constexpr int kMaxSwitchTimes = 8;
// Week schedules take a day field from 0 up to this value.
constexpr uint16_t kMaxDay = 10;

} // namespace

StepResult CParsOrv::DoMenu()
{
    if (!ExpectKeyword(kw::kMenu))
        return StepResult::NotMine;
    if (!ExpectComma())
        return StepResult::Failed;
    const std::string name(ReadIdent());
    // An empty identifier means ReadIdent found none there.
    if (name.empty())
        return XError(xerr::kMenuebezeichnerMax16StellenErwartet);
    CPrjMnuList* menus = m_prj->GetMnuList();
    if (menus->FindByName(name) != nullptr)
        return XError(xerr::kEineDefinitionFuerDiesesMenue);
    if (!ExpectComma())
        return StepResult::Failed;
    uint16_t num = 0;
    if (GetNum16(num, 1, 127) != StepResult::Done)
        return XError(xerr::kMenuenummer1127Erwartet_521);
    if (menus->FindByNum(num) != nullptr)
        return XError(xerr::kDieseMenuenummerWirdSchonVerwendet_522);
    // A mask that is not four hex digits leaves the panel's default.
    uint16_t mask = m_prj->GetMnuOptMask();
    const Position afterNum = Tell();
    uint16_t given = 0;
    // An optional ",hhhh" sets the mask. If the comma is followed by no valid hex value, the
    // position goes back so that the comma stays for whatever reads next.
    if (ExpectChar(',') && GetHex16(given, 0, 0xFFFF) == StepResult::Done)
        mask = given;
    else
        Seek(afterNum);
    ResetContext();
    // The narrowing cast keeps the value, because num is at most 127.
    m_openMnu = menus->Adopt(std::make_unique<CPrjMnu>(static_cast<uint8_t>(num), name, mask));
    return StepResult::Done;
}

// The closing tests of a menu and a softkey text: each must have got its
// first node or function-key group by the line that follows it.
StepResult CParsOrv::MissingNodeOrKey()
{
    // A menu that is open with a node list but no node yet fails on any line that is not NODE,
    // because DoNode calls this test when its keyword is missing.
    if (m_openMnu != nullptr && m_openMnu->GetSubList() != nullptr && m_openMnu->GetSubList()->GetCount() == 0)
        return XError(xerr::kFuerEinMenueMussMindestens);
    // A softkey text is accepted only when a key group was already read or the current line starts
    // one.
    if (m_openSkTxt != nullptr && !m_skKeysRead && !AtKeyGroup())
        return XError(xerr::kEsMussMindestensEineSoftkeyzeile);
    // NotMine lets the other statements try the line when neither test fails.
    return StepResult::NotMine;
}

StepResult CParsOrv::DoNode()
{
    if (!ExpectKeyword(kw::kNode))
        return MissingNodeOrKey();
    // Nodes are taken only while a menu with a node list is open.
    if (m_openMnu == nullptr || m_openMnu->GetSubList() == nullptr)
        return XError(xerr::kKnotendefinitionenKoennenNurDirektNach);
    if (!ExpectComma())
        return StepResult::Failed;
    uint16_t num = 0;
    if (GetNum16(num, 1, 255) != StepResult::Done)
        return XError(xerr::kAktuelleKnotennummer1255Erwartet_511);
    if (m_openMnu->GetSubList()->FindByNum(num) != nullptr)
        return XError(xerr::kEineDefinitionFuerDiesenKnoten_512);
    // Left, right, down, up: 0 leads nowhere, the node itself is refused.
    static constexpr uint16_t kLinkErrors[4] = {xerr::kNummerDesLinkenKnotens0_513, xerr::kNummerDesRechtenKnotens0_515,
                                                xerr::kNummerDesUnterenKnotens0_516,
                                                xerr::kNummerDesOberenKnotens0_517};
    uint16_t links[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (!ExpectComma())
            return StepResult::Failed;
        if (GetNum16(links[i], 0, 255) != StepResult::Done)
            return XError(kLinkErrors[i]);
        // Neighbours are only range-checked here. Only a link back to the node itself is refused.
        if (links[i] == num)
            return XError(xerr::kAktuellerKnotenKannNichtNachbarknoten_514);
    }
    if (!ExpectComma())
        return StepResult::Failed;
    // The panel family only decides which range error is shown, while the bound comes from
    // MaxNodeTextNum.
    const bool wide = Cur().InFamily(Family::F706);
    uint16_t textNum = 0;
    if (GetNum16(textNum, 0, MaxNodeTextNum(Cur())) != StepResult::Done)
        return XError(wide ? xerr::kBedientextnummer0255Erwartet : xerr::kBedientextnummer0127Erwartet_499);
    // The operating text must be defined before the node that names it.
    auto* text = static_cast<CPrjOpTxt*>(m_prj->GetOpTxtList()->FindByNum(textNum));
    if (text == nullptr)
        return XError(xerr::kDerAngegebeneBedientextWurdeNoch_518);
    // The first node inserted into a menu is marked as the start node.
    const uint8_t start = m_openMnu->GetSubList()->GetCount() == 0 ? 1 : 0;
    auto node = std::make_unique<CPrjMnuNode>(static_cast<uint8_t>(num), static_cast<uint8_t>(links[0]),
                                              static_cast<uint8_t>(links[1]), static_cast<uint8_t>(links[2]),
                                              static_cast<uint8_t>(links[3]), text, start);
    // The node is released to the menu only when InsNode reports success. Otherwise the unique_ptr
    // deletes it, and the line still counts as done.
    if (m_openMnu->InsNode(node.get()))
        node.release();
    return StepResult::Done;
}

StepResult CParsOrv::DoTimer()
{
    if (!ExpectKeyword(kw::kTimer))
        return StepResult::NotMine;
    if (!ExpectComma())
        return StepResult::Failed;
    const std::string name(ReadIdent());
    if (name.empty())
        return XError(xerr::kZeitschaltuhrbezeichnerMax16Stellen);
    CTimerList* timers = m_prj->GetTimerList();
    if (timers->FindByName(name) != nullptr)
        return XError(xerr::kEineDefinitionFuerDieseZeitschaltuhr);
    if (!ExpectComma())
        return StepResult::Failed;
    uint16_t num = 0;
    // The range is 0 to kMaxTimerNum.
    if (GetNum16(num, 0, kMaxTimerNum) != StepResult::Done)
        return XError(xerr::kZeitschaltuhrnummer07Erwartet);
    if (timers->FindByNr(num) != nullptr)
        return XError(xerr::kDieseZeitschaltuhrnummerWirdSchon);
    ResetContext();
    auto timer = std::make_unique<CPrjTimer>(num, name);
    CPrjTimer* placed = timer.get();
    // Only a non-negative insertion result opens the timer for the SCHEDULE and week lines that
    // follow.
    if (m_prj->InsTimer(std::move(timer)) >= 0)
        m_openTimer = placed;
    return StepResult::Done;
}

// hh:mm:ss as seconds of the day; the errors of the minutes and seconds
// follow the one of the hours.
StepResult CParsOrv::ReadClock(uint32_t& seconds, uint16_t hourError)
{
    static constexpr uint16_t kHi[3] = {23, 59, 59};
    static constexpr uint32_t kScale[3] = {3600, 60, 1};
    seconds = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !ExpectChar(':'))
            return SignError(':');
        uint16_t v = 0;
        // For a bad field the error id is hourError plus the field index, so the minute error is
        // hourError + 1 and the second error is hourError + 2.
        if (GetNum16(v, 0, kHi[i]) != StepResult::Done)
            return XError(static_cast<uint16_t>(hourError + i));
        // For example, 12:30:05 gives 12*3600 + 30*60 + 5 = 45005. The largest value is 23:59:59,
        // which gives 86399.
        seconds += v * kScale[i];
    }
    return StepResult::Done;
}

StepResult CParsOrv::ReadSchedule(bool week)
{
    if (m_openTimer == nullptr)
        return XError(xerr::kSchaltzeitpunkteKoennenNurDirektNach);
    const CTimeValList* times = m_openTimer->GetTimes();
    // A timer without a time list yet counts as having no periods.
    if (times != nullptr && times->GetCount() >= kMaxSwitchTimes)
        return XError(xerr::kFuerDiesenTimerSindBereits);
    uint32_t value[2] = {0, 0};
    static constexpr uint16_t kDayErrors[2] = {xerr::kTagangabeDesEinschaltzeitpunktesErwartet,
                                               xerr::kTagangabeDesAusschaltzeitpunktesErwartet};
    static constexpr uint16_t kHourErrors[2] = {xerr::kStundenangabeDesEinschaltzeitpunktes,
                                                xerr::kStundenangabeDesAusschaltzeitpunktes};
    // The first pass reads the switch-on point and the second the switch-off point, each after a
    // comma.
    for (int i = 0; i < 2; ++i) {
        if (!ExpectComma())
            return StepResult::Failed;
        uint16_t day = 0;
        if (week) {
            if (GetNum16(day, 0, kMaxDay) != StepResult::Done)
                return XError(kDayErrors[i]);
            if (!ExpectComma())
                return StepResult::Failed;
        }
        uint32_t clock = 0;
        ORV_TRY(ReadClock(clock, kHourErrors[i]));
        // A week entry adds whole days. For example, day 2 at 06:00:00 gives 2*kSecondsPerDay +
        // 21600. A plain SCHEDULE keeps day 0, so its value is the clock alone.
        value[i] = day * CTimeVal::kSecondsPerDay + clock;
    }
    // A period that neither starts nor ends switches nothing.
    if (value[0] != 0 || value[1] != 0)
        m_openTimer->AddTimeVal(new CTimeVal(value[0], value[1]));
    return StepResult::Done;
}

StepResult CParsOrv::DoSchedule()
{
    if (!ExpectKeyword("SCHEDULE"))
        return StepResult::NotMine;
    // SCHEDULE lines carry no day fields.
    return ReadSchedule(false);
}

StepResult CParsOrv::DoSchedWeek()
{
    if (!ExpectKeyword(kw::kSchedWeek))
        return StepResult::NotMine;
    return ReadSchedule(true);
}

} // namespace orv
