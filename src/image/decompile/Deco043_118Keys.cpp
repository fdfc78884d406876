// Decodes the 043 and 118 family softkeys and menus; a chain that comes back to a
// node is stopped.
#include "image/decompile/Deco043_118.h"
#include "image/codec/ImgLayout.h"
#include "image/decompile/SourceName.h"

#include "model/core/CatalogueIds.h"
#include "model/core/Catalogues.h"
#include "model/core/CheckedFormat.h"
#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace orv {

namespace {

constexpr size_t kActNameMax = 40;
// Upper bound on the action name's length; the name is read from just past the last operation
// record, not from a fixed offset.
constexpr uint32_t kOpSize = imglayout::SkOpRecord::Size(false);
// Width of one slot in the menu name table; slot k starts at names + k times this width.
constexpr uint32_t kMenuNameWidth = imglayout::kMnuNameSize;

} // namespace

// The header word points to a table whose first word is a count, followed by that many words, each
// the address of an action record or 0 for an unused number. A record is an operation count word,
// then that many records of kOpSize bytes, then the name. With at 0x1000 and 3 operations, the
// operations start at 0x1002 and the name at 0x1002 + 3 * kOpSize. The table index becomes the
// action number.
StepResult CDeco043_118::DecodeSkActs()
{
    uint16_t table = 0;
    uint16_t count = 0;
    ORV_TRY(ReadWord(imglayout::kHdrSkActs, table));
    if (table == 0)
        return StepResult::Done;
    ORV_TRY(ReadWord(table, count));
    CPrjSkActList* list = m_prj->GetSkActList();
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t at = 0;
        ORV_TRY(ReadWord(table + 2 + 2 * i, at));
        if (at == 0)
            continue;
        uint16_t ops = 0;
        std::string name;
        // The source takes an action's name as written; so does the read-back.
        if (ReadWord(at, ops) != StepResult::Done ||
            ReadString(at + kOpSize * ops + 2, kActNameMax, name) != StepResult::Done)
            return StepResult::Failed;
        // An empty name is passed on as a null pointer, not as an empty string.
        auto act = std::make_unique<CPrjSkAct>(static_cast<int32_t>(i), name.empty() ? nullptr : name.c_str());
        // Operations beyond CPrjSkAct::kOps are dropped, but the name was already found past all
        // of them using the full count.
        for (int k = 0; k < std::min<int>(ops, CPrjSkAct::kOps); ++k) {
            // A fresh reader is taken for each operation, so the Ok check covers only this decode.
            BeReader image = Image();
            const auto op = imglayout::SkOpRecord::Decode(image, at + 2 + kOpSize * static_cast<uint32_t>(k), false);
            if (!image.Ok())
                return Fail(kErrRead);
            act->SetOperation(k, op.op, static_cast<uint16_t>(op.adr), op.value, op.format);
        }
        // Any action already holding this number is removed first, so the decoded one replaces it
        // instead of sitting beside it.
        if (list != nullptr)
            list->DelAct(list->FindByNum(static_cast<int32_t>(i)));
        const int index = m_prj->InsSkAct(std::move(act));
        ORV_TRY(Taken(list, index));
        Count(DecoKind::SkActs);
    }
    return StepResult::Done;
}

// The header word h points to a block: the template entry at h+4, the range bounds at h+6 and h+8,
// a place count at h+10, and place words from h+12. The template becomes one range text for
// lowest..highest, and each nonzero place word i becomes the text numbered i.
StepResult CDeco043_118::DecodeSkTexts()
{
    uint16_t h = 0;
    ORV_TRY(ReadWord(imglayout::kHdrSkTxts, h));
    if (h == 0)
        return StepResult::Done;
    uint16_t tmpl = 0;
    uint16_t lowest = 0;
    uint16_t highest = 0;
    uint16_t places = 0;
    if (ReadWord(h + 4u, tmpl) != StepResult::Done || ReadWord(h + 6u, lowest) != StepResult::Done ||
        ReadWord(h + 8u, highest) != StepResult::Done || ReadWord(h + 10u, places) != StepResult::Done)
        return StepResult::Failed;
    CPrjSkActList* acts = m_prj->GetSkActList();
    // 118 family keeps the key count in a byte and key j's word at e + 2j;
    // 043 family in a word, with key j's word at e + 2 + 2j.
    const uint32_t firstKey = Is118Family() ? 0 : 2;
    auto readKeys = [&](CPrjSkTxt& text, uint32_t e) {
        uint16_t keys = 0;
        uint8_t keyByte = 0;
        ORV_TRY(Is118Family() ? ReadByte(e + 1, keyByte) : ReadWord(e + 2, keys));
        if (Is118Family())
            keys = keyByte;
        // Key numbers start at 1 and stop at CPrjSkTxt::kKeys, whatever count the image gives.
        for (int key = 1; key <= std::min<int>(keys, CPrjSkTxt::kKeys); ++key) {
            uint16_t pair = 0;
            ORV_TRY(ReadWord(e + firstKey + 2 * static_cast<uint32_t>(key), pair));
            // A zero word leaves the key unassigned. Any other word is resolved by ReadKeyPair
            // against the action list, so actions must be decoded before the texts.
            if (pair != 0 && ReadKeyPair(*acts, text, key, pair) != StepResult::Done)
                return StepResult::Failed;
        }
        return StepResult::Done;
    };
    auto insert = [&](std::unique_ptr<CPrjSkTxt> text, uint32_t e) {
        return readKeys(*text, e) == StepResult::Done ? InsertSkTxt(std::move(text)) : StepResult::Failed;
    };
    // Checked before any entry is read, because readKeys dereferences acts.
    if (acts == nullptr)
        return StepResult::Failed;
    if (tmpl != 0 && insert(std::make_unique<CPrjSkTxtRange>(lowest, highest), tmpl) != StepResult::Done)
        return StepResult::Failed;
    for (uint32_t i = 0; i < places; ++i) {
        uint16_t e = 0;
        ORV_TRY(ReadWord(h + 12 + 2 * i, e));
        if (e != 0 && insert(std::make_unique<CPrjSkTxt>(static_cast<int32_t>(i)), e) != StepResult::Done)
            return StepResult::Failed;
    }
    return StepResult::Done;
}

