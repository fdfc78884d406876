// Decodes the 706 family softkeys and menus; chains are followed with a guard so a
// loop in a damaged image ends.
#include "image/decompile/Deco706.h"
#include "image/codec/BinIo.h"
#include "image/codec/ImgLayout.h"

#include "model/project/Mnu.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjData.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/TimeVal.h"

#include <algorithm>
#include <array>
#include <set>

namespace orv {

using namespace imglayout;

namespace {

// The longest action name read.
constexpr size_t kDeco706KeysActNameMax = 40;
// The size of one operation record in the layout that Decode below reads with the flag set to
// true.
constexpr uint32_t kActOpSize = SkOpRecord::Size(true);
// Offsets within a menu node: the dword at 0 links to the next node, the number word is at 4 and
// the text-number word is at 6.
constexpr uint32_t kNodeNum = 4;  // word
constexpr uint32_t kNodeText = 6; // word
// Each switching period takes 8 bytes: four for the start time and four for the end time, each as
// day, hour, minute and second.
constexpr uint32_t kTimeValSize = 8;
constexpr uint32_t kSecondsPerDay = 86400;

} // namespace

StepResult CDeco706::DecodeSkActs()
{
    CPrjSkActList* list = m_prj->GetSkActList();
    // An action record holds an operation count word, then the operation records, then the name.
    // With 3 operations at address a, the name is read at a + 2 + 3 * kActOpSize. Only the first
    // CPrjSkAct::kOps operations are decoded, but the name is always located after all of them.
    auto decode = [&](int32_t i, uint32_t at) {
        uint16_t ops = 0;
        std::string name;
        if (ReadWord(at, ops) != StepResult::Done ||
            ReadString(at + kActOpSize * ops + 2, kDeco706KeysActNameMax, name) != StepResult::Done)
            return StepResult::Failed;
        auto act = std::make_unique<CPrjSkAct>(i, name.empty() ? nullptr : name.c_str());
        for (int k = 0; k < std::min<int>(ops, CPrjSkAct::kOps); ++k) {
            BeReader image = Image();
            const SkOpRecord op = SkOpRecord::Decode(image, at + 2 + kActOpSize * static_cast<uint32_t>(k), true);
            // If the reader is not Ok after Decode, the record did not lie within the image, and
            // the entry fails with kErrRead.
            if (!image.Ok())
                return Fail(kErrRead);
            // The panel addresses words with the address's low half.
            act->SetOperation(k, op.op, static_cast<uint16_t>(op.adr), op.value, op.format);
        }
        // Any action already numbered i is removed before the new one is inserted.
        list->DelAct(list->FindByNum(i));
        const int index = m_prj->InsSkAct(std::move(act));
        ORV_TRY(Taken(list, index));
        Count(DecoKind::SkActs);
        return StepResult::Done;
    };
    return ForEachTableEntry(kCSkActs, list != nullptr, decode);
}

StepResult CDeco706::DecodeSkTexts()
{
    CPrjSkActList* acts = m_prj->GetSkActList();
    // The word at e + 2 holds the key count. The pair pointer for key k, counting from 1 and
    // capped at CPrjSkTxt::kKeys, lies at e + 4k, so key 2's pointer is at e + 8.
    auto readKeys = [&](CPrjSkTxt& text, uint32_t e) {
        uint16_t keys = 0;
        ORV_TRY(ReadWord(e + 2, keys));
        for (int key = 1; key <= std::min<int>(keys, CPrjSkTxt::kKeys); ++key) {
            uint32_t pair = 0;
            ORV_TRY(ReadPointer(e + 4 * static_cast<uint32_t>(key), pair));
            if (pair != 0 && ReadKeyPair(*acts, text, key, pair) != StepResult::Done)
                return StepResult::Failed;
        }
        return StepResult::Done;
    };
    auto decode = [&](int32_t num, uint32_t e, uint16_t lowest, uint16_t highest) {
        std::unique_ptr<CPrjSkTxt> text;
        // The template entry (number -1) becomes a range text covering lowest to highest; every
        // other entry becomes a text with its own number. A text is inserted only when all of its
        // key pairs were read.
        if (num < 0)
            text = std::make_unique<CPrjSkTxtRange>(lowest, highest);
        else
            text = std::make_unique<CPrjSkTxt>(num);
        return readKeys(*text, e) == StepResult::Done ? InsertSkTxt(std::move(text)) : StepResult::Failed;
    };
    return ForEachListEntry(kCSkTxts, acts != nullptr, decode);
}

StepResult CDeco706::DecodeMenus()
{
    CPrjMnuList* menus = m_prj->GetMnuList();
    // A menu entry holds a counted name and a mask word, and its first node follows inline at
    // maskAt + 2. The nodes are chained through the dword at each node's offset 0 until a link of
    // 0, and only the first node is marked with 1.
    auto decode = [&](int32_t i, uint32_t at) {
        // Menu numbers are bytes.
        if (i > UINT8_MAX)
            return StepResult::Failed;
        std::string name;
        uint32_t maskAt = 0;
        uint16_t mask = 0;
        if (ReadCountedName(at, name, maskAt) != StepResult::Done || ReadWord(maskAt, mask) != StepResult::Done)
            return StepResult::Failed;
        auto owned = std::make_unique<CPrjMnu>(static_cast<uint8_t>(i), name, mask);
        CPrjMnu* menu = owned.get();
        const int index = m_prj->InsMnu(std::move(owned));
        if (Taken(menus, index) != StepResult::Done || menu->GetSubList() == nullptr)
            return StepResult::Failed;
        Count(DecoKind::Menus);
        const uint32_t first = maskAt + 2;
        std::set<uint32_t> seen;
        for (uint32_t f = first; f != 0;) {
            // A chain that comes back to a node would never end.
            if (!seen.insert(f).second)
                return StepResult::Failed;
            uint32_t next = 0;
            uint16_t num = 0;
            uint16_t textNum = 0;
            std::array<uint8_t, 4> links{};
            if (ReadDWord(f, next) != StepResult::Done || ReadWord(f + kNodeNum, num) != StepResult::Done ||
                ReadWord(f + kNodeText, textNum) != StepResult::Done)
                return StepResult::Failed;
            // Each of the four link pointers points at another node, and that node's number word
            // becomes the link; a zero pointer leaves the link at 0.
            for (uint32_t l = 0; l < links.size(); ++l) {
                uint32_t linkAt = 0;
                uint16_t linkNum = 0;
                if (ReadPointer(f + kCNodeLinks + 4 * l, linkAt) != StepResult::Done ||
                    (linkAt != 0 && ReadWord(linkAt + kNodeNum, linkNum) != StepResult::Done))
                    return StepResult::Failed;
                links[l] = static_cast<uint8_t>(linkNum);
            }
            auto* text = static_cast<CPrjOpTxt*>(m_prj->GetOpTxtList()->FindByNum(textNum));
            // The compiler stores a node without text as text 0.
            if (text == nullptr && textNum != 0)
                return StepResult::Failed;
            if (num > UINT8_MAX)
                return StepResult::Failed;
            auto node = std::make_unique<CPrjMnuNode>(static_cast<uint8_t>(num), links[0], links[1], links[2], links[3],
                                                      text, f == first ? 1 : 0);
            // Ownership passes to the menu only after InsNode accepts the node, so a refused node
            // is still freed by the unique_ptr.
            if (!menu->InsNode(node.get()))
                return StepResult::Failed;
            node.release();
            Count(DecoKind::MenuNodes);
            f = next;
        }
        return StepResult::Done;
    };
    return ForEachTableEntry(kCMnus, menus != nullptr, decode);
}

StepResult CDeco706::DecodeTimers()
{
    // A switch entry holds a counted name, a period count word, and then the 8-byte periods from
    // valuesAt + 2.
    auto decode = [&](int32_t i, uint32_t at) {
        std::string name;
        uint32_t valuesAt = 0;
        uint16_t values = 0;
        // More periods than a switch holds cannot come from a project.
        if (ReadCountedName(at, name, valuesAt) != StepResult::Done || ReadWord(valuesAt, values) != StepResult::Done ||
            values > CColl::kMaxCount)
            return StepResult::Failed;
        auto timer = std::make_unique<CPrjTimer>(i, name);
        for (uint32_t t = 0; t < values; ++t) {
            uint8_t b[kTimeValSize];
            ORV_TRY(ReadBlock(valuesAt + 2 + kTimeValSize * t, b, sizeof b));
            // The bytes are day, hour, minute and second: 1, 2, 3, 4 gives 86400 + 7200 + 180 + 4
            // = 93784 seconds.
            const auto seconds = [](const uint8_t* v) {
                return v[0] * kSecondsPerDay + v[1] * 3600u + v[2] * 60u + v[3];
            };
            timer->AddTimeVal(new CTimeVal(seconds(b), seconds(b + 4)));
            // The switch refuses a period it has already.
            if (timer->GetTimes()->GetCount() != static_cast<int>(t) + 1)
                return StepResult::Failed;
            Count(DecoKind::TimeValues);
        }
        const int index = m_prj->InsTimer(std::move(timer));
        ORV_TRY(Taken(m_prj->GetTimerList(), index));
        Count(DecoKind::TimeSwitches);
        return StepResult::Done;
    };
    // The project's timer list is the ready flag, so a timer table in a project without that list
    // fails.
    return ForEachTableEntry(kCTimers, m_prj->GetTimerList() != nullptr, decode);
}

} // namespace orv
