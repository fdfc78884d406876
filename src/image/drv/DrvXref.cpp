// Reads and writes the cross-reference block of a driver entry; counts beyond a
// table's capacity are refused as not a driver's.
#include "image/drv/DrvXref.h"

#include "image/codec/BinIo.h"
#include "image/drv/DrvLayout.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/CheckedFormat.h"
#include "model/project/DrvCfg.h"
#include "model/core/Log.h"

#include <array>
#include <string>

namespace orv {

namespace {

using namespace drvlayout;

// The "S" list begins with 30 fixed entries, each a word at 4-byte steps from the record base. The
// records after them are placed by the block's record size.
constexpr int32_t kFixedEntries = 30;
// Number of PLC definition slots, 4 bytes each, from kBlockDefs.
constexpr int kDefs = 5;

// The block head as read. When valid is false only kind is set and the rest stays zero.
struct XrefHead {
    bool valid = false;
    char kind = 0;
    uint16_t count = 0;
    uint16_t recSize = 0;
    std::array<uint16_t, CDrvCfg::kLimitCount> limits{};

    // Blocks of kind 'E' keep their records at kBlockExtRecords; every other kind keeps them at
    // kBlockRecords.
    int32_t RecordBase() const { return kind == 'E' ? kBlockExtRecords : kBlockRecords; }
};

// A missing "QVL" signature is not a failure: the head returns Done with valid false, so callers
// treat it as no block. Only a failed read fails. An 'E' block takes its record size from a
// different offset, and the kLimitCount limit words follow one another at 2-byte steps.
StepResult ReadHead(const DrvEntry& entry, int32_t x, XrefHead& head)
{
    std::string signature;
    uint8_t kind = 0;
    if (entry.Text(x + kBlockMark, 3, signature) != StepResult::Done ||
        entry.Byte(x + kBlockMark + 3, kind) != StepResult::Done)
        return StepResult::Failed;
    head.valid = signature == "QVL";
    head.kind = static_cast<char>(kind);
    if (!head.valid)
        return StepResult::Done;
    if (entry.Word(x + kBlockCount, head.count) != StepResult::Done ||
        entry.Word(x + (head.kind == 'E' ? kBlockExtRecSize : kBlockRecSize), head.recSize) != StepResult::Done)
        return StepResult::Failed;
    for (size_t i = 0; i < head.limits.size(); ++i)
        ORV_TRY(entry.Word(x + kBlockLimits + 2 * static_cast<int32_t>(i), head.limits[i]));
    return StepResult::Done;
}

// Copies size bytes from the entry; bytes must have room for size.
StepResult ReadBytes(const DrvEntry& entry, int32_t at, uint8_t* bytes, uint16_t size)
{
    std::string text;
    ORV_TRY(entry.Text(at, size, text));
    std::copy(text.begin(), text.end(), bytes);
    return StepResult::Done;
}

StepResult PutBytes(const DrvEntry& entry, int32_t at, const uint8_t* bytes, size_t size)
{
    return entry.PutBlock(at, std::string(reinterpret_cast<const char*>(bytes), size));
}

// Each slot holds the number, address, slot and rack in that order. A slot with number 0 is empty
// and skipped. The name is the catalogue text followed by the number, e.g. number 3 gives that
// text then "3".
StepResult ReadDefs(const DrvEntry& entry, int32_t x, CDrvCfg& cfg)
{
    for (int i = 0; i < kDefs; ++i) {
        std::array<uint8_t, 4> d{};
        ORV_TRY(ReadBytes(entry, x + kBlockDefs + 4 * i, d.data(), 4));
        if (d[0] == 0)
            continue;
        const std::string name = FormatText("%s%d", ResourceTXT(res::kSPS_1128), d[0]);
        cfg.AddParItem3(new CSpsDef(d[0], d[1], d[2], d[3], name.c_str()));
    }
    return StepResult::Done;
}

// Record k lies at the record base plus k times the record size, and only its first 6 bytes are
// decoded. With a record size of 8, record 2 lies 16 bytes in; k becomes the entry's index.
StepResult ReadTab5(const DrvEntry& entry, int32_t x, const XrefHead& head, CDrvCfg& cfg)
{
    for (int32_t k = 0; k < head.count; ++k) {
        std::array<uint8_t, DrvTab5Record::kSize> rec{};
        ORV_TRY(ReadBytes(entry, x + head.RecordBase() + k * head.recSize, rec.data(), DrvTab5Record::kSize));
        cfg.AddParItem(NewTab5Entry(static_cast<uint16_t>(k), DecodeTab5Record(rec.data())));
    }
    return StepResult::Done;
}

// All 30 fixed words are read whatever the count. Then r steps by 2 from 30 up to the count, so
// the later entries carry keys 30, 32, 34 and so on. One state runs through those records in
// order.
StepResult ReadRefList(const DrvEntry& entry, int32_t x, const XrefHead& head, CDrvCfg& cfg)
{
    for (int32_t k = 0; k < kFixedEntries; ++k) {
        uint16_t value = 0;
        ORV_TRY(entry.Word(x + kBlockRecords + 4 * k, value));
        cfg.AddParItem2(new CDrvTabEntry6(static_cast<uint16_t>(k), 0, value, 0, 0, 0));
    }
    DrvRefState state;
    for (int32_t r = kFixedEntries; r < head.count; r += 2) {
        std::array<uint8_t, kRefRecordSize> rec{};
        ORV_TRY(ReadBytes(entry, x + kBlockRecords + r * head.recSize, rec.data(), kRefRecordSize));
        cfg.AddParItem2(DecodeRefRecord(static_cast<uint16_t>(r), rec.data(), state));
    }
    return StepResult::Done;
}

// Info-level log of a table entry left unwritten.
void LogSkipped(int index, uint16_t count)
{
    LogLine(kLogInfo, "Driver table entry %d not written: the driver's block holds %u records", index, unsigned{count});
}

// The definition numbered n goes into slot n-1. A missing number writes four zero bytes, which
// ReadDefs then skips as empty.
StepResult WriteDefs(const DrvEntry& entry, int32_t x, const CSpsDefList& defs)
{
    for (int num = 1; num <= kDefs; ++num) {
        std::array<uint8_t, 4> d{};
        if (const CSpsDef* def = defs.FindByNum(num))
            d = {def->GetNum(), static_cast<uint8_t>(def->GetAdr()), static_cast<uint8_t>(def->GetSlot()),
                 static_cast<uint8_t>(def->GetRack())};
        ORV_TRY(PutBytes(entry, x + kBlockDefs + 4 * (num - 1), d.data(), d.size()));
    }
    return StepResult::Done;
}

// A record at or past the block's count, or outside the entry, is logged and skipped without
// failing. Only a failed put fails.
StepResult WriteTab5(const DrvEntry& entry, int32_t x, const XrefHead& head, const CDrvTab5List& table)
{
    for (int i = 0; i < table.GetCount(); ++i) {
        const int32_t at = x + head.RecordBase() + i * head.recSize;
        if (i >= head.count || !entry.Contains(at, DrvTab5Record::kSize)) {
            LogSkipped(i, head.count);
            continue;
        }
        std::array<uint8_t, DrvTab5Record::kSize> rec{};
        EncodeTab5Record(Tab5RecordOf(*table.ItemAt(i)), rec.data());
        ORV_TRY(PutBytes(entry, at, rec.data(), rec.size()));
    }
    return StepResult::Done;
}

// The placement mirrors ReadRefList. Entry i below 30 writes only its word, at base+4i. Later
// entries map to r = 30+2(i-30), e.g. i=31 gives r=32 at base + 32 × record size. Any r at or
// beyond the count is skipped, including fixed entries when the count is below 30.
StepResult WriteRefList(const DrvEntry& entry, int32_t x, const XrefHead& head, const CDrvTab6List& table)
{
    DrvRefState state;
    for (int i = 0; i < table.GetCount(); ++i) {
        const CDrvTabEntry6& e = *table.ItemAt(i);
        const int32_t r = i < kFixedEntries ? i : kFixedEntries + 2 * (i - kFixedEntries);
        const int32_t at = i < kFixedEntries ? x + kBlockRecords + 4 * i : x + kBlockRecords + r * head.recSize;
        const int32_t size = i < kFixedEntries ? 2 : kRefRecordSize;
        if (r >= head.count || !entry.Contains(at, size)) {
            LogSkipped(i, head.count);
            continue;
        }
        StepResult result = StepResult::Done;
        if (i < kFixedEntries) {
            result = entry.PutWord(at, e.GetWord1());
        } else {
            std::array<uint8_t, kRefRecordSize> rec{};
            EncodeRefRecord(e, rec.data(), state);
            result = PutBytes(entry, at, rec.data(), rec.size());
        }
        ORV_TRY(result);
    }
    return StepResult::Done;
}

} // namespace

// Bytes 2-3 hold the data block and bytes 4-5 the word, both big-endian; the pointer must reach 6
// bytes.
DrvTab5Record DecodeTab5Record(const uint8_t* bytes)
{
    DrvTab5Record r;
    r.plc = bytes[0];
    r.area = bytes[1];
    r.db = static_cast<uint16_t>(GetBigEndian(bytes + 2, 2));
    r.word = static_cast<uint16_t>(GetBigEndian(bytes + 4, 2));
    return r;
}

void EncodeTab5Record(const DrvTab5Record& record, uint8_t* bytes)
{
    bytes[0] = record.plc;
    bytes[1] = record.area;
    PutBigEndian(bytes + 2, 2, record.db);
    PutBigEndian(bytes + 4, 2, record.word);
}

// The index goes in as the second argument, between the PLC number and the area.
CDrvTabEntry5* NewTab5Entry(uint16_t index, const DrvTab5Record& record)
{
    return new CDrvTabEntry5(record.plc, index, record.area, record.db, record.word);
}

// The area is cut to 8 bits, and the entry's index is not part of the record.
DrvTab5Record Tab5RecordOf(const CDrvTabEntry5& entry)
{
    DrvTab5Record r;
    r.plc = entry.GetByte();
    r.area = static_cast<uint8_t>(entry.GetVal1());
    r.db = entry.GetVal2();
    r.word = entry.GetVal3();
    return r;
}

namespace {

// Attribute byte that marks a deleted record. It decodes with all other values zero and encodes as
// 0xFF000000 twice, so byte 0 is 255 and the rest are zero.
constexpr uint8_t kDeleted = 255;
// Kind given to any code not listed in DecodeRefRecord.
constexpr uint8_t kOtherKind = 6;

} // namespace

// Codes map to kinds as follows: 0 and 1 stay themselves, 16 and 17 give kind 2 with sub 0 or 1,
// 32..35 give kind 3 with sub 0..3 (code 34 gives sub 2), 48 gives kind 4 and 49 gives kind 5.
// Only kinds 4 and 5 set the two-value state, and an unknown code leaves it as the record before
// left it. Deleted records never touch the state.
CDrvTabEntry6* DecodeRefRecord(uint16_t key, const uint8_t* bytes, DrvRefState& state)
{
    const uint8_t attr = bytes[0];
    if (attr == kDeleted)
        return new CDrvTabEntry6(key, kDeleted, 0, 0, 0, 0);
    const uint16_t word = static_cast<uint16_t>(GetBigEndian(bytes + 1, 2));
    const uint8_t code = bytes[3];
    uint8_t kind = kOtherKind;
    uint16_t sub = 0;
    if (code == 0 || code == 1) {
        kind = code;
        state.twoValues = false;
    } else if (code == 16 || code == 17) {
        kind = 2;
        sub = code - 16;
        state.twoValues = false;
    } else if (code >= 32 && code <= 35) {
        kind = 3;
        sub = code - 32;
        state.twoValues = false;
    } else if (code == 48 || code == 49) {
        kind = code == 48 ? 4 : 5;
        state.twoValues = true;
    }
    // With two values, bytes 4-5 and 6-7 become the values; otherwise the sub is the first value
    // and the second is 0.
    if (state.twoValues)
        return new CDrvTabEntry6(key, attr, word, kind, static_cast<uint16_t>(GetBigEndian(bytes + 4, 2)),
                                 static_cast<uint16_t>(GetBigEndian(bytes + 6, 2)));
    return new CDrvTabEntry6(key, attr, word, kind, sub, 0);
}

// Kind 2 writes 0x10 plus the first value and kind 3 writes 0x20 plus it. A kind above 5 writes
// code 0 and leaves the state unchanged. Without two values, bytes 4-5 get 0xFE00 and bytes 6-7
// get zero.
void EncodeRefRecord(const CDrvTabEntry6& entry, uint8_t* bytes, DrvRefState& state)
{
    if (entry.GetByte1() == kDeleted) {
        PutBigEndian(bytes, 4, 0xFF000000u);
        PutBigEndian(bytes + 4, 4, 0xFF000000u);
        return;
    }
    bytes[0] = entry.GetByte1();
    PutBigEndian(bytes + 1, 2, entry.GetWord1());
    const uint8_t kind = entry.GetByte2();
    uint8_t code = 0;
    switch (kind) {
    case 0:
    case 1:
        code = kind;
        break;
    case 2:
        code = static_cast<uint8_t>(0x10 + entry.GetVal1());
        break;
    case 3:
        code = static_cast<uint8_t>(0x20 + entry.GetVal1());
        break;
    case 4:
        code = 48;
        break;
    case 5:
        code = 49;
        break;
    default:
        break;
    }
    bytes[3] = code;
    if (kind <= 5)
        state.twoValues = kind == 4 || kind == 5;
    PutBigEndian(bytes + 4, 2, state.twoValues ? entry.GetVal1() : 0xFE00);
    PutBigEndian(bytes + 6, 2, state.twoValues ? entry.GetVal2() : 0);
}

// In the 706 family, a marker word below k706NoParams means no block (NotMine). Otherwise the
// stored address is turned into an offset, and a negative offset fails. In the 043 family, the
// offset is read 2 bytes before the pointer stored at k043ParPtr. A pointer below 2, or an offset
// outside the entry, fails, so this family never returns NotMine.
StepResult LocateXref(const DrvEntry& entry, int32_t& x)
{
    if (entry.Family() == DrvFamily::F706) {
        uint16_t marker = 0;
        uint32_t address = 0;
        ORV_TRY(entry.Word(k706BlockSize, marker));
        if (marker < k706NoParams)
            return StepResult::NotMine;
        ORV_TRY(entry.DWord(k706ParamAdr, address));
        x = entry.OffsetOfAddress(address);
        return x < 0 ? StepResult::Failed : StepResult::Done;
    }
    uint16_t p = 0;
    uint16_t offset = 0;
    if (entry.Word(k043ParPtr, p) != StepResult::Done || p < 2 || entry.Word(p - 2, offset) != StepResult::Done ||
        !entry.Contains(offset, 1))
        return StepResult::Failed;
    x = offset;
    return StepResult::Done;
}

// All three flags are set from the head before any table is read, so a missing block clears them
// all and returns Done. The limits and record size are stored before the count check, so they stay
// set even when the count fails. Tables are filled only while empty, so a second read adds no
// duplicates. An 'E' block reads its definitions and then its plain table.
StepResult ReadXref(const DrvEntry& entry, int32_t x, CDrvCfg& cfg)
{
    XrefHead head;
    ORV_TRY(ReadHead(entry, x, head));
    cfg.SetFlag(CDrvCfg::kFlagXref, head.valid ? 1 : 0);
    cfg.SetFlag(CDrvCfg::kFlagRefList, head.valid && head.kind == 'S' ? 1 : 0);
    cfg.SetFlag(CDrvCfg::kFlagMultiPlc, head.valid && head.kind == 'E' ? 1 : 0);
    if (!head.valid)
        return StepResult::Done;
    for (int i = 0; i < CDrvCfg::kLimitCount; ++i)
        cfg.SetAdrLimit(static_cast<CDrvCfg::AdrLimit>(i), head.limits[static_cast<size_t>(i)]);
    cfg.SetRecSize(head.recSize);
    // Records beyond what a table can hold cannot be a driver's.
    if (head.count > CColl::kMaxCount)
        return StepResult::Failed;
    if (head.kind == 'E' && cfg.GetParItems3()->GetCount() == 0 && ReadDefs(entry, x, cfg) != StepResult::Done)
        return StepResult::Failed;
    if (head.kind == 'S')
        return cfg.GetParItems2()->GetCount() == 0 ? ReadRefList(entry, x, head, cfg) : StepResult::Done;
    return cfg.GetParItems()->GetCount() == 0 ? ReadTab5(entry, x, head, cfg) : StepResult::Done;
}

// An 'E' block writes its definitions and then the plain table, an 'S' block writes the reference
// list, and any other kind writes the plain table.
StepResult WriteXref(const DrvEntry& entry, int32_t x, const CDrvCfg& cfg)
{
    XrefHead head;
    ORV_TRY(ReadHead(entry, x, head));
    // A file whose block is not there has nothing to take the tables.
    if (!head.valid)
        return StepResult::Done;
    if (head.kind == 'E' && WriteDefs(entry, x, *cfg.GetParItems3()) != StepResult::Done)
        return StepResult::Failed;
    if (head.kind == 'S')
        return WriteRefList(entry, x, head, *cfg.GetParItems2());
    return WriteTab5(entry, x, head, *cfg.GetParItems());
}

} // namespace orv