// The name table address is read once, and `named` is shared by every menu. The k-th menu that
// actually has nodes takes the k-th name slot. A menu whose first word is 0 is skipped by decode
// and uses up no slot. The 118 family lists its menus in a counted table, and the 043 family in
// fixed slots kAMnuNumMin..kAMnuNumMax.
StepResult CDeco043_118::DecodeMenus()
{
    uint16_t names = 0;
    ORV_TRY(ReadWord(imglayout::kHdrMnuNames, names));
    uint32_t named = 0;
    auto decode = [&](int m, uint16_t first) {
        return first == 0 ? StepResult::Done : DecodeMenu(m, first, names, named);
    };
    if (Is118Family()) {
        uint16_t table = 0;
        uint16_t places = 0;
        ORV_TRY(ReadWord(imglayout::kBMnuTable, table));
        if (table == 0)
            return StepResult::Done;
        ORV_TRY(ReadWord(table + imglayout::kBListCount, places));
        for (int m = 0; m < places; ++m) {
            uint16_t first = 0;
            if (ReadWord(imglayout::BListEntry(table, m), first) != StepResult::Done ||
                decode(m, first) != StepResult::Done)
                return StepResult::Failed;
        }
        return StepResult::Done;
    }
    for (int m = imglayout::kAMnuNumMin; m <= imglayout::kAMnuNumMax; ++m) {
        uint16_t first = 0;
        if (ReadWord(imglayout::AMnuSlot(m), first) != StepResult::Done || decode(m, first) != StepResult::Done)
            return StepResult::Failed;
    }
    return StepResult::Done;
}

// The menu is inserted first, then its node chain is walked from first. Each node holds the next
// node's address in its first word, followed by six bytes: five node fields and an operating text
// number.
StepResult CDeco043_118::DecodeMenu(int m, uint16_t first, uint16_t names, uint32_t& named)
{
    CPrjMnuList* menus = m_prj->GetMnuList();
    // A menu number is a byte.
    if (menus == nullptr || m > UINT8_MAX)
        return StepResult::Failed;
    std::string name;
    if (names != 0) {
        char bytes[kMenuNameWidth];
        // The post-increment hands the next menu the following slot; the third named menu reads at
        // names + 2 * kMenuNameWidth.
        ORV_TRY(ReadBlock(names + kMenuNameWidth * named++, bytes, kMenuNameWidth));
        // strnlen stops at a NUL or at the slot width, so a name filling the whole slot is kept
        // whole.
        name.assign(bytes, strnlen(bytes, kMenuNameWidth));
    } else {
        // Without a name table, the name is a catalogue text plus the menu number, joined by an
        // underscore; menu 5 gets that text followed by "_5".
        name = FormatText("%s_%d", CatalogueTextAsSourceName(ResourceTXT(res::kMenue_527)).c_str(), m);
    }
    auto owned = std::make_unique<CPrjMnu>(static_cast<uint8_t>(m), name, m_prj->GetMnuOptMask());
    // The raw pointer is taken before the move, because owned is empty afterwards.
    CPrjMnu* menu = owned.get();
    const int index = m_prj->InsMnu(std::move(owned));
    if (Taken(menus, index) != StepResult::Done || menu->GetSubList() == nullptr)
        return StepResult::Failed;
    Count(DecoKind::Menus);
    std::set<uint16_t> seen;
    for (uint16_t n = first; n != 0;) {
        // A chain that comes back to a node would never end.
        if (!seen.insert(n).second)
            return StepResult::Failed;
        // In the new format the option mask is the word just before the first node. The test n > 2
        // keeps n - 2 from wrapping below zero.
        if (n == first && IsNewFormat() && n > 2) {
            uint16_t mask = 0;
            ORV_TRY(ReadWord(n - 2u, mask));
            menu->SetMnuOpt(mask);
        }
        uint8_t b[6];
        uint16_t next = 0;
        if (ReadBlock(n + 2u, b, sizeof b) != StepResult::Done || ReadWord(n, next) != StepResult::Done)
            return StepResult::Failed;
        // The operating text must already be in the list, so op texts have to be decoded before
        // menus, or this fails.
        auto* text = static_cast<CPrjOpTxt*>(m_prj->GetOpTxtList()->FindByNum(b[5]));
        if (text == nullptr)
            return StepResult::Failed;
        // The last argument is 1 only for the chain's first node.
        auto node = std::make_unique<CPrjMnuNode>(b[0], b[1], b[2], b[3], b[4], text, n == first ? 1 : 0);
        // If the menu refuses the node, unique_ptr frees it. Once it is inserted, release hands
        // ownership to the menu.
        if (!menu->InsNode(node.get()))
            return StepResult::Failed;
        node.release();
        Count(DecoKind::MenuNodes);
        n = next;
    }
    return StepResult::Done;
}

} // namespace orv
