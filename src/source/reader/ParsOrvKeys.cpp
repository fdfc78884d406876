// The softkey statements of the project source parser: actions with their
// write operations, softkey texts and the function keys that run actions.
#include "source/reader/ParsOrv.h"

#include "model/core/CatalogueIds.h"
#include "model/project/PrjData.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "source/reader/SrcKeywords.h"

#include <memory>
#include <string>
#include <string_view>

namespace orv {

namespace {

// Action descriptions may hold at most this many characters between their quotes.
constexpr size_t kActNameMax = 40;
// A binary value is written as 'b' followed by exactly this many 0/1 digits, and a hexadecimal
// value as '$' followed by exactly kHexDigits digits.
constexpr size_t kBinDigits = 16;
constexpr size_t kHexDigits = 4;

bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// Both letter cases are accepted as hex digits.
bool IsHexChar(char c)
{
    return IsDigitChar(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

StepResult CParsOrv::DoAction()
{
    if (!ExpectKeyword(kw::kAction))
        return StepResult::NotMine;
    if (!ExpectComma())
        return StepResult::Failed;
    uint16_t num = 0;
    if (GetNum16(num, 1, 255) != StepResult::Done)
        return XError(xerr::kAktionsnummer1255Erwartet);
    // Action numbers are unique in the project, and a repeated number is refused before anything
    // else is read.
    if (m_prj->GetSkActList()->FindByNum(num) != nullptr)
        return XError(xerr::kSoftkeyaktionBereitsVorhanden);
    // The description is kept as written: no escapes, no character test.
    std::string name;
    bool named = false;
    if (ExpectChar(',')) {
        // Characters below code 33 are passed over first, as AtKeyGroup does, so that rest[0] is
        // the opening quote.
        SkipBelow(33);
        Mark();
        const std::string_view rest = Rest();
        // The closing quote is searched from index 1, and close - 1 is the description's length:
        // "" gives length 0 and is allowed, while more than 40 characters or a missing closing
        // quote is refused.
        const size_t close = rest.size() > 1 && rest[0] == '"' ? rest.find('"', 1) : std::string_view::npos;
        if (close == std::string_view::npos || close - 1 > kActNameMax)
            return XError(xerr::kBeschreibungEinerSoftkeyaktionErwartet);
        name = std::string(rest.substr(1, close - 1));
        named = true;
        // Consumes the whole quoted description, both quotes included.
        Consume(close + 1);
    }
    // Without a description the action is built with a null name, not with an empty one.
    auto act = std::make_unique<CPrjSkAct>(num, named ? name.c_str() : nullptr);
    // The adopted action stays open, and the following WRITE/OR/AND lines fill its operation slots
    // from 0 onward.
    m_openSkAct = m_prj->GetSkActList()->Adopt(std::move(act));
    m_skOpCount = 0;
    return StepResult::Done;
}

StepResult CParsOrv::ReadSkValue(uint16_t& value, uint16_t& format)
{
    SkipBelow(33);
    Mark();
    const std::string_view rest = Rest();
    const auto countWhile = [&rest](size_t from, auto pred) {
        size_t n = 0;
        while (from + n < rest.size() && pred(rest[from + n]))
            ++n;
        return n;
    };
    if (!rest.empty() && rest[0] == 'b') {
        // Both counts must be 16, so no further digit of any kind may follow. For example,
        // b0000000000000101 gives 5, but the same text followed by a 2 is refused.
        if (countWhile(1, [](char c) { return c == '0' || c == '1'; }) != kBinDigits ||
            countWhile(1, IsDigitChar) != kBinDigits)
            return XError(xerr::kZahlenwertBinRB10101Erwartet);
        value = 0;
        for (size_t i = 1; i <= kBinDigits; ++i)
            value = static_cast<uint16_t>(value << 1 | (rest[i] == '1' ? 1 : 0));
        format = CPrjSkAct::kFmtBin;
        Consume(1 + kBinDigits);
        return StepResult::Done;
    }
    if (!rest.empty() && rest[0] == '$') {
        if (countWhile(1, IsHexChar) != kHexDigits)
            return XError(xerr::kZahlenwertHexadezimal0000FFFFErwartet);
        // For example, $00FF gives 255. A fifth hex digit makes the count differ from 4 and is
        // refused.
        value = static_cast<uint16_t>(HexToInt(rest.substr(1), static_cast<int>(kHexDigits)));
        format = CPrjSkAct::kFmtHex;
        Consume(1 + kHexDigits);
        return StepResult::Done;
    }
    // Six or more digits are refused before GetNum16 runs, even when leading zeros keep the value
    // small. For example, 000001 is refused.
    if (countWhile(0, IsDigitChar) > 5 || GetNum16(value, 0, 65535) != StepResult::Done)
        return XError(xerr::kZahlenwertDezimal065535Erwartet);
    format = CPrjSkAct::kFmtDec;
    return StepResult::Done;
}

StepResult CParsOrv::DoSkOp()
{
    uint16_t op = CPrjSkAct::kOpNone;
    if (ExpectKeyword(kw::kWrite))
        op = CPrjSkAct::kOpWrite;
    else if (ExpectKeyword(kw::kOr))
        op = CPrjSkAct::kOpOr;
    else if (ExpectKeyword(kw::kAnd))
        op = CPrjSkAct::kOpAnd;
    else
        return StepResult::NotMine;
    // The slot limit is tested before the operands are read, and only while an action is open.
    if (m_openSkAct != nullptr && m_skOpCount >= CPrjSkAct::kOps)
        return XError(xerr::kSoftkeyMitMehrAls8);
    if (!ExpectComma())
        return StepResult::Failed;
    uint16_t adr = 0;
    // Operation addresses run from 4 to 255.
    if (GetNum16(adr, 4, 255) != StepResult::Done)
        return XError(xerr::kSoftkeyaktionsadresse4255Erwartet);
    if (!ExpectComma())
        return StepResult::Failed;
    uint16_t value = 0;
    uint16_t format = CPrjSkAct::kFmtNone;
    ORV_TRY(ReadSkValue(value, format));
    // Without an open action the operation belongs nowhere and is dropped.
    if (m_openSkAct != nullptr)
        m_openSkAct->SetOperation(m_skOpCount++, op, adr, value, format);
    return StepResult::Done;
}

StepResult CParsOrv::DoSoftkey()
{
    if (!ExpectKeyword(kw::kSoftkey))
        return StepResult::NotMine;
    if (!ExpectComma())
        return StepResult::Failed;
    uint16_t num = 0;
    // The highest softkey number depends on the selected panel, through MaxSoftkeyNum.
    if (GetNum16(num, 0, MaxSoftkeyNum(Cur())) != StepResult::Done)
        return XError(xerr::kSoftkeynummerErwartet);
    if (m_prj->GetSkTxtList()->FindByNum(num) != nullptr)
        return XError(xerr::kSoftkeynummerBereitsVorhanden);
    ResetContext();
    // The new text stays open, and the function-key groups on the following lines set its keys.
    m_openSkTxt = static_cast<CPrjSkTxt*>(m_prj->GetSkTxtList()->Adopt(std::make_unique<CPrjSkTxt>(num)));
    return StepResult::Done;
}

StepResult CParsOrv::DoDefSoftkey()
{
    if (!ExpectKeyword("DEF_SOFTKEY"))
        return StepResult::NotMine;
    int32_t lowest = 0;
    int32_t highest = 0;
    ORV_TRY(ReadRange(lowest, highest, 255, xerr::kSoftkeynummerErwartet));
    // Only one range template may exist. A second DEF_SOFTKEY is refused with the same error as a
    // repeated softkey number.
    if (m_prj->GetSkTxtList()->GetTemplate() != nullptr)
        return XError(xerr::kSoftkeynummerBereitsVorhanden);
    ResetContext();
    m_openSkTxt =
        static_cast<CPrjSkTxt*>(m_prj->GetSkTxtList()->Adopt(std::make_unique<CPrjSkTxtRange>(lowest, highest)));
    return StepResult::Done;
}

bool CParsOrv::AtKeyGroup()
{
    const std::string_view rest = Rest();
    size_t i = 0;
    // This only peeks and consumes nothing. For example, " F3" gives true, while "F" at the end of
    // the line or "FX" gives false.
    while (i < rest.size() && static_cast<unsigned char>(rest[i]) < 33)
        ++i;
    return i + 1 < rest.size() && rest[i] == 'F' && IsDigitChar(rest[i + 1]);
}

StepResult CParsOrv::ReadKeyGroup()
{
    // Moves past the character AtKeyGroup found before the key number is read.
    NextChar();
    // The position of the key number is kept so that a duplicate key can be reported there after
    // both action numbers have been read.
    const Position keyAt = Tell();
    uint16_t key = 0;
    if (GetNum16(key, 1, static_cast<uint16_t>(SoftkeyKeyCount(Cur()))) != StepResult::Done)
        return XError(xerr::kSoftkeyHierNichtErlaubt);
    if (m_openSkTxt == nullptr)
        return XError(xerr::kSoftkeyHierNichtErlaubt);
    CPrjSkAct* acts[2] = {nullptr, nullptr};
    // The error ids for a bad first and a bad second action number.
    const uint16_t errors[2] = {411, 412};
    for (int i = 0; i < 2; ++i) {
        if (!ExpectComma())
            return StepResult::Failed;
        uint16_t num = 0;
        if (GetNum16(num, 0, 255) != StepResult::Done)
            return XError(errors[i]);
        // An action number of 0 leaves that slot empty. Any other number must name an action
        // defined earlier.
        if (num != 0) {
            acts[i] = m_prj->GetSkActList()->FindByNum(num);
            if (acts[i] == nullptr)
                return XError(xerr::kSoftkeyaktionNichtDefiniert);
        }
    }
    // The duplicate test comes after both actions are resolved, so it is reported only on a line
    // that is otherwise correct.
    if (m_openSkTxt->HasAct(key) != 0) {
        Seek(keyAt);
        Mark();
        return XError(xerr::kSoftkeyBereitsDefiniert);
    }
    m_openSkTxt->SetActs(key, acts[0], acts[1]);
    // Records that this softkey text has a key group, which MissingNodeOrKey checks.
    m_skKeysRead = true;
    return StepResult::Done;
}

StepResult CParsOrv::DoFuncKey()
{
    // Panels with no function keys never take a key group, so the line is left to the other
    // statements.
    if (SoftkeyKeyCount(Cur()) == 0 || !AtKeyGroup())
        return StepResult::NotMine;
    // One line may hold several groups.
    do {
        ORV_TRY(ReadKeyGroup());
        const Position after = Tell();
        // A comma followed by another group goes on reading. Otherwise the comma is put back, and
        // the loop still goes on when a group follows without a comma, as in "F1,1,2 F2,3,4".
        if (!ExpectChar(',') || !AtKeyGroup())
            Seek(after);
    } while (AtKeyGroup());
    return StepResult::Done;
}

} // namespace orv
