// The text statements of the project source parser: the text entries, their
// rows with variables and the conversion between 20- and 40-column rows.
#include "source/reader/ParsOrv.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/project/CharSet.h"
#include "model/core/CheckedFormat.h"
#include "model/project/MsgTxt.h"
#include "model/project/NumEntry.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/PrjIntVar.h"
#include "model/project/PrjVar.h"
#include "model/project/PrjVarList.h"
#include "model/project/PrnTxt.h"
#include "model/project/RcpTxt.h"
#include "model/project/TxtRow.h"
#include "model/project/VarType.h"
#include "model/project/VarValList.h"
#include "source/reader/PanelRefusals.h"
#include "source/reader/RcpValueForms.h"
#include "source/reader/SrcIdent.h"
#include "source/reader/SrcKeywords.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace orv {

namespace {

// Parses the text statements of a project source and the rows that follow them. Each header
// statement (operator, message, recipe, history, help and the two printer kinds, each with a DEF_
// form over a number range) checks its number and rejects duplicates. It then calls ResetContext
// and opens a new entry in the project, kept in one of the m_open* pointers. TEXT, HTEXT and
// PRNTEXT then read a quoted row through ReadVarRow, which copies characters and replaces each
// @name@ by a frame of the variable's width. The row is stored as the next row number m_rowCount
// of the open entry. Between narrow and wide panels, TEXT rows are split at a word boundary into
// two 20-column rows or joined onto the previous row. FORMULAR reads one value for each variable a
// recipe collected.
constexpr int kEntryRows = 32;

// Usage masks of the text kinds.
constexpr uint32_t kMaskOpTxt = 1;
constexpr uint32_t kMaskMsgTxt = 2;
constexpr uint32_t kMaskHistRow = 4;
// Indexed by m_hlpKind (0 to 6) in OpenDisplayEntry; the seventh kind takes 4096 rather than 512,
// since 512 and 1024 belong to the two printer kinds. Every mask is tested against a variable's
// flags in ReadVarRow.
constexpr std::array<uint32_t, 7> kMaskHlpKind{8, 16, 32, 64, 128, 256, 4096};
constexpr uint32_t kMaskRcpTxt = 8192;
constexpr uint32_t kMaskOpPrn = 512;
constexpr uint32_t kMaskMsgPrn = 1024;

// Printer rows take kPrnRowLen columns and at most kPrnMaxVars variables; kPrnMaxRows is both the
// row count a printer entry is opened with and the limit DoPrnText checks.
constexpr int kPrnRowLen = static_cast<int>(kPrnRowPositions);
constexpr int kPrnMaxVars = 8;
constexpr int kPrnMaxRows = 126;

// Letters, digits, '-', the umlauts and 'ß' belong to a word; so do the
// places of variables, which are never cut.
bool IsWordChar(unsigned char c, const CCharSet* cs)
{
    // The name characters without the brackets and '_' are the letters,
    // digits and umlauts.
    if (c == '-' || c == 225 || (IsSourceIdentChar(c) && c != '[' && c != ']' && c != '_'))
        return true;
    // The frame characters 1 to 4 of the char set count as word characters, so SplitRow never cuts
    // inside a variable frame that ReadVarRow wrote.
    if (cs != nullptr)
        for (int k = 1; k <= 4; ++k)
            if (c == cs->GetFrameChar(k))
                return true;
    return false;
}

// Only trailing blanks go; a row of blanks becomes empty.
void TrimRight(std::string& text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
}

// The bytes of a hex-pair text.
std::string HexBytes(std::string_view hex)
{
    // Each pair of characters becomes one byte through HexToInt with width 2; an odd last
    // character is skipped because i + 1 must stay inside, so a 3-character text gives one byte.
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(CParser::HexToInt(hex.substr(i), 2)));
    return bytes;
}

// Checks every slot index up to kCount, so gaps with no variable are passed over; used for the
// rule that an ASCII variable shares no row with another variable.
bool HasAscii(const CTxtVarSlots& slots)
{
    for (int i = 0; i < CTxtVarSlots::kCount; ++i)
        if (slots.GetVar(i) != nullptr && slots.GetVar(i)->GetType() == vartype::kAscii)
            return true;
    return false;
}

// A missing help kind: the keyword of the kind, its number.
struct KindKeyword {
    // Matched by ReadHlpKind with ExpectKeyword; kind is the number stored into m_hlpKind on a
    // match.
    std::string_view keyword;
    uint16_t kind;
};

} // namespace

// --- Row reading ------------------------------------------------------------

