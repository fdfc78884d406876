// The driver statements of the project source parser: the address-reference
// list of the PLC driver and the definitions of further PLCs.
#include "source/reader/ParsOrv.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/project/DrvCfg.h"
#include "model/project/DrvTab.h"
#include "model/core/MessageBoxes.h"
#include "model/project/SpsDef.h"
#include "source/reader/SrcKeywords.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace orv {

namespace {

// Upper bound for numbers read into 16-bit fields; each range passed to ReadRefNum stays within
// it, so its casts of the bounds keep their values.
constexpr uint16_t kMax16 = 0xFFFF;
// First argument of CSpsDefList at both places where DoMultiExt or DoPlc creates the collection
// list.
constexpr int kPlcListLimit = 7;

// The attributes of an address reference in the order they are tried; DW
// stands for a data word of the block named before it.
enum class RefAttr { None, Db, Dw, Fw, Iw, Qw, Tw };

struct AttrKeyword {
    std::string_view keyword;
    RefAttr attr;
};

// ReadWordRef tries these in array order and takes the first keyword ExpectWord accepts.
constexpr std::array<AttrKeyword, 6> kAttrs{{
    {"DB", RefAttr::Db},
    {"DW", RefAttr::Dw},
    {"FW", RefAttr::Fw},
    {"IW", RefAttr::Iw},
    {"QW", RefAttr::Qw},
    {"TW", RefAttr::Tw},
}};

// The class an attribute is stored with and the driver limit of its number.
struct AttrRule {
    // Class id stored in the CDrvTabEntry5 that ReadWordRef builds.
    uint16_t cls;
    // Which of the driver's address limits caps the address when the driver's table is known.
    CDrvCfg::AdrLimit limit;
};

// Db and Dw both fall to the default. ReadWordRef reaches this only with Fw, Iw, Qw, Tw or the Dw
// that must follow a DB, so the default serves the "DB n, DW m" pair.
AttrRule RuleOf(RefAttr attr)
{
    switch (attr) {
    case RefAttr::Fw:
        return {kRefFw, CDrvCfg::kLimitFw};
    case RefAttr::Iw:
        return {kRefIw, CDrvCfg::kLimitIw};
    case RefAttr::Qw:
        return {kRefQw, CDrvCfg::kLimitQw};
    case RefAttr::Tw:
        return {kRefTw, CDrvCfg::kLimitTw};
    default:
        return {kRefDb, CDrvCfg::kLimitDw};
    }
}

// Removes at most the first entry whose key matches and then adopts the new one. A repeated WORD
// line therefore replaces its earlier entry instead of adding a second. The list takes ownership
// of fresh.
template <class List, class Entry>
void ReplaceByKey(List* list, uint16_t key, Entry* fresh)
{
    for (int i = 0; i < list->GetCount(); ++i) {
        if (list->ItemAt(i)->GetKey() == key) {
            list->Delete(list->ItemAt(i));
            break;
        }
    }
    list->Adopt(std::unique_ptr<Entry>(fresh));
}

} // namespace

// The message reads piece, the range and the "expected" text; for example piece, then "0..99",
// then the expected text.
StepResult CParsOrv::RangeError(uint16_t piece, uint32_t lo, uint32_t hi)
{
    return TextError(std::string(resError2(piece)) + " " + std::to_string(lo) + ".." + std::to_string(hi) + " " +
                     resError2(err2::kErwartet));
}

// Any result other than Done from GetNum16 becomes this range error, so a missing number and an
// out-of-range one get the same message.
StepResult CParsOrv::ReadRefNum(uint16_t& value, uint32_t lo, uint32_t hi, uint16_t piece)
{
    if (GetNum16(value, static_cast<uint16_t>(lo), static_cast<uint16_t>(hi)) == StepResult::Done)
        return StepResult::Done;
    return RangeError(piece, lo, hi);
}

