// Walks the parameter chain of a driver entry in the 043/118 or 706 family
// layout, every step inside the entry.
#include "image/drv/DrvChain.h"

#include "image/drv/DrvLayout.h"

#include <set>

namespace orv {

namespace {

// Choice texts are cut to this many characters.
constexpr size_t kMaxText = 40;

// The 706 layout: next address (4), name length n, name, a byte carried as
// read, class, type (2), first value (4), setting (4), then the details.
StepResult ReadElement706(const DrvEntry& entry, int32_t at, DrvElement& el, uint32_t& next)
{
    // With a 5-byte name the class is at at + 11, the type at + 12, the first value at + 14, the
    // setting at + 18 and the details at + 22; the byte at at + 5 + n is not read.
    uint8_t n = 0;
    std::string name;
    uint8_t cls = 0;
    uint16_t type = 0;
    if (entry.DWord(at, next) != StepResult::Done || entry.Byte(at + 4, n) != StepResult::Done ||
        entry.Text(at + 5, n, name) != StepResult::Done || entry.Byte(at + 6 + n, cls) != StepResult::Done ||
        entry.Word(at + 7 + n, type) != StepResult::Done)
        return StepResult::Failed;
    el.at = at;
    el.name = std::move(name);
    el.type = type;
    el.cls = cls;
    el.firstAt = at + 9 + n;
    el.valueAt = at + 13 + n;
    el.valueSize = 4;
    el.detailAt = at + 17 + n;
    return StepResult::Done;
}

// The 043 layout: next offset (2), two-letter name, a byte, type code (6
// number, 14 choice), value offset V (2), then the details.
StepResult ReadElement043(const DrvEntry& entry, int32_t at, DrvElement& el, uint16_t& next)
{
    std::string name;
    uint8_t code = 0;
    uint16_t v = 0;
    if (entry.Word(at, next) != StepResult::Done || entry.Text(at + 2, 2, name) != StepResult::Done ||
        entry.Byte(at + 5, code) != StepResult::Done || entry.Word(at + 6, v) != StepResult::Done)
        return StepResult::Failed;
    el.at = at;
    el.name = std::move(name);
    // Type codes other than 6 and 14 are kept as read.
    el.type = code == 6 ? DrvElement::kNumber : code == 14 ? DrvElement::kChoice : code;
    el.cls = 0;
    // The 043 layout has no first value; -1 makes ReadDrvNumber skip it.
    el.firstAt = -1;
    // V is taken directly as an offset in the entry.
    el.valueAt = v;
    el.valueSize = el.type == DrvElement::kChoice ? 1 : 4;
    el.detailAt = at + 8;
    return StepResult::Done;
}

StepResult Walk706(const DrvEntry& entry, const std::function<bool(const DrvElement&)>& visit)
{
    uint32_t address = 0;
    ORV_TRY(entry.DWord(drvlayout::k706Chain, address));
    // 0, and the address of the entry's own start, mean no chain.
    if (address == 0 || entry.OffsetOfAddress(address) == 0)
        return StepResult::Done;
    std::set<int32_t> seen;
    while (address != 0) {
        // Chain links are addresses mapped to entry offsets. A negative offset (outside the entry)
        // or a revisited offset fails, so a looping chain ends.
        const int32_t at = entry.OffsetOfAddress(address);
        if (at < 0 || !seen.insert(at).second)
            return StepResult::Failed;
        DrvElement el;
        ORV_TRY(ReadElement706(entry, at, el, address));
        // A visitor answering false stops the walk as a success.
        if (!visit(el))
            return StepResult::Done;
    }
    return StepResult::Done;
}

// A count byte at p gives the number of elements, and the first element starts at p + 1. Links are
// plain offsets; a zero link ends the walk early, and a revisited offset fails.
StepResult Walk043(const DrvEntry& entry, const std::function<bool(const DrvElement&)>& visit)
{
    uint16_t p = 0;
    uint8_t count = 0;
    if (entry.Word(drvlayout::k043ParPtr, p) != StepResult::Done || entry.Byte(p, count) != StepResult::Done)
        return StepResult::Failed;
    std::set<int32_t> seen;
    int32_t at = p + 1;
    for (int i = 0; i < count; ++i) {
        if (!seen.insert(at).second)
            return StepResult::Failed;
        DrvElement el;
        uint16_t next = 0;
        ORV_TRY(ReadElement043(entry, at, el, next));
        if (!visit(el) || next == 0)
            return StepResult::Done;
        at = next;
    }
    return StepResult::Done;
}

} // namespace

StepResult WalkDrvChain(const DrvEntry& entry, const std::function<bool(const DrvElement&)>& visit)
{
    // Every family other than F706 is walked with the 043 layout.
    return entry.Family() == DrvFamily::F706 ? Walk706(entry, visit) : Walk043(entry, visit);
}

StepResult ReadDrvSetting(const DrvEntry& entry, const DrvElement& element, uint32_t& value)
{
    // Choices in the 043 layout hold a one-byte setting; everything else holds a double word.
    if (element.valueSize == 1) {
        uint8_t b = 0;
        ORV_TRY(entry.Byte(element.valueAt, b));
        value = b;
        return StepResult::Done;
    }
    return entry.DWord(element.valueAt, value);
}

StepResult WriteDrvSetting(const DrvEntry& entry, const DrvElement& element, uint32_t value)
{
    if (element.valueSize == 1)
        return entry.PutByte(element.valueAt, static_cast<uint8_t>(value));
    return entry.PutDWord(element.valueAt, value);
}

StepResult ReadDrvNumber(const DrvEntry& entry, const DrvElement& element, DrvNumber& number)
{
    DrvNumber n;
    // The first value is read only in the 706 layout; number is written only when every read
    // succeeds.
    if ((element.firstAt >= 0 && entry.DWord(element.firstAt, n.first) != StepResult::Done) ||
        entry.Byte(element.detailAt, n.digits) != StepResult::Done ||
        entry.Byte(element.detailAt + 1, n.decimals) != StepResult::Done ||
        entry.DWord(element.detailAt + 2, n.lower) != StepResult::Done ||
        entry.DWord(element.detailAt + 6, n.upper) != StepResult::Done)
        return StepResult::Failed;
    number = n;
    return StepResult::Done;
}

StepResult ReadDrvHighest(const DrvEntry& entry, const DrvElement& element, uint16_t& highest)
{
    // The highest choice index is a word in the 706 layout and a byte in the 043 layout.
    if (entry.Family() == DrvFamily::F706)
        return entry.Word(element.detailAt, highest);
    uint8_t t = 0;
    ORV_TRY(entry.Byte(element.detailAt, t));
    highest = t;
    return StepResult::Done;
}

StepResult ReadDrvChoiceText(const DrvEntry& entry, const DrvElement& element, int i, std::string& text)
{
    int32_t at = -1;
    if (entry.Family() == DrvFamily::F706) {
        uint32_t address = 0;
        // 706 text pointers follow the highest-index word, four bytes each; 043 offsets follow its
        // byte, two bytes each.
        ORV_TRY(entry.DWord(element.detailAt + 2 + 4 * i, address));
        at = entry.OffsetOfAddress(address);
    } else {
        uint16_t offset = 0;
        ORV_TRY(entry.Word(element.detailAt + 1 + 2 * i, offset));
        at = offset;
    }
    uint8_t length = 0;
    std::string bytes;
    // Each text is a length byte followed by its characters; an address outside the entry fails.
    if (at < 0 || entry.Byte(at, length) != StepResult::Done || entry.Text(at + 1, length, bytes) != StepResult::Done)
        return StepResult::Failed;
    text = bytes.substr(0, kMaxText);
    return StepResult::Done;
}

} // namespace orv