StepResult CParsOrv::ReadVarRow(const RowSpec& shape, ReadRow& row)
{
    // The row is the parser's shared m_row in every caller, so text, slots and count are all
    // cleared before reading.
    row.text.clear();
    row.slots.Reset();
    row.count = 0;
    // A row must start with the opening quote; anything else is a sign error for '"'.
    if (!ExpectChar('"'))
        return SignError('"');
    // Filled only when the first variable frame is written, so rows without variables never ask
    // the char set.
    std::optional<std::array<char, 4>> frames;
    // Nothing in a row changes the char set: its display characters are
    // asked for once.
    const std::array<int16_t, 256>* const plain = !shape.printer && m_charSet != nullptr ? &PlainRunChars() : nullptr;
    for (;;) {
        // Runs of plain display characters at once: they are most of a row.
        // Most turns of the loop stand at a '$', '@' or the closing quote,
        // where the run would end at once, and do not ask for it.
        if (const std::string_view rest = Rest();
            plain != nullptr && !rest.empty() && (*plain)[static_cast<unsigned char>(rest[0])] >= 0)
            TakePlainRun(row.text, shape.rowLen, *plain);
        uint8_t c = 0;
        bool isAt = false;
        // Yields one row character in c, or sets isAt when a variable name follows; NotMine ends
        // the row and Failed aborts it.
        const StepResult r = ReadQuotedChar(c, shape.printer, isAt);
        if (r == StepResult::Failed)
            return StepResult::Failed;
        if (r == StepResult::NotMine)
            break;
        if (!isAt) {
            // Checked before the push, so with a row length of 40 the 41st character is the one
            // refused.
            if (row.text.size() >= shape.rowLen)
                return XError(shape.printer ? xerr::kDruckertextzeileUeberschreitetMaximale
                                            : xerr::kZeileUeberschreitetMaximaleZeilenlaenge_616);
            row.text.push_back(static_cast<char>(c));
            continue;
        }
        // The start of the name is kept so every error below can be marked at the name itself.
        const Position at = Tell();
        const std::string_view name = ReadIdent();
        const Position behindName = Tell();
        // A name not closed by '@' is reported at the start of the name, not where reading
        // stopped.
        if (!ExpectChar('@')) {
            Seek(at);
            Mark();
            return XError(xerr::kZeichenAlsAbschlussDes);
        }
        // Printer rows fall back to the firmware variable list when the project list has no such
        // name.
        CPrjVar* var = m_varHints.Find(*m_prj->GetVarList(), name);
        if (var == nullptr && shape.printer && m_prj->GetFwVarList() != nullptr)
            var = m_prj->GetFwVarList()->FindByName(name);
        // The stream stands at the name while the checks below run, so any XError points at it; on
        // success it moves on again behind the '@'.
        Seek(at);
        Mark();
        if (var == nullptr)
            return XError(xerr::kBezeichnerEinerDefiniertenVariable);
        // A variable must carry the usage bit of the text kind; for example a variable without bit
        // 2 is refused in a message text.
        if ((var->GetFlags() & shape.mask) == 0) {
            if (shape.printer)
                return XError(var->IsInternal() ? xerr::kDieseInterneVariableIstIm_611
                                                : xerr::kDieseVariableIstImAktuellen_612);
            return XError(var->IsInternal() ? xerr::kDieseInterneVariableIstIm_607
                                            : xerr::kDieseVariableIstImAktuellen_608);
        }
        // Variable limits per row: 8 for printer rows, kCount slots for F706 panels, otherwise the
        // project's maximum per row.
        if (shape.printer) {
            if (row.count >= kPrnMaxVars)
                return XError(xerr::kDruckertextzeileDarfMaximal8Variable_613);
        } else if (Facts().f706) {
            if (row.count >= CTxtVarSlots::kCount)
                return XError(xerr::kEineTextzeileDarfMaximal8_610);
        } else {
            // An ASCII variable must stand alone: a second variable is refused when either it or
            // one already in the row is ASCII, because the row then has count > 0.
            const bool ascii = var->GetType() == vartype::kAscii || HasAscii(row.slots);
            if (row.count >= m_prj->GetMaxVarsPerRow() || (ascii && row.count > 0))
                return XError(xerr::kEineTextzeileDarfMax4_609);
        }
        const size_t width = var->GetWidth();
        // Example: 35 characters already in a 40-column row plus a 6-wide variable give 41 and
        // fail.
        if (row.text.size() + width > shape.rowLen)
            return XError(xerr::kEingefuegteVariableUeberschreitetDas_614);
        // The name was read before the seek back; its '@' is there.
        Seek(behindName);
        // The '@' was already found before the checks, so the result is not needed.
        static_cast<void>(ExpectChar('@'));
        // col is where the variable's frame begins, taken before the frame is appended.
        const auto col = static_cast<uint8_t>(row.text.size());
        // A printer hex variable shows its own bytes, padded with blanks or cut to the variable
        // width; if the cast fails the field is all blanks.
        if (shape.printer && var->GetType() == vartype::kIntHex) {
            std::string own;
            if (const auto* hex = dynamic_cast<const CPrjIntVarHex*>(var))
                own = HexBytes(hex->GetHexText());
            own.resize(width, ' ');
            row.text += own;
        } else {
            // The frame characters are asked of the char set once a row.
            if (!frames) {
                frames.emplace();
                for (int k = 1; k <= 4; ++k)
                    (*frames)[static_cast<size_t>(k - 1)] =
                        static_cast<char>(m_charSet != nullptr ? m_charSet->GetFrameChar(k) : ' ');
            }
            const auto frame = [&frames](int k) { return (*frames)[static_cast<size_t>(k - 1)]; };
            // Width 1 gives frame character 1; a wider variable gives 2, then 3 repeated, then 4,
            // so width 4 yields 2,3,3,4; width 0 adds nothing but still takes a slot.
            if (width == 1) {
                row.text.push_back(frame(1));
            } else if (width > 1) {
                // The frame grows once and its two ends are set in it.
                row.text.append(width, frame(3));
                row.text[row.text.size() - width] = frame(2);
                row.text.back() = frame(4);
            }
        }
        // Slots are filled in reading order, so slot i holds the i-th variable of the row.
        row.slots.SetVar(row.count, var);
        row.slots.SetCol(row.count, col);
        ++row.count;
    }
    // Trailing blanks are cut, including a trailing frame of blanks when there is no char set;
    // slot columns stay as they were.
    TrimRight(row.text);
    return StepResult::Done;
}

// --- Text entries -------------------------------------------------------------

StepResult CParsOrv::ReadRange(int32_t& lowest, int32_t& highest, uint32_t hi, uint16_t rangeError)
{
    // Reads ",lo,up" with both numbers in 0..hi; a number out of range gives rangeError, and up
    // below lo gives its own error. For example ",5,3" fails on the order.
    uint32_t lo = 0;
    uint32_t up = 0;
    if (!ExpectComma())
        return StepResult::Failed;
    if (GetNum32(lo, 0, hi) != StepResult::Done)
        return XError(rangeError);
    if (!ExpectComma())
        return StepResult::Failed;
    if (GetNum32(up, 0, hi) != StepResult::Done)
        return XError(rangeError);
    if (up < lo)
        return XError(xerr::kAngegebeneBereichsobergrenzeIstKleiner_501);
    lowest = static_cast<int32_t>(lo);
    highest = static_cast<int32_t>(up);
    return StepResult::Done;
}

StepResult CParsOrv::RcpRangeError()
{
    // Fills 127 into the expected-number text of the recipe text error.
    return TextError(CheckedFormat(resErrorText(xerr::kRezepttextnummer1Erwartet), 127));
}

StepResult CParsOrv::DoOpText()
{
    // NotMine lets the caller try other statements when the keyword is absent.
    if (!ExpectKeyword(kw::kOpText))
        return StepResult::NotMine;
    if (!ExpectComma())
        return StepResult::Failed;
    // F706 panels allow numbers 0..255, others 0..127.
    const bool wide = Cur().InFamily(Family::F706);
    uint16_t num = 0;
    if (GetNum16(num, 0, wide ? 255 : 127) != StepResult::Done)
        return XError(wide ? xerr::kBedientextnummer0255Erwartet : xerr::kBedientextnummer0127Erwartet_499);
    // Duplicates are refused before ResetContext, so a refused header leaves the previous entry
    // open.
    if (m_prj->GetOpTxtList()->FindByNum(num) != nullptr)
        return XError(xerr::kDieserBedientextWurdeBereitsDefiniert);
    // Closes any open entry, writing its real row count, before the new one opens.
    ResetContext();
    auto entry = std::make_unique<CPrjOpTxt>(num);
    // The entry starts with room for kEntryRows; ResetContext later sets the count of rows
    // actually read.
    entry->SetRowCount(kEntryRows);
    // The raw pointer is taken before the move, because entry is empty afterwards.
    auto* const open = entry.get();
    // If the project does not take the entry, no operator text is open and the TEXT rows that
    // follow are refused.
    m_openOpTxt = m_prj->InsOpTxt(std::move(entry)) >= 0 ? open : nullptr;
    return StepResult::Done;
}