StepResult CParsOrv::DoComList()
{
    if (!ExpectKeyword("COM_LIST"))
        return StepResult::NotMine;
    // ExpectKeyword only detected the statement; the reader goes back so the whole driver-specific
    // keyword can be matched.
    Rewind();
    // Another driver's key that merely begins with this one's is another
    // driver's list.
    if (m_drvCfg != nullptr && ExpectWord(ComListKeyword(m_drvCfg->GetDrvNo()))) {
        m_adrRef = true;
        return StepResult::Done;
    }
    // A list for another driver is not parsed; the rest of its line is skipped.
    Consume(Rest().size());
    const bool listDriver = m_drvCfg != nullptr && m_drvCfg->GetFlag(CDrvCfg::kFlagXref) != 0;
    if (listDriver && AskYesNo(msg::kQuerverweislisteFuerAnderenTreiberSoll)) {
        m_adrRef = true;
        return StepResult::Done;
    }
    // Answering no to a driver with a list resets the context. A driver without the flag simply
    // ignores the list's WORD lines, because m_adrRef is false.
    if (listDriver)
        ResetContext();
    m_adrRef = false;
    return StepResult::Done;
}

StepResult CParsOrv::DoWord()
{
    if (!ExpectKeyword(kw::kWord))
        return StepResult::NotMine;
    // Outside an accepted list, WORD lines are skipped without any check.
    if (!m_adrRef || m_drvCfg == nullptr) {
        Consume(Rest().size());
        return StepResult::Done;
    }
    // The driver's table and limits are known only once a driver with a
    // list was read; before that the fields are checked for their form.
    const bool known = m_drvCfg->GetFlag(CDrvCfg::kFlagXref) != 0;
    const bool indexed = m_drvCfg->GetDrvNo() == kDrvIndexedRefs;
    const uint32_t entries =
        static_cast<uint32_t>(indexed ? m_drvCfg->GetParItems2()->GetCount() : m_drvCfg->GetParItems()->GetCount());
    // The word count comes from the indexed table's count through IndexedRefWordCount, or directly
    // from the plain table's count.
    const uint32_t words = indexed ? IndexedRefWordCount(entries) : entries;
    uint16_t word = 0;
    if (known) {
        // An empty known table allows no word at all. The error marks the next field and names the
        // range 0..0.
        if (words == 0) {
            SkipBelow(33);
            Mark();
            return RangeError(err2::kWortnummer, 0, 0);
        }
        // With 40 words the range is 0..39. The min keeps the bound within 16 bits.
        ORV_TRY(ReadRefNum(word, 0, std::min<uint32_t>(words - 1, kMax16), err2::kWortnummer));
    } else if (ReadRefNum(word, 0, kMax16, err2::kWortnummer) != StepResult::Done) {
        return StepResult::Failed;
    }
    // Indexed words from 30 upward must be even: 29 passes and 31 is rejected.
    if (indexed && word >= 30 && word % 2 != 0)
        return TextError(resError2(err2::kEsSindNurGeradzahligeAdressen));
    if (!ExpectComma())
        return StepResult::Failed;
    return indexed ? ReadIndexedRef(word) : ReadWordRef(word);
}

// Reads five comma-separated numbers. The first is accepted in 0..255 but must also pass
// IsIndexedRefAttr.
StepResult CParsOrv::ReadIndexedRef(uint16_t word)
{
    uint16_t attr = 0;
    uint16_t value = 0;
    uint16_t kind = 0;
    uint16_t sub = 0;
    uint16_t extra = 0;
    ORV_TRY(ReadRefNum(attr, 0, 255, err2::kWertebereich));
    if (!IsIndexedRefAttr(attr))
        return RangeError(err2::kWertebereich, 0, 99);
    if (!ExpectComma() || ReadRefNum(value, 0, kMax16, err2::kWertebereich) != StepResult::Done)
        return StepResult::Failed;
    if (!ExpectComma() || ReadRefNum(kind, 0, kIndexedRefKindMax, err2::kWertebereich) != StepResult::Done)
        return StepResult::Failed;
    if (!ExpectComma() || ReadRefNum(sub, 0, kMax16, err2::kWertebereich) != StepResult::Done)
        return StepResult::Failed;
    if (!ExpectComma() || ReadRefNum(extra, 0, kMax16, err2::kWertebereich) != StepResult::Done)
        return StepResult::Failed;
    // The table key comes from the word through IndexedRefIndexOfWord, not from the word itself.
    const uint16_t key = IndexedRefIndexOfWord(word);
    ReplaceByKey(m_drvCfg->GetParItems2(), key,
                 new CDrvTabEntry6(key, static_cast<uint8_t>(attr), value, static_cast<uint8_t>(kind), sub, extra));
    return StepResult::Done;
}

