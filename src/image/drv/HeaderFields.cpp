// Reads the shared header fields into their display texts through the bounded
// reader.
#include "image/drv/HeaderFields.h"

#include "image/codec/DosStamp.h"
#include "model/core/CheckedFormat.h"

namespace orv {

// Each byte becomes two upper-case hex digits, last byte first: bytes 0x15, 0x03, 0x24 give
// "24.03.15". `at` throws on a view shorter than three.
std::string HexStampText(std::string_view three)
{
    auto b = [&](size_t i) { return unsigned{static_cast<uint8_t>(three.at(i))}; };
    return FormatText("%02X.%02X.%02X", b(2), b(1), b(0));
}

std::string VersionTextOf(std::string_view four)
{
    // Inserts a point before the fourth character: "1234" gives "123.4".
    return std::string{four.at(0), four.at(1), four.at(2), '.', four.at(3)};
}

StepResult ReadTextField(BeReader file, uint32_t offset, uint16_t length, std::string& text)
{
    // A null pointer means the field does not lie wholly inside the file; text is then left
    // untouched.
    const uint8_t* field = file.Bytes(offset, length);
    if (field == nullptr)
        return StepResult::Failed;
    text.assign(reinterpret_cast<const char*>(field), length);
    return StepResult::Done;
}

StepResult ReadHexStamp(BeReader file, uint32_t offset, std::string& text)
{
    std::string bytes;
    ORV_TRY(ReadTextField(file, offset, 3, bytes));
    text = HexStampText(bytes);
    return StepResult::Done;
}

StepResult ReadDosDate(BeReader file, uint32_t offset, std::string& text)
{
    std::string bytes;
    ORV_TRY(ReadTextField(file, offset, 2, bytes));
    text = DosDateText(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]));
    return StepResult::Done;
}

StepResult ReadVersionText(BeReader file, uint32_t fieldOffset, std::string& text)
{
    std::string chars;
    // Characters 5..8 of the field: a field at 10 is read from bytes 15 to 18.
    ORV_TRY(ReadTextField(file, fieldOffset + 5, 4, chars));
    text = VersionTextOf(chars);
    return StepResult::Done;
}

} // namespace orv