StepResult CParsOrv::DoDefOpText()
{
    if (!ExpectKeyword(kw::kDefOpText))
        return StepResult::NotMine;
    // A nonzero refusal is itself the error number to report.
    if (const uint16_t refused = PanelRefusal(Refused::DefOpText, Cur()))
        return XError(refused);
    int32_t lowest = 0;
    int32_t highest = 0;
    ORV_TRY(ReadRange(lowest, highest, 255, xerr::kBedientextnummer0255Erwartet));
    // A list holds one template; a second DEF_ statement is refused after its range was read.
    if (m_prj->GetOpTxtList()->GetTemplate() != nullptr)
        return XError(xerr::kDEFAULTBedientextWurdeBereitsDefiniert);
    ResetContext();
    auto entry = std::make_unique<CPrjOpTxtRange>(lowest, highest);
    entry->SetRowCount(kEntryRows);
    auto* const open = entry.get();
    m_openOpTxt = m_prj->InsOpTxt(std::move(entry)) >= 0 ? open : nullptr;
    return StepResult::Done;
}

StepResult CParsOrv::ReadMsgAttrs(uint8_t& prio, uint8_t& delMode, uint8_t& alarm, bool isTemplate)
{
    if (!ExpectComma())
        return StepResult::Failed;
    // The priority keyword must come first; none of the three gives the priority error.
    if (ExpectKeyword(kw::kInfo))
        prio = CMsgTxt::PrioInfo;
    else if (ExpectKeyword(kw::kWarning))
        prio = CMsgTxt::PrioWarning;
    else if (ExpectKeyword(kw::kFault))
        prio = CMsgTxt::PrioFault;
    else
        return XError(xerr::kMeldetextprioritaetINFOWARNINGOderFAULT);
    if (!ExpectComma())
        return StepResult::Failed;
    // Templates and F706 panels allow delete modes 1..5 and the ALARM flag; others allow 1..4
    // only.
    const bool five = isTemplate || Cur().InFamily(Family::F706);
    uint16_t mode = 0;
    if (GetNum16(mode, 1, five ? 5 : 4) != StepResult::Done)
        return XError(five ? xerr::kLoeschverhalten15Erwartet : xerr::kLoeschverhalten14Erwartet_529);
    delMode = static_cast<uint8_t>(mode);
    alarm = 0;
    if (five) {
        // If the comma is not followed by ALARM, the stream goes back before the comma so the
        // caller sees it unread.
        const Position before = Tell();
        if (ExpectChar(',')) {
            if (ExpectKeyword("ALARM"))
                alarm = 1;
            else
                Seek(before);
        }
    }
    return StepResult::Done;
}

StepResult CParsOrv::DoMsgText()
{
    if (!ExpectKeyword(kw::kMsgText))
        return StepResult::NotMine;
    if (!ExpectComma())
        return StepResult::Failed;
    // F706 and F118 panels allow message numbers up to 1023, others up to 127.
    const bool wide = Cur().InFamily(Family::F706) || Cur().InFamily(Family::F118);
    uint16_t num = 0;
    if (GetNum16(num, 0, wide ? 1023 : 127) != StepResult::Done)
        return XError(wide ? xerr::kMeldetextnummer01023Erwartet : xerr::kMeldetextnummer0127Erwartet_523);
    if (m_prj->GetMsgTxtList()->FindByNum(num) != nullptr)
        return XError(xerr::kDieserMeldetextWurdeBereitsDefiniert);
    uint8_t prio = 0;
    uint8_t delMode = 0;
    uint8_t alarm = 0;
    ORV_TRY(ReadMsgAttrs(prio, delMode, alarm, false));
    ResetContext();
    auto entry = std::make_unique<CMsgTxt>(num, prio, delMode, alarm);
    entry->SetRowCount(kEntryRows);
    auto* const open = entry.get();
    m_openMsgTxt = m_prj->InsMsgTxt(std::move(entry)) >= 0 ? open : nullptr;
    return StepResult::Done;
}

StepResult CParsOrv::DoDefMsgText()
{
    if (!ExpectKeyword(kw::kDefMsgText))
        return StepResult::NotMine;
    if (const uint16_t refused = PanelRefusal(Refused::DefText, Cur()))
        return XError(refused);
    int32_t lowest = 0;
    int32_t highest = 0;
    ORV_TRY(ReadRange(lowest, highest, 1023, xerr::kMeldetextnummer01023Erwartet));
    if (m_prj->GetMsgTxtList()->GetTemplate() != nullptr)
        return XError(xerr::kDEFAULTMeldetextWurdeBereitsDefiniert);
    uint8_t prio = 0;
    uint8_t delMode = 0;
    uint8_t alarm = 0;
    // Templates always take the five-mode form, so ALARM may follow whatever the panel.
    ORV_TRY(ReadMsgAttrs(prio, delMode, alarm, true));
    ResetContext();
    auto entry = std::make_unique<CMsgTxtRange>(lowest, highest, prio, delMode, alarm);
    entry->SetRowCount(kEntryRows);
    auto* const open = entry.get();
    m_openMsgTxt = m_prj->InsMsgTxt(std::move(entry)) >= 0 ? open : nullptr;
    return StepResult::Done;
}

StepResult CParsOrv::DoRecText()
{
    if (!ExpectKeyword("REC_TEXT"))
        return StepResult::NotMine;
    if (!ExpectComma())
        return StepResult::Failed;
    uint16_t num = 0;
    // Recipe text numbers run from 1 to the project's maximum; 0 is refused.
    if (GetNum16(num, 1, static_cast<uint16_t>(m_prj->GetMaxRcpTxtNr())) != StepResult::Done)
        return RcpRangeError();
    if (m_prj->GetRcpTxtList()->FindByNum(num) != nullptr)
        return XError(xerr::kDieserRezepttextWurdeBereitsDefiniert);
    ResetContext();
    auto entry = std::make_unique<CPrjRcpTxt>(num);
    entry->SetRowCount(kEntryRows);
    // The pointer is taken before the move and cleared again if the list does not adopt the entry.
    m_openRcpTxt = entry.get();
    if (m_prj->GetRcpTxtList()->Adopt(std::move(entry)) == nullptr)
        m_openRcpTxt = nullptr;
    return StepResult::Done;
}