StepResult CParsOrv::ReadWordRef(uint16_t word)
{
    const bool known = m_drvCfg->GetFlag(CDrvCfg::kFlagXref) != 0;
    // Before the driver's table is known, every number is checked only against 0..65535.
    const auto limit = [&](CDrvCfg::AdrLimit which) { return known ? m_drvCfg->GetAdrLimit(which) : kMax16; };
    // One attribute with its number, read directly after a blank.
    const auto readAttr = [this]() {
        // Skips every byte below 33, blanks and control characters alike, and marks the start of
        // the attribute for error reports.
        SkipBelow(33);
        Mark();
        for (const AttrKeyword& a : kAttrs)
            if (ExpectWord(a.keyword))
                return a.attr;
        return RefAttr::None;
    };
    const auto missing = [this]() {
        const std::string_view rest = Rest();
        // A bare 0 (a '0' at the end, or followed by a non-keyword character) is reported as an
        // invalid keyword instead of a missing attribute.
        const bool bareZero = !rest.empty() && rest[0] == '0' &&
                              !IsKeywordChar(rest.size() > 1 ? static_cast<unsigned char>(rest[1]) : 0);
        return TextError(
            resError2(bareZero ? err2::kKeinGueltigesSchluesselwort : err2::kAdressverweisattributErwartet));
    };
    const auto readEven = [this](uint16_t& value, uint16_t hi, bool evenOnly) {
        ORV_TRY(ReadRefNum(value, 0, hi, err2::kWertebereich));
        if (evenOnly && value % 2 != 0)
            return TextError(resError2(err2::kEsSindNurGeradzahligeAdressen));
        return StepResult::Done;
    };

    RefAttr attr = readAttr();
    if (attr == RefAttr::None)
        return missing();
    // DW is valid only as the second attribute of a DB pair.
    if (attr == RefAttr::Dw)
        return TextError(resError2(err2::kAdresszuweisungNichtZulaessig));
    uint16_t block = 0;
    // "DB n, DW m": the block number runs from 1 and is then followed by a required DW. For the
    // other attributes, block stays 0.
    if (attr == RefAttr::Db) {
        ORV_TRY(ReadRefNum(block, 1, limit(CDrvCfg::kLimitDb), err2::kWertebereich));
        if (!ExpectComma())
            return StepResult::Failed;
        attr = readAttr();
        if (attr == RefAttr::None)
            return missing();
        if (attr != RefAttr::Dw)
            return TextError(resError2(err2::kAdresszuweisungNichtZulaessig));
    }
    const AttrRule rule = RuleOf(attr);
    uint16_t adr = 0;
    // Only TW takes odd addresses: "FW 3" is rejected and "TW 3" is accepted.
    ORV_TRY(readEven(adr, limit(rule.limit), attr != RefAttr::Tw));
    uint8_t plc = 1;
    // The PLC suffix is read only for drivers with the multi-PLC flag; otherwise the entry belongs
    // to PLC 1.
    if (m_drvCfg->GetFlag(CDrvCfg::kFlagMultiPlc) != 0 && ReadPlcNum(plc) != StepResult::Done)
        return StepResult::Failed;
    // Entries are keyed by word number, so a later line for the same word replaces an earlier one.
    ReplaceByKey(m_drvCfg->GetParItems(), word, new CDrvTabEntry5(plc, word, rule.cls, block, adr));
    return StepResult::Done;
}

// ", PLC n" naming a PLC definition of the driver; without it PLC 1.
StepResult CParsOrv::ReadPlcNum(uint8_t& plc)
{
    plc = 1;
    // Without a comma the reader returns to where it was, so the line's further checks see the
    // same input.
    const Position before = Tell();
    if (!ExpectChar(',')) {
        Seek(before);
        return StepResult::Done;
    }
    if (!ExpectWord("PLC"))
        return KeywordError("PLC");
    uint16_t num = 0;
    ORV_TRY(ReadRefNum(num, kPlcNumRange.lo, kPlcNumRange.hi, err2::kWertebereich));
    const CSpsDefList* defs = m_drvCfg->GetParItems3();
    // The number must name a definition already handed to the driver. The definitions collected
    // under MULTI_EXT become visible here only after HandOverPlcDefs has run.
    if (defs == nullptr || defs->FindByNum(num) == nullptr)
        return TextError(resError2(err2::kFuerDiesenEintragWurdeKeine));
    plc = static_cast<uint8_t>(num);
    return StepResult::Done;
}

