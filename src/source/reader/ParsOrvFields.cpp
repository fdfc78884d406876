// Field readers of the project source parser: identifiers and quoted texts.
#include "source/reader/ParsOrv.h"

#include "model/core/CatalogueIds.h"
#include "model/project/CharSet.h"
#include "model/project/PrjData.h"
#include "source/reader/SrcIdent.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace orv {

namespace {

// Short names that files of the 043 family panels give some internal variables.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kOldShortNames{{
    {"ZB", "[Z031]"},
    {"ZE", "[Z027]"},
    {"ZF", "[Z029]"},
    {"ZG", "[Z030]"},
    {"ZH", "[Z028]"},
    {"ZP", "[Z001]"},
    {"ZQ", "[Z002]"},
    {"ZR", "[Z003]"},
    {"ZT", "[Z004]"},
    {"ZV", "[Z006]"},
    {"ZX", "[Z007]"},
}};
// ReadIdent looks only at names of two characters.
static_assert(std::all_of(kOldShortNames.begin(), kOldShortNames.end(),
                          [](const auto& names) { return names.first.size() == 2; }));

int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool CParsOrv::ExpectComma()
{
    if (ExpectChar(','))
        return true;
    static_cast<void>(SignError(','));
    return false;
}

StepResult CParsOrv::FieldFailure(FieldRead read, uint16_t xerror)
{
    return read == FieldRead::NoSeparator ? SignError(',') : XError(xerror);
}

std::string_view CParsOrv::ReadIdent()
{
    SkipBelow(33);
    Mark();
    const std::string_view rest = Rest();
    const size_t most = std::min(rest.size(), kSrcNameMax);
    size_t n = 0;
    while (n < most && IsSourceIdentChar(static_cast<unsigned char>(rest[n])))
        ++n;
    Consume(n);
    const std::string_view name = rest.substr(0, n);
    // The name first: the panel types are looked up only for the few names
    // that could be old ones, in a call of their own, so that a name that
    // cannot be one is read without saving what that call needs.
    return name.size() != 2 ? name : NewShortName(name);
}

std::string_view CParsOrv::NewShortName(std::string_view name) const
{
    for (const auto& [oldName, newName] : kOldShortNames)
        if (name == oldName && Facts().f706 && Facts().srcF043)
            return newName;
    return name;
}

const std::array<int16_t, 256>& CParsOrv::PanelChars()
{
    // The char set answers from its group and the source's family alone, so
    // its answers are taken once for all 256 bytes: every character of every
    // quoted text asks.
    const CharGroup group = m_charSet->GetGroup();
    if (m_panelCharsGroup != group) {
        for (int b = 0; b < 256; ++b) {
            const auto byte = static_cast<uint8_t>(b);
            m_panelChars[static_cast<size_t>(b)] =
                m_charSet->IsValidChar(byte, m_family) ? m_charSet->ToPanelChar(byte, m_family) : int16_t{-1};
        }
        m_plainRunChars = m_panelChars;
        for (const char stop : {'"', '$', '@'})
            m_plainRunChars[static_cast<unsigned char>(stop)] = -1;
        m_panelCharsGroup = group;
    }
    return m_panelChars;
}

const std::array<int16_t, 256>& CParsOrv::PlainRunChars()
{
    PanelChars();
    return m_plainRunChars;
}

void CParsOrv::TakePlainRun(std::string& text, size_t limit, const std::array<int16_t, 256>& chars)
{
    const std::string_view rest = Rest();
    const size_t at = text.size();
    const size_t most = std::min(rest.size(), limit > at ? limit - at : 0);
    size_t n = 0;
    for (; n < most; ++n) {
        const auto b = static_cast<unsigned char>(rest[n]);
        if (chars[b] < 0)
            break;
    }
    if (n == 0)
        return;
    // Measured first and converted in place: the text grows once, with no
    // fill of bytes that are written over at once.
    text.append(rest.data(), n);
    for (char& c : std::span(text).subspan(at))
        c = static_cast<char>(chars[static_cast<unsigned char>(c)]);
    Consume(n - 1);
    Mark();
    Consume(1);
}

StepResult CParsOrv::ReadQuotedChar(uint8_t& c, bool printer, bool& isAt)
{
    isAt = false;
    const std::string_view rest = Rest();
    if (rest.empty())
        return SignError('"');
    c = static_cast<uint8_t>(rest[0]);
    if (c == '"') {
        Consume(1);
        return StepResult::NotMine;
    }
    if (c == '$') {
        Mark();
        if (rest.size() < 3 || HexValue(static_cast<unsigned char>(rest[1])) < 0 ||
            HexValue(static_cast<unsigned char>(rest[2])) < 0)
            return XError(xerr::kZweistelligerHexWertFuerGueltiges_618);
        c = static_cast<uint8_t>(HexValue(static_cast<unsigned char>(rest[1])) * 16 +
                                 HexValue(static_cast<unsigned char>(rest[2])));
        Consume(3);
    } else {
        // Only a literal '@' places a variable; "$40" is the character.
        isAt = c == '@';
        Mark();
        Consume(1);
        if (isAt)
            return StepResult::Done;
    }
    if (m_charSet == nullptr)
        return StepResult::Done;
    if (printer) {
        if (!ByteToBool(c))
            return XError(xerr::kUnzulaessigesDruckerzeichen_620);
        c = PassChar(c);
        return StepResult::Done;
    }
    const int panel = PanelChars()[c];
    if (panel < 0)
        return XError(xerr::kUnzulaessigesZeichen_619);
    c = static_cast<uint8_t>(panel);
    return StepResult::Done;
}

StepResult CParsOrv::ReadQuoted(std::string& text, size_t maxLen, bool printer)
{
    text.clear();
    if (!ExpectChar('"'))
        return SignError('"');
    for (;;) {
        uint8_t c = 0;
        bool isAt = false;
        const StepResult r = ReadQuotedChar(c, printer, isAt);
        if (r != StepResult::Done)
            return r == StepResult::NotMine ? StepResult::Done : StepResult::Failed;
        if (text.size() >= maxLen)
            return XError(printer ? xerr::kDruckertextzeileUeberschreitetMaximale
                                  : xerr::kZeileUeberschreitetMaximaleZeilenlaenge_616);
        text.push_back(static_cast<char>(c));
    }
}

StepResult CParsOrv::ReadHexQuoted(std::string& hex, size_t maxBytes)
{
    hex.clear();
    if (!ExpectChar('"'))
        return SignError('"');
    for (;;) {
        const std::string_view rest = Rest();
        if (rest.empty())
            return SignError('"');
        if (rest[0] == '"') {
            Consume(1);
            return StepResult::Done;
        }
        Mark();
        if (hex.size() >= 2 * maxBytes)
            return SignError('"');
        if (rest[0] == '$') {
            if (rest.size() < 3 || HexValue(static_cast<unsigned char>(rest[1])) < 0 ||
                HexValue(static_cast<unsigned char>(rest[2])) < 0)
                return XError(xerr::kZweistelligerHexWertFuerGueltiges_618);
            hex.append(rest.substr(1, 2));
            Consume(3);
            continue;
        }
        static constexpr char kDigits[] = "0123456789ABCDEF";
        const auto b = static_cast<unsigned char>(rest[0]);
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0F]);
        Consume(1);
    }
}

} // namespace orv