StepResult CParsOrv::DoDefRecText()
{
    if (!ExpectKeyword("DEF_REC_TEXT"))
        return StepResult::NotMine;
    if (const uint16_t refused = PanelRefusal(Refused::DefText, Cur()))
        return XError(refused);
    uint32_t lo = 0;
    uint32_t up = 0;
    if (!ExpectComma())
        return StepResult::Failed;
    // The range is read here rather than by ReadRange so that both numbers report through
    // RcpRangeError.
    if (GetNum32(lo, 0, 127) != StepResult::Done)
        return RcpRangeError();
    if (!ExpectComma())
        return StepResult::Failed;
    if (GetNum32(up, 0, 127) != StepResult::Done)
        return RcpRangeError();
    if (up < lo)
        return XError(xerr::kAngegebeneBereichsobergrenzeIstKleiner_501);
    if (m_prj->GetRcpTxtList()->GetTemplate() != nullptr)
        return XError(xerr::kDEFAULTRezepttextWurdeBereitsDefiniert);
    ResetContext();
    auto entry = std::make_unique<CPrjRcpTxtRange>(static_cast<int32_t>(lo), static_cast<int32_t>(up));
    entry->SetRowCount(kEntryRows);
    m_openRcpTxt = entry.get();
    if (m_prj->GetRcpTxtList()->Adopt(std::move(entry)) == nullptr)
        m_openRcpTxt = nullptr;
    return StepResult::Done;
}

uint16_t CParsOrv::HistRefusal()
{
    return PanelRefusal(Refused::HistText, Cur());
}

StepResult CParsOrv::DoHistText()
{
    if (!ExpectKeyword(kw::kHistText))
        return StepResult::NotMine;
    // Refusal comes before any number is read.
    if (const int refused = HistRefusal())
        return XError(static_cast<uint16_t>(refused));
    if (!ExpectComma())
        return StepResult::Failed;
    uint16_t num = 0;
    if (GetNum16(num, 0, 1023) != StepResult::Done)
        return XError(xerr::kHistorytextnummer01023Erwartet);
    if (m_prj->GetHistTxtList()->FindByNum(num) != nullptr)
        return XError(xerr::kDerHistorytextWurdeBereitsDefiniert);
    ResetContext();
    auto entry = std::make_unique<CHistTxt>(num);
    entry->SetRowCount(kEntryRows);
    auto* const open = entry.get();
    m_openHistTxt = m_prj->InsHistTxt(std::move(entry)) >= 0 ? open : nullptr;
    return StepResult::Done;
}

StepResult CParsOrv::DoDefHistText()
{
    if (!ExpectKeyword(kw::kDefHistText))
        return StepResult::NotMine;
    if (const int refused = HistRefusal())
        return XError(static_cast<uint16_t>(refused));
    int32_t lowest = 0;
    int32_t highest = 0;
    ORV_TRY(ReadRange(lowest, highest, 1023, xerr::kHistorytextnummer01023Erwartet));
    // A flag of the parser, not the list's template, tracks a DEF_HIST_TEXT already read, since
    // the project may hold a template of its own.
    if (DefHistSeen())
        return XError(xerr::kDEFAULTHistorytextWurdeBereitsDefiniert);
    // Set before the entry is inserted, so a second template statement in the file is refused even
    // if this insertion fails.
    SetDefHistSeen();
    ResetContext();
    // The first template of a file replaces one the project has built in.
    if (auto* old = static_cast<CHistTxt*>(m_prj->GetHistTxtList()->GetTemplate()))
        m_prj->DelHistTxt(old);
    auto entry = std::make_unique<CHistTxtRange>(lowest, highest);
    entry->SetRowCount(kEntryRows);
    auto* const open = entry.get();
    m_openHistTxt = m_prj->InsHistTxt(std::move(entry)) >= 0 ? open : nullptr;
    return StepResult::Done;
}

StepResult CParsOrv::OpenHlpTemplate(uint16_t kind, uint16_t dupError)
{
    // A kind without a list is reported with the same error as a duplicate.
    CKindTxtList* list = m_prj->GetHlpTxtList(kind);
    if (list == nullptr)
        return XError(dupError);
    if (list->GetTemplate() != nullptr)
        return XError(dupError);
    ResetContext();
    // A help template covers every number 0..65535.
    auto entry = std::make_unique<CKindTxtRange>(0, 65535);
    entry->SetRowCount(kEntryRows);
    auto* const open = entry.get();
    // The kind chooses the usage mask the following TEXT rows check in OpenDisplayEntry.
    m_hlpKind = kind;
    m_openHlpTxt = m_prj->InsHlpTxt(kind, std::move(entry)) >= 0 ? open : nullptr;
    return StepResult::Done;
}

StepResult CParsOrv::ReadHlpKind(uint16_t& kind, bool withRecipe, bool withHistory, uint16_t error)
{
    static constexpr std::array<KindKeyword, 7> kKinds{{
        {kw::kDefault, 0},
        {kw::kMenu, 1},
        {kw::kInfo, 2},
        {kw::kWarning, 3},
        {kw::kFault, 4},
        {"HISTORY", 5},
        {"RECIPE", 6},
    }};
    // Keywords are tried in table order; HISTORY and RECIPE are only tried when the caller allows
    // them.
    for (const auto& k : kKinds) {
        if ((k.kind == 5 && !withHistory) || (k.kind == 6 && !withRecipe))
            continue;
        if (ExpectKeyword(k.keyword)) {
            kind = k.kind;
            return StepResult::Done;
        }
    }
    return XError(error);
}