StepResult CParsOrv::DoMultiExt()
{
    if (!ExpectKeyword("MULTI_EXT"))
        return StepResult::NotMine;
    // An existing collection is kept, so PLC lines read before MULTI_EXT stay in it.
    if (m_plcDefs == nullptr)
        m_plcDefs = std::make_unique<CSpsDefList>(kPlcListLimit, 1);
    m_plcCollect = true;
    return StepResult::Done;
}

StepResult CParsOrv::HandOverPlcDefs()
{
    m_plcCollect = false;
    // The collection is taken out of the member first, so it is released however the hand-over
    // ends and a later MULTI_EXT starts empty.
    const std::unique_ptr<CSpsDefList> defs = std::move(m_plcDefs);
    // One stray line after MULTI_EXT must not wipe the driver's PLCs.
    if (defs == nullptr || defs->GetCount() == 0)
        return TextError(resError2(err2::kFuerMULTIEXTMussMindestens));
    // Without a driver list to receive them, the collected definitions are dropped.
    if (m_drvCfg == nullptr || m_drvCfg->GetParItems3() == nullptr)
        return StepResult::NotMine;
    // The driver's definitions are replaced by copies of the collected ones; the collection itself
    // is destroyed on return.
    m_drvCfg->GetParItems3()->DeleteAll();
    for (int i = 0; i < defs->GetCount(); ++i) {
        const CSpsDef& d = *defs->ItemAt(i);
        m_drvCfg->AddParItem3(new CSpsDef(d.GetNum(), d.GetAdr(), d.GetSlot(), d.GetRack(), d.GetName()));
    }
    // The return is NotMine even on success, so the line that ended the collection is not reported
    // as taken.
    return StepResult::NotMine;
}

StepResult CParsOrv::NotPlcLine()
{
    // Any line that is not a PLC line ends a running collection.
    return m_plcCollect ? HandOverPlcDefs() : StepResult::NotMine;
}

StepResult CParsOrv::DoPlc()
{
    if (!ExpectKeyword("PLC"))
        return NotPlcLine();
    const bool multi = m_drvCfg != nullptr && m_drvCfg->GetFlag(CDrvCfg::kFlagMultiPlc) != 0;
    // A PLC line is allowed after MULTI_EXT or for a driver with the multi-PLC flag.
    if (!m_plcCollect && !multi)
        return TextError(resError2(err2::kVorDieserAuspraegungWurdeKein));
    if (m_plcDefs == nullptr)
        m_plcDefs = std::make_unique<CSpsDefList>(kPlcListLimit, 1);
    // For a multi-PLC driver without MULTI_EXT, the first PLC line also starts a collection, which
    // the next non-PLC line hands over.
    m_plcCollect = true;
    uint16_t num = 0;
    ORV_TRY(ReadRefNum(num, kPlcNumRange.lo, kPlcNumRange.hi, err2::kWertebereich));
    // Numbers and addresses must each be unique within the collection.
    if (m_plcDefs->FindByNum(num) != nullptr)
        return TextError(std::string(resError2(err2::kSteuerungMitNummer)) + " " + std::to_string(num) + " " +
                         resError2(err2::kExistiertBereits));
    uint16_t adr = 0;
    uint16_t slot = 0;
    uint16_t rack = 0;
    if (!ExpectComma() || ReadRefNum(adr, kPlcAdrRange.lo, kPlcAdrRange.hi, err2::kWertebereich) != StepResult::Done)
        return StepResult::Failed;
    if (m_plcDefs->FindByAdr(adr) != nullptr)
        return TextError(resError2(err2::kEintragMitGleicherAdresseIst));
    if (!ExpectComma() || ReadRefNum(slot, kPlcSlotRange.lo, kPlcSlotRange.hi, err2::kWertebereich) != StepResult::Done)
        return StepResult::Failed;
    if (!ExpectComma() || ReadRefNum(rack, kPlcRackRange.lo, kPlcRackRange.hi, err2::kWertebereich) != StepResult::Done)
        return StepResult::Failed;
    // The name is the resource text followed by the number: PLC 3 gets that text with "3"
    // appended.
    const std::string name = std::string(ResourceTXT(res::kSPS_1128)) + std::to_string(num);
    m_plcDefs->Adopt(std::make_unique<CSpsDef>(static_cast<uint8_t>(num), adr, slot, rack, name.c_str()));
    return StepResult::Done;
}

} // namespace orv
