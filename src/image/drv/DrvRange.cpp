// Reads and compares a driver's data range, turning addresses by the driver's
// own counting rule so a stamped file compares equal.
#include "image/drv/DrvRange.h"

#include "model/core/CatalogueIds.h"
#include "model/core/CheckedFormat.h"
#include "model/core/LangStrings.h"
#include "model/project/SpsPar.h"

#include <algorithm>
#include <iterator>

namespace orv {

namespace {

// The drivers that carry the range, per family; 74 is in both.
constexpr uint16_t kDrivers706[] = {0,  1,  2,  3,  4,  9,  12, 14, 17, 19, 20, 21, 22, 23, 26, 27, 29, 32, 33, 35,
                                    36, 38, 39, 41, 42, 45, 46, 48, 51, 52, 53, 56, 58, 61, 62, 63, 65, 68, 72, 74};
// The 043 family's list; against the 706 list it lacks 61 and adds 69 and 77. Both lists are
// searched linearly by HasRangeParams, so their order does not matter.
constexpr uint16_t kDrivers043[] = {0,  1,  2,  3,  4,  9,  12, 14, 17, 19, 20, 21, 22, 23, 26, 27, 29, 32, 33, 35, 36,
                                    38, 39, 41, 42, 45, 46, 48, 51, 52, 53, 56, 58, 62, 63, 65, 68, 69, 72, 74, 77};

// Compared with the PLC type of the project's parameter: for driver 3 it picks PlusOne over
// Minus40000, and in RangeText it picks word labels over register labels.
constexpr uint16_t kPlcType44 = 44;

// How a driver counts the project's addresses. The driver file holds the
// project's address turned by the rule; the comparison turns it back (or
// turns the project's the same way) so that a stamped file compares equal.
enum class Rule {
    Plain,
    PlusOne,    // driver 3, PLC type 44: +1 unless 0xFFFF
    Minus40000, // driver 3, other PLC types: 40000..65535 become 0..25535
    DoubleBack, // driver 4: doubled; the comparison halves the driver's
    Double,     // drivers 48, 51: doubled; the comparison doubles the project's
    Sixteenth,  // drivers 17, 19
    EndPlusOne, // drivers 20, 21, 22
};

// Only driver 3 depends on the PLC type. Every driver not named here is Plain, including drivers
// in the lists above such as 0 or 74.
Rule RuleOf(uint16_t drvNo, uint16_t spsType)
{
    switch (drvNo) {
    case 3:
        return spsType == kPlcType44 ? Rule::PlusOne : Rule::Minus40000;
    case 4:
        return Rule::DoubleBack;
    case 48:
    case 51:
        return Rule::Double;
    case 17:
    case 19:
        return Rule::Sixteenth;
    case 20:
    case 21:
    case 22:
        return Rule::EndPlusOne;
    default:
        return Rule::Plain;
    }
}

// Turns one project address into the driver's count. Examples: PlusOne maps 10 to 11 and keeps
// 0xFFFF. Minus40000 maps 40000 to (40000+25536)&0xFFFF = 0 and 65535 to 25535, and leaves
// addresses below 40000 alone. Sixteenth maps 100 to 6 by integer division. EndPlusOne maps a
// range of 0..99 to 0..100, because only the end is moved. isEnd matters to EndPlusOne alone.
uint32_t StampAddress(Rule rule, uint32_t v, bool isEnd)
{
    switch (rule) {
    case Rule::PlusOne:
        return v != 0xFFFF ? v + 1 : v;
    case Rule::Minus40000:
        return v >= 40000 ? (v + 25536) & 0xFFFF : v;
    case Rule::DoubleBack:
    case Rule::Double:
        return v * 2;
    case Rule::Sixteenth:
        return v / 16;
    case Rule::EndPlusOne:
        return isEnd ? v + 1 : v;
    case Rule::Plain:
        break;
    }
    // Plain, and any value outside the enum, leaves the address unchanged.
    return v;
}

// How a driver's range reads in the question that offers to change it.
enum class RangeForm {
    MarkerBits, // word.bit of both ends
    Register,   // by the PLC type: words, or registers
    Words,
    BlockWords,     // the data block, then the words
    Zone,           // decimal zones
    BlockOrMarkers, // words of the data block, markers without one
    Blocks,         // from one data block to the next
};

// One row of the question text per driver. from and to are catalogue ids loaded through
// LoadLangString. The Register row carries 0 for both because RangeText picks its labels by PLC
// type.
struct RangeRow {
    uint16_t drvNo;
    RangeForm form;
    uint32_t from; // label before the start
    uint32_t to;   // label before the end
};

// Drivers missing here ask no question.
constexpr RangeRow kRangeRows[] = {
    {0, RangeForm::MarkerBits, msg::kMerkerbereichMW, msg::kBisMW},
    {1, RangeForm::MarkerBits, msg::kMerkerbereichMW, msg::kBisMW},
    {2, RangeForm::MarkerBits, msg::kMerkerbereichMW, msg::kBisMW},
    {3, RangeForm::Register, 0, 0},
    {4, RangeForm::Words, msg::kPD, msg::kBisPD},
    {9, RangeForm::Words, msg::kMerkerbereichMW, msg::kBisMW},
    {12, RangeForm::BlockWords, msg::kWort, msg::kBisWort},
    {14, RangeForm::BlockWords, msg::kDXW, msg::kBisDXW},
    {17, RangeForm::Zone, msg::kZone, msg::kBisZone},
    {19, RangeForm::Zone, msg::kZone, msg::kBisZone},
    {20, RangeForm::Words, msg::kMerkerbereichMW, msg::kBisMW},
    {21, RangeForm::Words, msg::kMerkerbereichMW, msg::kBisMW},
    {22, RangeForm::Words, msg::kMerkerbereichMW, msg::kBisMW},
    {23, RangeForm::Words, msg::kWort, msg::kBisWort},
    {26, RangeForm::Words, msg::kWM, msg::kBisWM},
    {29, RangeForm::Words, msg::kDW, msg::kBisDW},
    {32, RangeForm::Words, msg::kD, msg::kBisD},
    {33, RangeForm::Words, msg::kD, msg::kBisD},
    {35, RangeForm::Words, msg::kDW, msg::kBisDW},
    {36, RangeForm::Words, msg::kD, msg::kBisD},
    {38, RangeForm::Words, msg::kDM, msg::kBisDM},
    {39, RangeForm::Words, msg::kDM, msg::kBisDM},
    {41, RangeForm::Words, msg::kMerkerbereichMW, msg::kBisMW},
    {42, RangeForm::Words, msg::kDW, msg::kBisDW},
    {45, RangeForm::BlockOrMarkers, msg::kDW, msg::kBisDW},
    {46, RangeForm::BlockOrMarkers, msg::kDW, msg::kBisDW},
    {48, RangeForm::Words, msg::kVW, msg::kBisVW},
    {51, RangeForm::Words, msg::kRW, msg::kBisRW},
    {52, RangeForm::Words, msg::kWort, msg::kBisWort},
    {53, RangeForm::Words, msg::kWort, msg::kBisWort},
    {56, RangeForm::Words, msg::kD, msg::kBisD},
    {58, RangeForm::Words, msg::kWM, msg::kBisWM},
    {63, RangeForm::Words, msg::kDBW, msg::kBisDBW},
    {65, RangeForm::Blocks, msg::kDB, msg::kBisDB},
    {69, RangeForm::Words, msg::kMerkerbereichMW, msg::kBisMW},
    {74, RangeForm::Words, msg::kWort, msg::kBisWort},
};

// Linear search by driver number. A driver without a row gets nullptr, which makes RangeText
// return an empty string; driver 27, for example, carries the range but has no row.
const RangeRow* RangeRowOf(uint16_t drvNo)
{
    const auto* row = std::find_if(std::begin(kRangeRows), std::end(kRangeRows),
                                   [drvNo](const RangeRow& r) { return r.drvNo == drvNo; });
    return row != std::end(kRangeRows) ? row : nullptr;
}

// The range spans the parameter's list from element 0 to element GetLength()-1, together with its
// data block.
DrvRange ProjectRange(const CSpsPar& sps)
{
    DrvRange r;
    r.db = sps.GetDataBlock();
    r.start = sps.GetSpsAdr(0);
    r.end = sps.GetSpsAdr(static_cast<uint16_t>(sps.GetLength() - 1));
    return r;
}

} // namespace

// Only the exact two-letter names "AK", "AL" and "AM" yield their second letter. Anything else
// yields 0, e.g. "AKX" or lower-case "ak".
char RangeParamOf(const std::string& name)
{
    if (name.size() == 2 && name[0] == 'A' && (name[1] == 'K' || name[1] == 'L' || name[1] == 'M'))
        return name[1];
    return 0;
}

// Any family other than F706 is checked against the 043 list.
bool HasRangeParams(DrvFamily family, uint16_t drvNo)
{
    if (family == DrvFamily::F706)
        return std::find(std::begin(kDrivers706), std::end(kDrivers706), drvNo) != std::end(kDrivers706);
    return std::find(std::begin(kDrivers043), std::end(kDrivers043), drvNo) != std::end(kDrivers043);
}

// Gives the range the driver file should hold; the data block is never turned. Example: driver 3
// with a PLC type other than 44 and a project range of 40010..40020 gives 10..20.
DrvRange DriverRangeFor(uint16_t drvNo, const CSpsPar& sps)
{
    const Rule rule = RuleOf(drvNo, sps.GetSpsType());
    DrvRange r = ProjectRange(sps);
    r.start = StampAddress(rule, r.start, false);
    r.end = StampAddress(rule, r.end, true);
    return r;
}

// Each value is cut to its low 16 bits before comparing. So a doubled start of 0x10005 equals a
// read 5.
bool RangeComparison::Equal() const
{
    return static_cast<uint16_t>(project.db) == static_cast<uint16_t>(driver.db) &&
           static_cast<uint16_t>(project.start) == static_cast<uint16_t>(driver.start) &&
           static_cast<uint16_t>(project.end) == static_cast<uint16_t>(driver.end);
}

// The rule picks the direction of the turn. For PlusOne, Minus40000 and DoubleBack the driver's
// values are turned back to the project's count. For Double, Sixteenth and EndPlusOne the
// project's range is turned forward and the driver's values stay as read.
RangeComparison CompareRange(uint16_t drvNo, const CSpsPar& sps, const DrvRange& driverValues)
{
    RangeComparison c;
    c.project = ProjectRange(sps);
    c.driver = driverValues;
    DrvRange& p = c.project;
    DrvRange& d = c.driver;
    switch (RuleOf(drvNo, sps.GetSpsType())) {
    case Rule::PlusOne:
        // The reversal only happens when both ends are non-zero, e.g. 11..21 becomes 10..20. A
        // zero at either end leaves both as read.
        if (d.start != 0 && d.end != 0) {
            d.start = static_cast<uint16_t>(d.start - 1);
            d.end = static_cast<uint16_t>(d.end - 1);
        }
        break;
    case Rule::Minus40000:
        // The reversal only happens when both ends lie in 0..25535, e.g. 10..20 becomes
        // 40010..40020. If either end is higher, both stay as read.
        if (d.start <= 25535 && d.end <= 25535) {
            d.start += 40000;
            d.end += 40000;
        }
        break;
    case Rule::DoubleBack:
        // Integer halving, so 21 becomes 10.
        d.start /= 2;
        d.end /= 2;
        break;
    case Rule::Double:
    case Rule::Sixteenth:
    case Rule::EndPlusOne:
        // The whole project range is replaced by its stamped form; the data block stays the
        // project's.
        p = DriverRangeFor(drvNo, sps);
        break;
    case Rule::Plain:
        break;
    }
    return c;
}

// Numbers are passed to FormatText as int to match %d. A driver without a row gets no question
// text.
std::string RangeText(uint16_t drvNo, uint16_t spsType, uint16_t db, uint16_t start, uint16_t end)
{
    const RangeRow* row = RangeRowOf(drvNo);
    if (row == nullptr)
        return std::string();
    auto L = [](uint32_t id) { return LoadLangString(id); };
    const int s = start;
    const int e = end;
    const int b = db;
    switch (row->form) {
    case RangeForm::MarkerBits:
        // Each end is shown as word.bit. The end is moved one bit on first, e.g. start 35 and end
        // 63 read as 2 . 3 to 4 . 0.
        return FormatText("%s %d %s %d %s %d %s %d", L(row->from), s / 16, ".", s % 16, L(row->to), (e + 1) / 16, ".",
                          (e + 1) % 16);
    case RangeForm::Register:
        // PLC type 44 reads as words; every other type reads as registers.
        return spsType == kPlcType44 ? FormatText("%s %d %s %d", L(msg::kWort), s, L(msg::kBisWort), e)
                                     : FormatText("%s %d %s %d", L(msg::kRegisterR), s, L(msg::kBisR), e);
    case RangeForm::Words:
        return FormatText("%s %d %s %d", L(row->from), s, L(row->to), e);
    case RangeForm::BlockWords:
        return FormatText("%s %d %s %d %s %d", L(msg::kDB), b, L(row->from), s, L(row->to), e);
    case RangeForm::Zone:
        return FormatText("%s %d %s %s %d %s", L(row->from), s, L(msg::kDez), L(row->to), e, L(msg::kDez));
    case RangeForm::BlockOrMarkers:
        // With data block 0 the row's own labels are ignored and marker labels are shown.
        return db != 0 ? FormatText("%s %d %s %d %s %d", L(msg::kDB), b, L(row->from), s, L(row->to), e)
                       : FormatText("%s %d %s %d", L(msg::kMerkerbereichMW), s, L(msg::kBisMW), e);
    case RangeForm::Blocks:
        // Only the data block is shown, from block b at .000 to block b+1 at .254. For example, db
        // 7 reads as 7 .000 to 8 .254; start and end are not used.
        return FormatText("%s %d %s  %s %d %s", L(row->from), b, ".000 ", L(row->to), b + 1, ".254 ");
    }
    // Reached only for a form value outside the enum.
    return std::string();
}

} // namespace orv