StepResult CParsOrv::DoHlpText()
{
    if (!ExpectKeyword(kw::kHlpText))
        return StepResult::NotMine;
    // The source panel, not the current one, decides how the statement reads.
    const PanelType src = Src();
    // F043 and F118 sources name a kind and the number 0; the statement opens that kind's
    // template, not a numbered entry.
    if (src.InFamily(Family::F043) || src.InFamily(Family::F118)) {
        if (!ExpectComma())
            return StepResult::Failed;
        uint16_t kind = 0;
        ORV_TRY(ReadHlpKind(kind, false, false, xerr::kPrioritaetDEFAULTMENUINFOWARNING));
        if (!ExpectComma())
            return StepResult::Failed;
        uint16_t num = 0;
        if (GetNum16(num, 0, 0) != StepResult::Done)
            return XError(xerr::kHilfstextnummer0Erwartet);
        return OpenHlpTemplate(kind, xerr::kDieserHilfstextWurdeBereitsDefiniert);
    }
    // F706 sources allow only MENU with a number 0..255 and add a numbered entry to the kind 1
    // list.
    if (src.InFamily(Family::F706)) {
        if (!ExpectComma())
            return StepResult::Failed;
        if (!ExpectKeyword(kw::kMenu))
            return KeywordError(kw::kMenu);
        if (!ExpectComma())
            return StepResult::Failed;
        uint16_t num = 0;
        if (GetNum16(num, 0, 255) != StepResult::Done)
            return XError(xerr::kHilfstextnummer0255Erwartet);
        CKindTxtList* list = m_prj->GetHlpTxtList(1);
        if (list == nullptr || list->FindByNum(num) != nullptr)
            return XError(xerr::kDieserHilfstextWurdeBereitsDefiniert);
        ResetContext();
        auto entry = std::make_unique<CKindTxt>(num);
        entry->SetRowCount(kEntryRows);
        auto* const open = entry.get();
        m_hlpKind = 1;
        m_openHlpTxt = m_prj->InsHlpTxt(1, std::move(entry)) >= 0 ? open : nullptr;
        return StepResult::Done;
    }
    // Other files carry no help texts that this project could hold.
    ResetContext();
    // The rest of the line is dropped; with the context reset, the TEXT rows that follow find no
    // open entry and are refused.
    Consume(Rest().size());
    return StepResult::Done;
}

StepResult CParsOrv::DoDefHlpText()
{
    if (!ExpectKeyword(kw::kDefHlpText))
        return StepResult::NotMine;
    const PanelType cur = Cur();
    uint16_t kind = 0;
    // F043 and F118 panels may also name RECIPE, F706 panels HISTORY; other panels read no kind
    // and open the kind 0 template.
    if (cur.InFamily(Family::F043) || cur.InFamily(Family::F118)) {
        if (!ExpectComma())
            return StepResult::Failed;
        ORV_TRY(ReadHlpKind(kind, true, false, xerr::kPrioritaetDEFAULTMENUINFOWARNING));
    } else if (cur.InFamily(Family::F706)) {
        if (!ExpectComma())
            return StepResult::Failed;
        ORV_TRY(ReadHlpKind(kind, false, true, xerr::kDEFAULTMENUINFOWARNINGFAULT));
    }
    return OpenHlpTemplate(kind, xerr::kDEFAULTHilfstextWurdeBereitsDefiniert);
}

uint16_t CParsOrv::PrnRefusal()
{
    return PanelRefusal(Refused::PrnText, Cur());
}

StepResult CParsOrv::DoOpPrnText()
{
    if (!ExpectKeyword(kw::kOpPrnText))
        return StepResult::NotMine;
    if (const int refused = PrnRefusal())
        return XError(static_cast<uint16_t>(refused));
    if (!ExpectComma())
        return StepResult::Failed;
    uint16_t num = 0;
    // Operator printer text numbers start at 1, unlike operator texts.
    if (GetNum16(num, 1, 255) != StepResult::Done)
        return XError(xerr::kBediendruckertextnummer1255Erwartet_556);
    if (m_prj->GetOpPrnTxtList()->FindByNum(num) != nullptr)
        return XError(xerr::kDieserBediendruckertextWurdeBereits);
    ResetContext();
    auto entry = std::make_unique<COpPrnTxt>(num);
    // Printer texts open with room for kPrnMaxRows rows instead of kEntryRows.
    entry->SetRowCount(kPrnMaxRows);
    auto* const open = entry.get();
    m_openOpPrnTxt = m_prj->InsOpPrnTxt(std::move(entry)) >= 0 ? open : nullptr;
    return StepResult::Done;
}

StepResult CParsOrv::DoDefOpPrnText()
{
    if (!ExpectKeyword(kw::kDefOpPrnText))
        return StepResult::NotMine;
    if (const int refused = PrnRefusal())
        return XError(static_cast<uint16_t>(refused));
    uint32_t lo = 0;
    uint32_t up = 0;
    if (!ExpectComma())
        return StepResult::Failed;
    // Both bounds must lie in 1..255 and keep their order.
    if (GetNum32(lo, 1, 255) != StepResult::Done)
        return XError(xerr::kBediendruckertextnummer1255Erwartet_556);
    if (!ExpectComma())
        return StepResult::Failed;
    if (GetNum32(up, 1, 255) != StepResult::Done)
        return XError(xerr::kBediendruckertextnummer1255Erwartet_556);
    if (up < lo)
        return XError(xerr::kAngegebeneBereichsobergrenzeIstKleiner_501);
    if (m_prj->GetOpPrnTxtList()->GetTemplate() != nullptr)
        return XError(xerr::kDEFAULTBediendruckertextWurdeBereits);
    ResetContext();
    auto entry = std::make_unique<COpPrnTxtRange>(static_cast<int32_t>(lo), static_cast<int32_t>(up));
    entry->SetRowCount(kPrnMaxRows);
    auto* const open = entry.get();
    m_openOpPrnTxt = m_prj->InsOpPrnTxt(std::move(entry)) >= 0 ? open : nullptr;
    return StepResult::Done;
}

StepResult CParsOrv::ReadOutputTimes(uint8_t& value)
{
    if (!ExpectComma())
        return StepResult::Failed;
    // The output times are one hex byte from 0 to 7 after a comma.
    if (GetHexByte(value, 0, 7) != StepResult::Done)
        return XError(xerr::kAusgabezeitpunkte000701Kommt);
    return StepResult::Done;
}

StepResult CParsOrv::DoMsgPrnText()
{
    if (!ExpectKeyword(kw::kMsgPrnText))
        return StepResult::NotMine;
    if (const int refused = PrnRefusal())
        return XError(static_cast<uint16_t>(refused));
    if (!ExpectComma())
        return StepResult::Failed;
    uint16_t num = 0;
    if (GetNum16(num, 0, 1023) != StepResult::Done)
        return XError(xerr::kMeldedruckertextnummer01023Erwartet);
    if (m_prj->GetMsgPrnTxtList()->FindByNum(num) != nullptr)
        return XError(xerr::kDieserMeldedruckertextWurdeBereits);
    uint8_t times = 0;
    ORV_TRY(ReadOutputTimes(times));
    ResetContext();
    auto entry = std::make_unique<CMsgPrnTxt>(num, times);
    entry->SetRowCount(kPrnMaxRows);
    auto* const open = entry.get();
    m_openMsgPrnTxt = m_prj->InsMsgPrnTxt(std::move(entry)) >= 0 ? open : nullptr;
    return StepResult::Done;
}

