// A driver entry inside a driver file or library in memory; its reads go
// through the bounded reader, its puts change the bytes in memory only.
#include "image/drv/DrvEntry.h"

#include "image/codec/BinIo.h"
#include "model/project/PanelTable.h"

#include <algorithm>
#include <cstring>

namespace orv {

namespace {

// A driver read for no panel of its own base is taken as the 706's.
uint32_t DriverBaseOf(uint16_t devType)
{
    // FindPanel gives the row for devType. A missing row, or one whose drvBase is 0, falls back to
    // the drvBase of panel 706, so every entry gets a base from the table.
    const PanelRow* row = FindPanel(devType);
    return row && row->drvBase != 0 ? row->drvBase : FindPanel(706)->drvBase;
}

} // namespace

namespace {

// The entry's bounds cut at the file's end, so that a length read from the
// file cannot reach past it.
int32_t StartIn(std::string_view file, int32_t start)
{
    // A negative start, or one past the file's end, becomes the file size. The entry then starts
    // at the end and is empty: in a 100-byte file a start of 120 gives 100, and LengthIn then
    // gives 0.
    const auto size = static_cast<int64_t>(file.size());
    return static_cast<int32_t>(start < 0 || start > size ? size : start);
}

int32_t LengthIn(std::string_view file, int32_t start, int32_t length)
{
    // The length is clamped to [0, size - start], in 64 bits. StartIn has already capped start at
    // the size, so the upper bound is never below 0. In a 100-byte file, start 90 with length 40
    // gives 10.
    return static_cast<int32_t>(std::clamp<int64_t>(length, 0, static_cast<int64_t>(file.size()) - start));
}

} // namespace

// m_length is computed from the clamped m_start, not from the raw start. This relies on m_start
// being declared before m_length.
DrvEntry::DrvEntry(std::string_view file, DrvFamily family, int32_t start, int32_t length, uint16_t devType)
    : m_bytes(file),
      m_family(family),
      m_start(StartIn(file, start)),
      m_length(LengthIn(file, m_start, length)),
      m_base(DriverBaseOf(devType))
{}

DrvEntry::DrvEntry(std::string& file, DrvFamily family, int32_t start, int32_t length, uint16_t devType)
    : DrvEntry(std::string_view(file), family, start, length, devType)
{
    // The buffer pointer stays usable only while the string is neither reallocated nor destroyed,
    // and only for the bounds already clamped against its size.
    m_writable = file.data();
}

bool DrvEntry::Contains(int64_t offset, int64_t size) const
{
    // The sum is taken in 64 bits, so large values cannot wrap. With m_length 10, offset 8 and
    // size 2 pass, offset 9 and size 2 fail, and size 0 at offset 10 passes.
    return offset >= 0 && size >= 0 && offset + size <= m_length;
}

int32_t DrvEntry::OffsetOfAddress(uint32_t address) const
{
    // Checking against the base first keeps the unsigned subtraction below from wrapping.
    if (address < m_base)
        return -1;
    const uint32_t offset = address - m_base;
    // With base 4096 and length 200, address 4196 gives 100 and address 4296 gives -1.
    return offset < static_cast<uint32_t>(m_length) ? static_cast<int32_t>(offset) : -1;
}

StepResult DrvEntry::Byte(int32_t offset, uint8_t& value) const
{
    if (!Contains(offset, 1))
        return StepResult::Failed;
    // Contains has already kept the read inside the entry, so View, which holds only the entry's
    // bytes, is read at a relative offset.
    value = View().U8(static_cast<uint64_t>(offset));
    return StepResult::Done;
}

StepResult DrvEntry::Word(int32_t offset, uint16_t& value) const
{
    if (!Contains(offset, 2))
        return StepResult::Failed;
    value = View().U16(static_cast<uint64_t>(offset));
    return StepResult::Done;
}

StepResult DrvEntry::DWord(int32_t offset, uint32_t& value) const
{
    if (!Contains(offset, 4))
        return StepResult::Failed;
    value = View().U32(static_cast<uint64_t>(offset));
    return StepResult::Done;
}

StepResult DrvEntry::Text(int32_t offset, uint16_t length, std::string& text) const
{
    if (!Contains(offset, length))
        return StepResult::Failed;
    // Text reads m_bytes directly, so the absolute index m_start + offset is needed. A length of 0
    // gives an empty text.
    text.assign(m_bytes.substr(static_cast<size_t>(m_start + offset), length));
    return StepResult::Done;
}

StepResult DrvEntry::PutNumber(int32_t offset, size_t width, uint32_t value) const
{
    // PutNumber is const because it changes the borrowed file's bytes and not the entry. A
    // read-only entry has no writable pointer and fails every put.
    if (m_writable == nullptr || !Contains(offset, static_cast<int64_t>(width)))
        return StepResult::Failed;
    PutBigEndian(reinterpret_cast<uint8_t*>(m_writable + m_start + offset), width, value);
    return StepResult::Done;
}

StepResult DrvEntry::PutByte(int32_t offset, uint8_t value) const
{
    return PutNumber(offset, 1, value);
}

StepResult DrvEntry::PutWord(int32_t offset, uint16_t value) const
{
    return PutNumber(offset, 2, value);
}

StepResult DrvEntry::PutDWord(int32_t offset, uint32_t value) const
{
    return PutNumber(offset, 4, value);
}

StepResult DrvEntry::PutBlock(int32_t offset, const std::string& bytes) const
{
    if (m_writable == nullptr || !Contains(offset, static_cast<int64_t>(bytes.size())))
        return StepResult::Failed;
    // An empty block passes Contains for any offset from 0 to m_length and copies nothing.
    std::memcpy(m_writable + m_start + offset, bytes.data(), bytes.size());
    return StepResult::Done;
}

} // namespace orv
