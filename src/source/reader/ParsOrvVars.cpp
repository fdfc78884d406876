// The variable statements of the project source parser: VAR, STATE and
// INTERN_VAR.
#include "source/reader/ParsOrv.h"

#include "model/core/CatalogueIds.h"
#include "model/project/DrvParColl.h"
#include "model/project/DrvParItem.h"
#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/PrjVarList.h"
#include "model/project/SpsPar.h"
#include "source/reader/SrcKeywords.h"
#include "model/project/VarType.h"

#include <array>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string_view>

namespace orv {

namespace {

// Builds 10 to the power n by repeated multiplication; callers pass at most 8 (BCD digits) or 10
// (digits plus decimals), so the result, at most 10000000000, always fits in 64 bits. For example,
// n = 4 gives 10000.
uint64_t Pow10(int n)
{
    uint64_t v = 1;
    for (int i = 0; i < n; ++i)
        v *= 10;
    return v;
}

// Display span and PLC span, reduced, must each fit a data word.
bool RatioFits(uint64_t dspSpan, uint64_t plcSpan)
{
    // Spans that fit a word fit it reduced too: nearly every variable is
    // answered without the divisions.
    if (dspSpan <= 65535 && plcSpan <= 65535)
        return dspSpan != 0 || plcSpan != 0;
    // Both spans are reduced by their common divisor. For example, display span 100000 against PLC
    // span 50000 gives gcd 50000 and reduced spans 2 and 1, so the ratio fits although the display
    // span alone does not.
    const uint64_t g = std::gcd(dspSpan, plcSpan);
    // The gcd is zero only when both spans are zero, and then there is no ratio to scale by.
    if (g == 0)
        return false;
    return dspSpan / g <= 65535 && plcSpan / g <= 65535;
}

// A plain linear comparison against each listed name; an empty list matches nothing.
bool NameIn(std::string_view name, std::initializer_list<std::string_view> names)
{
    for (const auto n : names)
        if (name == n)
            return true;
    return false;
}

bool IsSkRowName(std::string_view name)
{
    return name == "[Z084]" || name == "[Z085]";
}

} // namespace

// A further data word of a variable: it needs an item that is not reserved
// for the panel's system tasks.
StepResult CParsOrv::VarNextWord(uint16_t adr)
{
    // Looks up the item at the given data word. A missing item and an item of system kind are
    // refused with different errors. DoVar calls this for adr + 1 on two-word formats and for
    // every further word of an ASCII variable.
    const CDrvParItem* item = m_sps->GetItems().FindItem(adr);
    if (item == nullptr)
        return XError(xerr::kEineVonDerVariableBenutzte_465);
    if (item->GetKind() == CDrvParItem::KindSys)
        return XError(xerr::kEineMitgenutzteFolgeadresseDWWird_464);
    return StepResult::Done;
}

// The lower limit lies in 0..top-1 and the upper in 1..top, and the lower must stay below the
// upper. With top = 9999, lower may be 0..9998 and upper 1..9999. Callers always pass top of at
// least 9, so top - 1 cannot wrap.
StepResult CParsOrv::ReadShownLimits(uint32_t top, uint32_t& lower, uint32_t& upper)
{
    ORV_TRY(CommaNum32(lower, 0, top - 1, xerr::kDarstellbarerMinimalwertEntspr_469));
    ORV_TRY(CommaNum32(upper, 1, top, xerr::kDarstellbarerMaximalwertEntspr_470));
    if (lower >= upper)
        return XError(xerr::kAngegebenerMaximalwertMussGroesserAls_471);
    return StepResult::Done;
}

// The first entry of kSrcFormatKeywords that matches decides the type, so the table order matters
// wherever two entries could both match.
StepResult CParsOrv::ReadVarFormat(std::string_view word, uint8_t& type)
{
    // The word is taken once: a variable line would otherwise compare the
    // line with every format before its own.
    for (const auto& f : kSrcFormatKeywords) {
        if (ExpectKeywordAhead(word, f.keyword)) {
            type = f.type;
            return StepResult::Done;
        }
    }
    // Where a failed keyword test leaves the position.
    SkipBelow(33);
    Mark();
    return XError(xerr::kVariablenformatBITSTRINGCSTRINGOder_462);
}

// Reads a VAR line in a fixed order: name, address, setpoint class, format, then the fields of
// that format. The name must be new in both the project list and the firmware list. The data word
// must exist and not be reserved for the system. Bit, PLC-string and timer variables then open a
// list of STATE lines.
StepResult CParsOrv::DoVar()
{
    // NotMine lets the caller try the line against other statements.
    if (!ExpectKeyword(kw::kVar))
        return StepResult::NotMine;
    if (!ExpectComma())
        return StepResult::Failed;
    const std::string_view name = ReadIdent();
    if (name.empty())
        return XError(xerr::kVariablenbezeichnerMax16StellenErwartet);
    // A name read holds only name characters, never a NUL to cut it at.
    if (const CPrjVar* old = m_prj->GetVarList()->FindByNameWithoutNul(name))
        return XError(old->IsInternal() ? xerr::kInterneVariableKannNichtNeu_454
                                        : xerr::kEineDefinitionFuerDieseVariable_455);
    // The firmware list may be absent, so it is searched only when present.
    if (m_prj->GetFwVarList() != nullptr && m_prj->GetFwVarList()->FindByNameWithoutNul(name) != nullptr)
        return XError(xerr::kInterneVariableKannNichtNeu_454);

    uint16_t adr = 0;
    ORV_TRY(CommaNum16(adr, 0, 65535, xerr::kAdresseDatenwortnummerErwartet_456));
    CDrvParItem* item = m_sps->GetItems().FindItem(adr);
    if (item == nullptr)
        return XError(xerr::kAngegebeneAdresseDatenwortExistiertNicht_458);
    if (item->GetKind() == CDrvParItem::KindSys)
        return XError(xerr::kDieseAdresseDatenwortWirdFuer_457);

    std::string_view setpWord;
    if (!CommaWord(setpWord))
        return StepResult::Failed;
    uint8_t setpKind = 0;
    // Setpoint classes are coded as ACTUAL 1, NOMINAL 2 and the second nominal keyword 3.
    if (ExpectKeywordAhead(setpWord, kw::kActual)) {
        setpKind = 1;
    } else if (ExpectKeywordAhead(setpWord, kw::kNominalSec)) {
        setpKind = 3;
    } else if (ExpectKeywordAhead(setpWord, kw::kNominal)) {
        setpKind = 2;
    } else {
        // Where a failed keyword test leaves the position.
        SkipBelow(33);
        Mark();
        return XError(xerr::kVariablenklasseACTUALNOMINALOderNOMINAL);
    }
    // An actual value needs an item whose direction includes toward the panel. Both nominal
    // classes need the direction toward the PLC.
    if (setpKind == 1 && (item->GetDirection() & CDrvParItem::DirToPanel) == 0)
        return XError(xerr::kDieAngegebeneAdresseDatenwortIst_460);
    if (setpKind != 1 && (item->GetDirection() & CDrvParItem::DirToPlc) == 0)
        return XError(xerr::kDieAngegebeneAdresseDatenwortIst_461);

    std::string_view formatWord;
    if (!CommaWord(formatWord))
        return StepResult::Failed;
    uint8_t type = 0;
    ORV_TRY(ReadVarFormat(formatWord, type));

    // Addresses above 32767 wrap to negative numbers here; for example, 40000 becomes -25536.
    const auto sadr = static_cast<int16_t>(adr);
    CTextPool* pool = m_prj->GetTextPool();
    std::unique_ptr<CPrjVar> var;
    if (type == vartype::kBit) {
        uint16_t bit = 0;
        ORV_TRY(CommaNum16(bit, 0, 15, xerr::kBitnummerErwartet_463));
        var = std::make_unique<CPrjVarBit>(name, sadr, setpKind, type, bit, pool);
    } else if (vartype::IsPlcString(type)) {
        auto str = std::make_unique<CPrjVarString>(name, sadr, setpKind, type, pool);
        // A PLC string starts with the largest text count; EndOfStates trims it through setLast
        // once its states have been read.
        str->SetTxtCount(CPrjVarString::kMaxStateIdx);
        var = std::move(str);
    } else if (type == vartype::kTimer) {
        var = std::make_unique<CPrjVarTimer>(name, sadr, setpKind, type, pool);
    } else if (vartype::IsBcd(type)) {
        // A two-word BCD variable also occupies adr + 1 and may have 1..8 digits; a one-word
        // variable may have 1..4.
        const bool twoWords = vartype::IsBcdTwoWords(type);
        if (twoWords && VarNextWord(static_cast<uint16_t>(adr + 1)) != StepResult::Done)
            return StepResult::Failed;
        uint16_t digits = 0;
        ORV_TRY(CommaNum16(digits, 1, twoWords ? 8 : 4,
                           twoWords ? xerr::kStellenzahl18Erwartet_467 : xerr::kStellenzahl14Erwartet_466));
        // top is the largest value the digits can show; 4 digits give 9999.
        const auto top = static_cast<uint32_t>(Pow10(digits) - 1);
        uint32_t lower = 0;
        uint32_t upper = 0;
        if (const StepResult read = ReadShownLimits(top, lower, upper); read != StepResult::Done)
            return read;
        uint16_t flag = 0;
        // The flag is optional: it is read only when a comma follows, and it must then be 0 or 1.
        if (ExpectChar(',') && GetNum16(flag, 0, 1) != StepResult::Done)
            return XError(xerr::kStellenzahl01Erwartet);
        var = std::make_unique<CPrjVarBcd>(name, sadr, setpKind, type, static_cast<uint8_t>(digits),
                                           static_cast<int32_t>(lower), static_cast<int32_t>(upper),
                                           static_cast<uint8_t>(flag));
    } else if (vartype::IsBin(type) || vartype::IsVbin(type)) {
        const bool twoWords = vartype::IsTwoWordBin(type);
        if (twoWords && VarNextWord(static_cast<uint16_t>(adr + 1)) != StepResult::Done)
            return StepResult::Failed;
        uint16_t digits = 0;
        uint16_t decimals = 0;
        ORV_TRY(CommaNum16(digits, 1, 10, xerr::kAngabeDerVorkommastellen110_472));
        ORV_TRY(CommaNum16(decimals, 0, 9, xerr::kAngabeDerNachkommastellen09_473));
        // At most ten digits in all, so full reaches 9999999999, which exceeds 32 bits; that is
        // why the BIN branch clamps it.
        if (digits + decimals > 10)
            return XError(xerr::kGesamtzahlAusVorUndNachkommastellen_474);
        const uint64_t full = Pow10(digits + decimals) - 1;
        std::array<int32_t, 4> values{};
        if (vartype::IsBin(type)) {
            // With ten digits, full = 9999999999 is cut to 4294967295.
            const auto m = static_cast<uint32_t>(std::min<uint64_t>(full, UINT32_MAX));
            uint32_t lower = 0;
            uint32_t upper = 0;
            if (const StepResult read = ReadShownLimits(m, lower, upper); read != StepResult::Done)
                return read;
            uint32_t plcLower = 0;
            uint32_t plcUpper = 0;
            // A one-word BIN variable must give a PLC span within 0..65535. A two-word variable
            // may omit it; when given, the span may reach UINT32_MAX and marks the project as
            // using double-word variables.
            const bool needPlc = !twoWords;
            if (needPlc || ExpectChar(',')) {
                // Without the PLC span the optional comma is taken already.
                if (needPlc)
                    ORV_TRY(CommaNum32(plcLower, 0, 65534, xerr::kMinimumDesSPSWertesErwartet_475));
                else if (GetNum32(plcLower, 0, UINT32_MAX - 1) != StepResult::Done)
                    return XError(xerr::kMinimumDesSPSWertesErwartet_475);
                ORV_TRY(CommaNum32(plcUpper, 1, needPlc ? 65535 : UINT32_MAX, xerr::kMaximumDesSPSWertesErwartet_476));
                if (plcLower >= plcUpper)
                    return XError(xerr::kAngegebenerMaximalwertMussGroesserAls_471);
                // For example, a display span of 0..1000 against a PLC span of 0..27648 gives
                // spans of 1000 and 27648. Both fit a word, so the scaling is accepted.
                if (needPlc && !RatioFits(upper - lower, plcUpper - plcLower))
                    return XError(xerr::kAngegebeneSkalierungNichtMoeglich_477);
                if (!needPlc)
                    m_prj->SetDWordVars(1);
            }
            values = {static_cast<int32_t>(lower), static_cast<int32_t>(upper), static_cast<int32_t>(plcLower),
                      static_cast<int32_t>(plcUpper)};
            var = std::make_unique<CPrjVarBin>(name, sadr, setpKind, type, static_cast<uint8_t>(digits),
                                               static_cast<uint8_t>(decimals), values[0], values[1], values[2],
                                               values[3]);
        } else {
            // A VBIN variable is signed, so its display range is symmetric, from -full to full.
            // For example, 3 digits and 1 decimal give -9999..9999; the range is clamped to the
            // int32 limits when full is larger.
            int32_t m = 0;
            int32_t o = 0;
            if (full > 2147483647u) {
                m = INT32_MAX;
                o = INT32_MIN;
            } else {
                m = static_cast<int32_t>(full);
                o = -m;
            }
            int32_t lower = 0;
            int32_t upper = 0;
            if (!ExpectComma())
                return StepResult::Failed;
            // The lower limit ranges over o..m-1 and the upper over o+1..m, so a valid pair with
            // lower below upper always remains possible.
            if (GetLong(lower, o, m - 1) != StepResult::Done)
                return XError(xerr::kDarstellbarerMinimalwertEntspr_469);
            if (!ExpectComma())
                return StepResult::Failed;
            if (GetLong(upper, o + 1, m) != StepResult::Done)
                return XError(xerr::kDarstellbarerMaximalwertEntspr_470);
            if (lower >= upper)
                return XError(xerr::kAngegebenerMaximalwertMussGroesserAls_471);
            int32_t plcLower = 0;
            int32_t plcUpper = 0;
            // Only a one-word VBIN variable carries a signed PLC span, taken within -32768..32767.
            if (!twoWords) {
                if (!ExpectComma())
                    return StepResult::Failed;
                if (GetLong(plcLower, -32768, 32766) != StepResult::Done)
                    return XError(xerr::kMinimumDesSPSWertesErwartet_475);
                if (!ExpectComma())
                    return StepResult::Failed;
                if (GetLong(plcUpper, -32767, 32767) != StepResult::Done)
                    return XError(xerr::kMaximumDesSPSWertesErwartet_476);
                if (plcLower >= plcUpper)
                    return XError(xerr::kAngegebenerMaximalwertMussGroesserAls_471);
                // The spans are computed in 64 bits: INT32_MAX minus INT32_MIN equals 4294967295
                // and would overflow an int32.
                const auto dspSpan = static_cast<uint64_t>(static_cast<int64_t>(upper) - lower);
                const auto plcSpan = static_cast<uint64_t>(static_cast<int64_t>(plcUpper) - plcLower);
                if (!RatioFits(dspSpan, plcSpan))
                    return XError(xerr::kAngegebeneSkalierungNichtMoeglich_477);
            }
            var = std::make_unique<CPrjVarVbin>(name, sadr, setpKind, type, static_cast<uint8_t>(digits),
                                                static_cast<uint8_t>(decimals), lower, upper, plcLower, plcUpper);
        }
    } else if (type == vartype::kWord) {
        // After an optional comma, KH selects form 1 and KY form 2. A comma followed by neither
        // keyword leaves form 0.
        uint8_t form = 0;
        if (ExpectChar(',')) {
            if (ExpectKeyword("KH"))
                form = 1;
            else if (ExpectKeyword("KY"))
                form = 2;
        }
        var = std::make_unique<CPrjVarWord>(name, sadr, setpKind, type, form);
    } else {
        // This branch handles ASCII variables. Panels of family F706 allow 1..16 words, other
        // panels 1..8.
        const bool wide = Cur().InFamily(Family::F706);
        uint16_t words = 0;
        ORV_TRY(CommaNum16(words, 1, wide ? 16 : 8,
                           wide ? xerr::kAnzahlDerVonDerASCII_479 : xerr::kAnzahlDerVonDerASCII_478));
        // Every word after the first must be usable; 3 words at address 100 check words 101 and
        // 102.
        for (uint16_t i = 1; i < words; ++i)
            ORV_TRY(VarNextWord(static_cast<uint16_t>(adr + i)));
        var = std::make_unique<CPrjVarAscii>(name, sadr, setpKind, type, static_cast<uint8_t>(words));
    }

    // Only these three kinds take STATE lines after them.
    const bool opensStates = type == vartype::kBit || vartype::IsPlcString(type) || type == vartype::kTimer;
    if (opensStates)
        ResetContext();
    // The raw pointer is taken before the move, which empties var.
    CPrjVar* placed = var.get();
    // Names are checked before, so only a full list refuses it; it is gone
    // then, and its states have nowhere to go.
    const int index = m_prj->InsVar(std::move(var));
    // A refused insert ends the line without an error, and no state list is opened.
    if (index < 0)
        return StepResult::Done;
    m_varHints.Note(*m_prj->GetVarList(), placed->GetName(), index);
    // The item is bound only after a successful insert, so a refused variable never holds a data
    // word.
    m_sps->GetItems().UseItem(*placed, item);
    if (opensStates) {
        // The open variable is owned by the project list. DoState and EndOfStates work on it until
        // the next non-STATE line.
        m_openVar = placed;
        m_nextState = 0;
    }
    return StepResult::Done;
}

// Any line other than STATE closes an open state list through EndOfStates. Without an open list
// the line is simply not handled here.
StepResult CParsOrv::NotStateLine()
{
    return m_openVar != nullptr ? EndOfStates() : StepResult::NotMine;
}

// Reads STATE,n,"text" for the variable opened by the last VAR or INTERN_VAR line.
StepResult CParsOrv::DoState()
{
    if (!ExpectKeyword(kw::kState))
        return NotStateLine();
    if (m_openVar == nullptr)
        return XError(xerr::kVorDieserAuspraegungWurdeKeine_445);
    if (!ExpectComma())
        return StepResult::Failed;
    const uint8_t type = m_openVar->GetType();
    // Index ranges and their errors: bit 0..1, timer 0..3, the internal S string 0..127,
    // everything else 0..255.
    uint16_t hi = 255;
    uint16_t rangeError = 450;
    if (type == vartype::kBit) {
        hi = 1;
        rangeError = 447;
    } else if (type == vartype::kTimer) {
        hi = 3;
        rangeError = 451;
    } else if (type == vartype::kIntSString) {
        hi = 127;
    }
    uint16_t n = 0;
    if (GetNum16(n, 0, hi) != StepResult::Done)
        return XError(rangeError);
    // A repeated index is refused, and so is any index past m_nextState. States must therefore
    // come in order without gaps: after 0 and 1, only 2 is accepted.
    if (m_openVar->GetStateTxt(n) != nullptr)
        return XError(xerr::kFuerDiesenVariablenzustandWurdeBereits);
    if (n > m_nextState)
        return XError(xerr::kEsDuerfenKeineAuspraegungenAusgelassen);
    if (!ExpectComma())
        return StepResult::Failed;
    // m_quoted is a reused member buffer; the text may be at most the display width long.
    std::string& text = m_quoted;
    ORV_TRY(ReadQuoted(text, static_cast<size_t>(DspWidth()), false));
    const PanelType cur = Cur();
    // On F043 and F118 panels, an empty timer text is stored as a single blank.
    if (type == vartype::kTimer && text.empty() && (cur.InFamily(Family::F043) || cur.InFamily(Family::F118)))
        text = " ";
    // The highest index follows the number first: the variable keeps no
    // text above it.
    auto* intStr = dynamic_cast<CPrjIntVarStr*>(m_openVar);
    if (intStr != nullptr && !IsSkRowName(m_openVar->GetName()))
        intStr->SetTxtCount(n);
    m_openVar->SetStateTxt(n, text.c_str());
    // m_nextState counts the states read so far; after state 2 it is 3.
    m_nextState = static_cast<uint16_t>(n + 1);
    return StepResult::Done;
}

// Checks the finished state list against the rules of its type and fixes the last text index. The
// list is closed on every path, error or not. n is the number of states read; states 0..4 give n =
// 5 and a last index of 4.
StepResult CParsOrv::EndOfStates()
{
    CPrjVar* var = m_openVar;
    const int n = m_nextState;
    const uint8_t type = var->GetType();
    const std::string& name = var->GetName();
    // Only CPrjVarString and CPrjIntVarStr keep a text count; for other variables this does
    // nothing.
    const auto setLast = [var](int last) {
        if (auto* str = dynamic_cast<CPrjVarString*>(var))
            str->SetTxtCount(last);
        else if (auto* intStr = dynamic_cast<CPrjIntVarStr*>(var))
            intStr->SetTxtCount(last);
    };
    // The common rule of state-text lists: three states at least.
    const auto plainList = [&]() -> StepResult {
        // NotMine on success hands the line that closed the list on, to be read as a statement of
        // its own.
        if (n < 3)
            return XError(xerr::kFuerEineCSTRINGVariable_439);
        setLast(n - 1);
        if (var->GetWidth() == 0)
            return XError(xerr::kEineSTRINGVariableMussMindestens_440);
        return StepResult::NotMine;
    };
    StepResult result = StepResult::NotMine;
    if (type == vartype::kBit) {
        // A bit variable needs state 1, and by the order rule therefore state 0 as well.
        if (var->GetStateTxt(1) == nullptr)
            result = XError(xerr::kFuerEineBITVariableMuessen_437);
        else if (var->GetWidth() == 0)
            result = XError(xerr::kEineBITVariableMussMindestens_438);
    } else if (type == vartype::kString || type == vartype::kCString) {
        result = plainList();
    } else if (type == vartype::kSString) {
        if (n < 1)
            result = XError(xerr::kEsDuerfenKeineAuspraegungenAusgelassen);
        else
            setLast(n - 1);
    } else if (type == vartype::kTimer) {
        // A timer needs state 3, and with it all four states 0..3.
        if (var->GetStateTxt(3) == nullptr)
            result = XError(xerr::kFuerEineTIMERVariableMuessen);
        else if (var->GetWidth() == 3)
            result = XError(xerr::kAuspraegungMussMindestensEinZeichen);
    } else if (vartype::IsIntString(type)) {
        if (IsSkRowName(name)) {
            if (n < 1)
                result = XError(xerr::kEsDuerfenKeineAuspraegungenAusgelassen);
            else
                setLast(n - 1);
        } else if (type != vartype::kIntSString && NameIn(name, {"[Z018]", "[Z019]", "[Z21]", "[Z22]"})) {
            // These internal names need exactly seven states, indices 0 to 6.
            if (n != 7)
                result = XError(xerr::kFuerInterneWochentagVariableMuessen);
            else
                setLast(7);
        } else if (type != vartype::kIntSString && NameIn(name, {"[Z098]", "[Z099]"})) {
            // These two need exactly eleven states, indices 0 to 10.
            if (n != 11)
                result = XError(xerr::kFuerInterneZeitschaltuhrVariableMuessen);
            else {
                setLast(10);
                if (var->GetWidth() == 0)
                    result = XError(xerr::kEineSTRINGVariableMussMindestens_440);
            }
        } else {
            result = plainList();
        }
    }
    // Cleared here, so a STATE line that follows without a new VAR or INTERN_VAR is refused.
    m_openVar = nullptr;
    return result;
}

// Reopens an existing internal variable by name. The start position is kept so that a name unknown
// to the current panel can hand back the whole line untouched.
StepResult CParsOrv::DoInternVar()
{
    const Position start = Tell();
    if (!ExpectKeyword(kw::kInternVar))
        return StepResult::NotMine;
    if (!ExpectComma())
        return StepResult::Failed;
    const std::string_view name = ReadIdent();
    const PanelType cur = Cur();
    if (cur.InFamily(Family::F706)) {
        bool known = NameIn(name, {"[Z018]", "[Z019]", "[Z098]", "[Z099]", "[Z21]", "[Z22]"});
        // F706 also accepts the names [Z076] through [Z085]; i = 76 builds "[Z076]".
        for (int i = 76; i <= 85 && !known; ++i)
            known = name == "[Z0" + std::to_string(i) + "]";
        if (!known)
            return XError(xerr::kInternerBezeichnerZ018Z019Oder);
    } else {
        const bool known =
            cur.InFamily(Family::F118) ? NameIn(name, {"[Z084]", "[Z085]", "[Z21]", "[Z22]"}) : IsSkRowName(name);
        if (!known) {
            // No statement of this panel: the line is not a statement at all.
            Seek(start);
            return StepResult::NotMine;
        }
    }
    // The project list is searched first, then the firmware list if there is one. An unknown name
    // is kept in m_unknownIntName for the error.
    CPrjVar* var = m_prj->GetVarList()->FindByName(name);
    if (var == nullptr && m_prj->GetFwVarList() != nullptr)
        var = m_prj->GetFwVarList()->FindByName(name);
    if (var == nullptr) {
        m_unknownIntName = name;
        return XError(xerr::kInternerBezeichnerZ018Z019Oder);
    }

    ResetContext();
    const uint8_t type = var->GetType();
    if (vartype::IsIntString(type)) {
        auto* str = dynamic_cast<CPrjIntVarStr*>(var);
        if (str == nullptr)
            return XError(xerr::kInternerBezeichnerZ018Z019Oder);
        // The old texts are dropped and the count preset: 6 by default, 10 for [Z098] and [Z099],
        // and for [Z084] and [Z085] 255 on F706, 127 otherwise. STATE lines then fill the texts
        // again.
        str->FreeTxts();
        int last = 6;
        if (NameIn(name, {"[Z098]", "[Z099]"}))
            last = 10;
        else if (IsSkRowName(name))
            last = cur.InFamily(Family::F706) ? 255 : 127;
        str->SetTxtCount(last);
        m_openVar = var;
        m_nextState = 0;
        return StepResult::Done;
    }
    // A hex internal variable may take an optional comma followed by a quoted hex text of up to 40
    // bytes.
    if (type == vartype::kIntHex && ExpectChar(',')) {
        std::string hex;
        // The hex text of these variables holds up to 40 data bytes.
        ORV_TRY(ReadHexQuoted(hex, 40));
        if (auto* hexVar = dynamic_cast<CPrjIntVarHex*>(var))
            hexVar->SetHexText(hex);
    }
    return StepResult::Done;
}

} // namespace orv