StepResult CParsOrv::DoDefMsgPrnText()
{
    if (!ExpectKeyword(kw::kDefMsgPrnText))
        return StepResult::NotMine;
    if (const int refused = PrnRefusal())
        return XError(static_cast<uint16_t>(refused));
    int32_t lowest = 0;
    int32_t highest = 0;
    // The range is read before the template check, and the output times after it.
    ORV_TRY(ReadRange(lowest, highest, 1023, xerr::kMeldedruckertextnummer01023Erwartet));
    if (m_prj->GetMsgPrnTxtList()->GetTemplate() != nullptr)
        return XError(xerr::kDEFAULTMeldedruckertextWurdeBereits);
    uint8_t times = 0;
    ORV_TRY(ReadOutputTimes(times));
    ResetContext();
    auto entry = std::make_unique<CMsgPrnTxtRange>(lowest, highest, times);
    entry->SetRowCount(kPrnMaxRows);
    auto* const open = entry.get();
    m_openMsgPrnTxt = m_prj->InsMsgPrnTxt(std::move(entry)) >= 0 ? open : nullptr;
    return StepResult::Done;
}

// --- Rows -----------------------------------------------------------------------

CPrjNumEntry* CParsOrv::OpenDisplayEntry(uint32_t& mask, int& maxRows, uint16_t& limitError) const
{
    // The open pointers are tested in a fixed order; ResetContext clears all of them before each
    // entry in this file opens.
    if (m_openOpTxt != nullptr) {
        mask = kMaskOpTxt;
        const PanelType cur = Cur();
        // An operator text may have 4 rows on a panel with 4 rows and 2 otherwise, each limit with
        // its own error.
        const bool fourRows = cur.Row() && cur.Row()->rows == 4;
        maxRows = fourRows ? 4 : 2;
        limitError = fourRows ? 486 : 485;
        return m_openOpTxt;
    }
    // Message, recipe and help texts may take kEntryRows rows.
    maxRows = kEntryRows;
    if (m_openMsgTxt != nullptr) {
        mask = kMaskMsgTxt;
        limitError = 487;
        return m_openMsgTxt;
    }
    if (m_openRcpTxt != nullptr) {
        mask = kMaskRcpTxt;
        limitError = 488;
        return m_openRcpTxt;
    }
    if (m_openHlpTxt != nullptr) {
        // A kind outside the table gives mask 0, so every variable fails the usage check in
        // ReadVarRow.
        mask = m_hlpKind < kMaskHlpKind.size() ? kMaskHlpKind[m_hlpKind] : 0;
        limitError = 489;
        return m_openHlpTxt;
    }
    return nullptr;
}

StepResult CParsOrv::MissingRowText()
{
    // Reached when a statement is not TEXT: an open entry with no row 1 yet is an error, so at
    // least one TEXT row must follow a header.
    if (m_openOpTxt != nullptr && m_openOpTxt->GetRow(1) == nullptr)
        return XError(xerr::kFuerEinenBedientextMussMindestens);
    if (m_openMsgTxt != nullptr && m_openMsgTxt->GetRow(1) == nullptr)
        return XError(xerr::kFuerEinenMeldetextMussMindestens);
    if (m_openRcpTxt != nullptr && m_openRcpTxt->GetRow(1) == nullptr)
        return XError(xerr::kFuerEinenRezepttextMussMindestens);
    if (m_openHlpTxt != nullptr && m_openHlpTxt->GetRow(1) == nullptr)
        return XError(xerr::kFuerEinenHilfstextMussMindestens);
    return StepResult::NotMine;
}

void CParsOrv::StoreDisplayRow(CPrjNumEntry* entry, int num, const std::string& text, const CTxtVarSlots& slots)
{
    // Row numbers start at 1 and follow m_rowCount.
    entry->SetRow(std::make_unique<CPrjTxtRow>(static_cast<uint8_t>(num), text, &slots));
    // Only recipe texts collect variable values.
    if (entry != m_openRcpTxt)
        return;
    // A recipe holds one value for every PLC variable it shows, in the
    // order of the rows and their slots.
    CPrjVarValList& values = m_openRcpTxt->GetValList();
    for (int i = 0; i < CTxtVarSlots::kCount; ++i) {
        CPrjVar* var = slots.GetVar(i);
        // Internal variables get no value; each PLC variable is appended with the current count as
        // its index, so a row with PLC variable A and internal variable B adds one pair for A.
        if (var != nullptr && !var->IsInternal())
            values.InsertPair(var, values.GetCount());
    }
}

StepResult CParsOrv::DoText()
{
    // Any other statement goes to MissingRowText, which reports an entry left without rows.
    if (!ExpectKeyword(kw::kText))
        return MissingRowText();
    uint32_t mask = 0;
    int maxRows = 0;
    uint16_t limitError = 0;
    CPrjNumEntry* entry = OpenDisplayEntry(mask, maxRows, limitError);
    // A TEXT row with no open display entry is refused.
    if (entry == nullptr)
        return XError(xerr::kTextzeilenKoennenNurDirektNach);
    if (!ExpectComma())
        return StepResult::Failed;
    SkipBelow(33);
    const Position rowStart = Tell();
    const PanelFacts& facts = Facts();
    // A narrow target with a wide source splits rows; a wide target with a narrow F043 source
    // joins them.
    const bool split = facts.narrow && !facts.srcNarrow;
    const bool join = !facts.narrow && facts.srcNarrow && facts.srcF043;
    const int width = DspWidth();
    // When splitting, the row is read at the full 40 columns so the source's long rows still fit.
    RowSpec shape{static_cast<size_t>(split ? 40 : width), mask, false};
    ReadRow& row = m_row;
    ORV_TRY(ReadVarRow(shape, row));

    // A 40-column row that already fits the target width stays one row.
    if (split && row.text.size() > static_cast<size_t>(width))
        return SplitRow(entry, row, maxRows, limitError, rowStart);

    // Only the row after a stored, unjoined row can be joined, so source rows 1 and 2 merge, 3 and
    // 4 merge, and so on.
    if (join && !m_joinedRow && m_rowCount >= 1) {
        if (JoinRow(entry, row))
            return StepResult::Done;
    }
    // The stream goes back to the row start so the limit error marks this row.
    if (m_rowCount + 1 > maxRows) {
        Seek(rowStart);
        Mark();
        return XError(limitError);
    }
    ++m_rowCount;
    // Cleared so that the next row may join onto this one.
    m_joinedRow = false;
    StoreDisplayRow(entry, m_rowCount, row.text, row.slots);
    return StepResult::Done;
}

