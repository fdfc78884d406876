// Encoders of the shared record parts: hex texts, softkey actions, variable
// heads and menu links.
#include "image/compile/CompParts.h"

#include "image/codec/ImgLayout.h"
#include "image/codec/ImgRecord.h"
#include "model/project/DrvParItem.h"
#include "model/project/Mnu.h"
#include "model/project/PrjVar.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/SpsPar.h"
#include "model/project/VarType.h"

namespace orv {

namespace {

// Turns one hexadecimal digit of either case into its value; any other character counts as 0, so a
// malformed pair still gives a byte instead of failing.
uint8_t HexNibble(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<uint8_t>(c - 'a' + 10);
    return 0;
}

} // namespace

// Takes two characters per byte and stops once maxBytes bytes are out, so a trailing odd digit is
// dropped: "4A7" with maxBytes 4 gives the single byte 0x4A, and "4A7B" with maxBytes 1 also gives
// only 0x4A.
std::string HexPairBytes(std::string_view hex, size_t maxBytes)
{
    std::string out;
    for (size_t i = 0; i + 1 < hex.size() && out.size() < maxBytes; i += 2)
        out.push_back(static_cast<char>(HexNibble(hex[i]) << 4 | HexNibble(hex[i + 1])));
    return out;
}

std::string HexDigits(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (char c : bytes) {
        // The cast keeps bytes above 0x7F from turning negative before the shift, so 0xC3 gives
        // "C3" and indexes stay within the sixteen digits.
        const auto b = static_cast<uint8_t>(c);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

void EncodeSkAct(const CPrjSkAct& act, bool wideAdr, ImgRecord& rec)
{
    // The used count is counted first because its word comes before the operations; both loops
    // test IsOpUsed the same way, so the count matches the records that follow.
    int used = 0;
    for (int op = 0; op < imglayout::kSkActOps; ++op)
        used += act.IsOpUsed(op) ? 1 : 0;
    rec.Word(static_cast<uint16_t>(used));
    for (int op = 0; op < imglayout::kSkActOps; ++op) {
        if (!act.IsOpUsed(op))
            continue;
        rec.Bytes(imglayout::SkOpRecord::Encode({act.GetAdr(op), act.GetOp(op), act.GetFormat(op), act.GetValue(op)},
                                                wideAdr));
    }
    // The name's characters end with a 0 byte; with no name only that 0 is written.
    if (const char* name = act.GetName())
        rec.Bytes(name);
    rec.Byte(0);
}

void EncodeKeyActs(const CPrjSkTxt& text, int key, ImgRecord& rec)
{
    const CPrjSkAct* press = text.GetPressAct(key);
    const CPrjSkAct* release = text.GetReleaseAct(key);
    // Always two words, press first, then release.
    rec.Word(static_cast<uint16_t>(press ? press->GetNum() : 0))
        .Word(static_cast<uint16_t>(release ? release->GetNum() : 0));
}

void EncodeBinHead(const CPrjVar& var, ImgRecord& rec)
{
    const uint8_t type = var.GetType();
    const bool isSigned = vartype::IsVbin(type);
    // VBIN limits go through offset binary; other kinds keep their bit pattern as an unsigned
    // dword.
    const auto limit = [isSigned](int32_t value) {
        return isSigned ? imglayout::OffsetBinary32::Encode(value) : static_cast<uint32_t>(value);
    };
    rec.Byte(var.GetExtByte0()).Byte(var.GetExtByte1()).DWord(limit(var.GetExtWord1())).DWord(limit(var.GetExtWord2()));
}

int64_t RangeValue(int32_t value, bool isSigned)
{
    // The same bits read two ways: -1 stays -1 when signed and becomes 4294967295 when unsigned;
    // int64_t holds both.
    return isSigned ? int64_t{value} : int64_t{static_cast<uint32_t>(value)};
}

uint8_t KeptMnuLink(const CPrjMnuNodeList& nodes, uint8_t link, bool& broken)
{
    // Link 0 means no link and never marks the menu broken.
    if (link == 0)
        return 0;
    if (nodes.FindByNum(link))
        return link;
    // broken is only ever set here, never cleared, so a caller can check many links and read one
    // result.
    broken = true;
    return 0;
}

std::vector<const CPrjMnuNode*> TextNodes(const CPrjMnuNodeList& nodes, const CPrjMnuNode& start)
{
    std::vector<const CPrjMnuNode*> order;
    if (start.GetOpTxt())
        order.push_back(&start);
    for (int i = 0; i < nodes.GetCount(); ++i) {
        const CPrjMnuNode* node = nodes.ItemAt(i);
        // The start node is skipped here, so it is listed once, ahead of the others, which keep
        // their list order.
        if (node != &start && node->GetOpTxt())
            order.push_back(node);
    }
    return order;
}

RowFields FieldsByColumn(const CTxtRowBase& row)
{
    RowFields fields;
    // Slots without a variable are skipped, and filling stops at the array's size even when the
    // row reports more.
    for (int i = 0; i < row.GetVarCount() && fields.count < fields.slots.size(); ++i)
        if (const TxtVarSlot slot = row.GetVarSlot(i); slot.var)
            fields.slots[fields.count++] = slot;
    // Insertion sort, stable, without the buffer a library stable sort takes
    // for a handful of slots.
    for (size_t i = 1; i < fields.count; ++i)
        for (size_t j = i; j > 0 && fields.slots[j - 1].col > fields.slots[j].col; --j)
            std::swap(fields.slots[j - 1], fields.slots[j]);
    return fields;
}

bool UsesMessageWord(const CSpsPar* sps, const CPrjVar& var)
{
    // Internal variables are never looked up in the PLC definitions.
    if (var.IsInternal() || !sps)
        return false;
    // The item is found by the variable's address cut to 16 bits.
    const CDrvParItem* item = sps->GetItems().FindItem(static_cast<uint16_t>(var.GetAdr()));
    return item && item->GetKind() == CDrvParItem::KindMsg;
}

} // namespace orv