bool CParsOrv::JoinRow(CPrjNumEntry* entry, const ReadRow& row)
{
    // The row to join onto is the last one stored, number m_rowCount.
    const CPrjTxtRow* prev = entry->GetRow(m_rowCount);
    if (prev == nullptr)
        return false;
    const int width = DspWidth();
    const std::string& first = prev->GetText();
    // The two texts must fit one row of the target width without a separating blank.
    if (first.size() + row.text.size() > static_cast<size_t>(width))
        return false;
    const int prevCount = prev->GetFilledCount();
    // The variable limit for the joined row follows the panel family, as in ReadVarRow.
    const int maxVars = Cur().InFamily(Family::F706) ? CTxtVarSlots::kCount : m_prj->GetMaxVarsPerRow();
    if (prevCount + row.count > maxVars)
        return false;
    CTxtVarSlots slots;
    int n = 0;
    // Any ASCII variable in either row blocks joining except on F706 panels.
    bool ascii = HasAscii(row.slots);
    // The previous row's variables are copied with empty slots left out, so the new slots start
    // packed from index 0.
    for (int i = 0; i < prev->GetVarCount(); ++i) {
        const TxtVarSlot s = prev->GetVarSlot(i);
        if (s.var == nullptr)
            continue;
        ascii = ascii || s.var->GetType() == vartype::kAscii;
        slots.SetVar(n, s.var);
        slots.SetCol(n, s.col);
        ++n;
    }
    if (ascii && !Cur().InFamily(Family::F706))
        return false;
    std::string text = first;
    // A blank goes between the parts only if it still fits: 20 plus 20 characters at width 40 join
    // with none, 18 plus 20 get one.
    if (first.size() + 1 + row.text.size() <= static_cast<size_t>(width))
        text.push_back(' ');
    // Columns of the new row move right by the length of the first part; for example a first part
    // "ABC " gives shift 4, so a variable at column 2 moves to 6.
    const auto shift = static_cast<uint8_t>(text.size());
    text += row.text;
    for (int i = 0; i < row.count; ++i) {
        slots.SetVar(n, row.slots.GetVar(i));
        slots.SetCol(n, static_cast<uint8_t>(row.slots.GetCol(i) + shift));
        ++n;
    }
    // The joined row replaces the previous row under the same number.
    entry->SetRow(std::make_unique<CPrjTxtRow>(static_cast<uint8_t>(m_rowCount), text, &slots));
    // Only the new row's variables are appended, since the previous row's were collected when it
    // was stored.
    if (entry == m_openRcpTxt) {
        CPrjVarValList& values = m_openRcpTxt->GetValList();
        for (int i = 0; i < row.count; ++i)
            if (!row.slots.GetVar(i)->IsInternal())
                values.InsertPair(row.slots.GetVar(i), values.GetCount());
    }
    m_joinedRow = true;
    NoteRowsJoined();
    return true;
}

StepResult CParsOrv::SplitRow(CPrjNumEntry* entry, const ReadRow& row, int maxRows, uint16_t limitError,
                              Position rowStart)
{
    constexpr size_t kNarrow = 20;
    const std::string& text = row.text;
    // The cut goes back from column 20 to the first place where the characters on both sides are
    // not both word characters; if no such place is found it stays at 20.
    size_t cut = kNarrow;
    for (size_t p = kNarrow; p > 0; --p) {
        const bool wordBefore = IsWordChar(static_cast<unsigned char>(text[p - 1]), m_charSet);
        const bool wordAfter = p < text.size() && IsWordChar(static_cast<unsigned char>(text[p]), m_charSet);
        if (!(wordBefore && wordAfter)) {
            cut = p;
            break;
        }
    }
    // The first part loses its trailing blanks; the rest starts after the blanks at the cut.
    std::string first = text.substr(0, cut);
    TrimRight(first);
    size_t restStart = cut;
    while (restStart < text.size() && text[restStart] == ' ')
        ++restStart;
    std::string rest = text.substr(restStart);
    // At most 20 columns of the rest are kept, so anything beyond them is not stored.
    const size_t restCut = std::min(rest.size(), kNarrow);
    rest.resize(restCut);
    TrimRight(rest);

    CTxtVarSlots slots1;
    CTxtVarSlots slots2;
    int n1 = 0;
    int n2 = 0;
    // Each variable must lie wholly in one part: one that crosses the cut, starts among the
    // skipped blanks or reaches past the kept 20 columns gives SplitError.
    for (int i = 0; i < row.count; ++i) {
        CPrjVar* var = row.slots.GetVar(i);
        const size_t col = row.slots.GetCol(i);
        const size_t end = col + var->GetWidth();
        if (col < cut) {
            if (end > cut)
                return SplitError(rowStart);
            slots1.SetVar(n1, var);
            slots1.SetCol(n1, static_cast<uint8_t>(col));
            ++n1;
        } else {
            if (col < restStart || end > restStart + restCut)
                return SplitError(rowStart);
            slots2.SetVar(n2, var);
            // Columns in the second part are counted from the start of the rest.
            slots2.SetCol(n2, static_cast<uint8_t>(col - restStart));
            ++n2;
        }
    }
    // No second row is stored when the rest is empty and holds no variable.
    const int rows = rest.empty() && n2 == 0 ? 1 : 2;
    // Both rows are checked against the limit before either is stored, so a refused row adds
    // nothing.
    if (m_rowCount + rows > maxRows) {
        Seek(rowStart);
        Mark();
        return XError(limitError);
    }
    StoreDisplayRow(entry, ++m_rowCount, first, slots1);
    if (rows == 2)
        StoreDisplayRow(entry, ++m_rowCount, rest, slots2);
    m_joinedRow = false;
    NoteRowsSplit();
    return StepResult::Done;
}

StepResult CParsOrv::SplitError(Position rowStart)
{
    // The split error is marked at the start of the row.
    Seek(rowStart);
    Mark();
    return XError(xerr::kZeileKannWegenEnthaltenerVariable);
}

StepResult CParsOrv::MissingRowHText()
{
    // The history form of MissingRowText, for statements that are not HTEXT.
    if (m_openHistTxt != nullptr && m_openHistTxt->GetRow(1) == nullptr)
        return XError(xerr::kFuerEinenHistorytextMussMindestens);
    return StepResult::NotMine;
}

StepResult CParsOrv::DoHText()
{
    if (!ExpectKeyword("HTEXT"))
        return MissingRowHText();
    // The refusal is checked before the open entry, so a refused panel reports it even with no
    // history text open.
    if (const uint16_t refused = PanelRefusal(Refused::HText, Cur()))
        return XError(refused);
    if (m_openHistTxt == nullptr)
        return XError(xerr::kHistorytextzeilenKoennenNurDirektNach);
    if (!ExpectComma())
        return StepResult::Failed;
    SkipBelow(33);
    const Position rowStart = Tell();
    // History rows use the display width with no splitting or joining.
    RowSpec shape{static_cast<size_t>(DspWidth()), kMaskHistRow, false};
    ReadRow& row = m_row;
    ORV_TRY(ReadVarRow(shape, row));
    // History texts hold at most kEntryRows rows.
    if (m_rowCount + 1 > kEntryRows) {
        Seek(rowStart);
        Mark();
        return XError(xerr::kFuerDiesenHistorytextSindBereits);
    }
    ++m_rowCount;
    m_openHistTxt->SetRow(std::make_unique<CPrjTxtRow>(static_cast<uint8_t>(m_rowCount), row.text, &row.slots));
    return StepResult::Done;
}

StepResult CParsOrv::MissingRowPrnText()
{
    // An open operator printer text comes before a message printer text.
    CPrnTxt* open = m_openOpPrnTxt != nullptr ? static_cast<CPrnTxt*>(m_openOpPrnTxt) : m_openMsgPrnTxt;
    if (open != nullptr && open->GetRow(1) == nullptr)
        return XError(xerr::kFuerEinenDruckertextMussMindestens);
    return StepResult::NotMine;
}

StepResult CParsOrv::DoPrnText()
{
    if (!ExpectKeyword("PRNTEXT"))
        return MissingRowPrnText();
    // The line limit is raised before the open entry is checked, so it is also raised for a
    // PRNTEXT that is refused.
    ExtendLine(kPrnTextLineMax);
    CPrnTxt* open = m_openOpPrnTxt != nullptr ? static_cast<CPrnTxt*>(m_openOpPrnTxt) : m_openMsgPrnTxt;
    if (open == nullptr)
        return XError(xerr::kDruckertextzeilenKoennenNurDirektNach);
    if (!ExpectComma())
        return StepResult::Failed;
    SkipBelow(33);
    const Position rowStart = Tell();
    // Printer rows take the printer length and the usage mask of whichever printer text is open.
    RowSpec shape{kPrnRowLen, m_openOpPrnTxt != nullptr ? kMaskOpPrn : kMaskMsgPrn, true};
    ReadRow& row = m_row;
    ORV_TRY(ReadVarRow(shape, row));
    if (m_rowCount + 1 > kPrnMaxRows) {
        Seek(rowStart);
        Mark();
        return XError(xerr::kFuerDiesenDruckertextSindBereits_495);
    }
    ++m_rowCount;
    open->SetRow(std::make_unique<CPrnTxtLin>(static_cast<uint8_t>(m_rowCount), row.text, &row.slots));
    return StepResult::Done;
}

// --- Context ----------------------------------------------------------------------

void CParsOrv::ResetContext()
{
    // Closing sets an open entry's row count to the rows actually read, so m_rowCount may only be
    // zeroed after every entry is closed.
    const auto close = [this](auto*& entry) {
        if (entry != nullptr)
            entry->SetRowCount(m_rowCount);
        entry = nullptr;
    };
    // The state of other statement kinds is cleared too, so a text header ends any statement open
    // before it.
    m_openVar = nullptr;
    m_nextState = 0;
    m_openMnu = nullptr;
    m_openTimer = nullptr;
    m_openSkAct = nullptr;
    m_skOpCount = 0;
    m_openSkTxt = nullptr;
    m_skKeysRead = false;
    close(m_openOpTxt);
    close(m_openMsgTxt);
    close(m_openHistTxt);
    close(m_openHlpTxt);
    close(m_openRcpTxt);
    close(m_openOpPrnTxt);
    close(m_openMsgPrnTxt);
    // The help kind returns to 0 along with the open help entry.
    m_hlpKind = 0;
    m_adrRef = false;
    m_plcCollect = false;
    m_rowCount = 0;
    m_joinedRow = false;
}

// --- Recipe values ------------------------------------------------------------------

StepResult CParsOrv::DoFormular()
{
    if (!ExpectKeyword("FORMULAR"))
        return StepResult::NotMine;
    const PanelType cur = Cur();
    // Forms are refused on F043 and F706 panels.
    if (cur.InFamily(Family::F043) || cur.InFamily(Family::F706))
        return XError(xerr::kFuerDieEingestellteORVSind_623);
    // Forms belong to the open recipe text only.
    if (m_openRcpTxt == nullptr)
        return XError(xerr::kFormulareSindNurInRezepttexten);
    uint16_t form = 0;
    // The form number must be exactly 1.
    if (GetNum16(form, 1, 1) != StepResult::Done)
        return XError(xerr::kFormularnummer11Erwartet);
    const CPrjVarValList& values = m_openRcpTxt->GetValList();
    // One value is read per collected pair in list order, each after a comma; pairs without a
    // variable are passed over without reading.
    for (int i = 0; i < values.GetCount(); ++i) {
        CVarValPair* pair = values.GetAt(i);
        if (pair == nullptr || pair->GetVar() == nullptr)
            continue;
        if (!ExpectComma())
            return StepResult::Failed;
        // ", /" continues the values at the start of the next line.
        if (ExpectChar('/')) {
            // If reading the next line is cancelled, the form fails.
            ReadLine();
            if (m_cancelled)
                return StepResult::Failed;
        }
        const CPrjVar& var = *pair->GetVar();
        // The variable decides how its value is read; with no codec, the stream is set back and a
        // form data error is reported.
        const RcpValueCodec* codec = FindRcpValueCodec(var);
        if (codec == nullptr) {
            NextChar();
            Rewind();
            return XError(xerr::kFormularnutzdatenErwartet);
        }
        // Quoted codecs read a text of at most kRcpAsciiMax characters and store it in the pair;
        // others read and store the value themselves.
        if (codec->quoted) {
            ORV_TRY(ReadQuoted(m_quoted, kRcpAsciiMax, false));
            pair->SetText(m_quoted);
        } else if (codec->read(*this, var, *pair) != StepResult::Done) {
            return XError(xerr::kFormularnutzdatenErwartet);
        }
    }
    return StepResult::Done;
}

} // namespace orv
