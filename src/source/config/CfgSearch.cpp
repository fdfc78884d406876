// Reads the ADR lines of the chosen section into driver parameter items, clipped
// to the PLC window so no item lies outside it.
#include "source/config/CfgSearch.h"

#include "model/core/CatalogueIds.h"
#include "model/project/DrvParItem.h"
#include "model/project/DrvTable.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/PrjBundle.h"
#include "model/project/SpsPar.h"
#include "model/core/WorkspaceState.h"
#include "source/config/CfgNames.h"

#include <algorithm>
#include <memory>
#include <string>

namespace orv {

namespace {

// Detail text of the internal-error message that CheckError shows when the chosen combination's
// section is missing or one of its ADR lines fails to parse.
constexpr const char* kNoCombination =
    "Kombination der Startauswahl nicht in .CFG File gefunden\nBitte Startauswahl korrigieren !";

} // namespace

// The parser base opens the workspace's CFG file with kErrOpen as its open error, which CheckError
// reports as a file that cannot be opened; the project data and PLC parameters come from the
// bundle.
CCfgSearch::CCfgSearch(const CWorkspaceState& workspace, const PrjBundle& bundle)
    : CParser(workspace.GetCfgFile(), kErrOpen), m_root(bundle.prjData), m_sps(bundle.spsPar)
{}

void CCfgSearch::LoadCombination(uint16_t devType, uint16_t spsType, uint16_t drvNo)
{
    // Nothing is read when the project data or PLC parameters are absent, or when the parser
    // already holds an error, such as a failed open.
    if (!m_root || !m_sps || GetError() != 0)
        return;
    m_sps->SetCaptions();

    // The section name joins the panel id, PLC type key and driver key with hyphens, built from
    // the same helpers CCfgWriter uses for its ORV, SPS and DRIVER lines.
    const std::string section =
        std::string(PanelIdText(devType)) + "-" + GetSpsTypeKey(spsType) + "-" + DrvIniKey(drvNo);
    LogLine(kLogDebug, "Search .CFG for %s", section.c_str());
    if (!SeekSection(section)) {
        SetError(kErrCombination);
        return;
    }

    // A section without ADR lines runs on into the next one.
    bool adrSeen = false;
    while (!IsEof()) {
        ReadLine();
        if (OpensSection(GetLine())) {
            // A header stops the read only after at least one ADR line has been taken.
            if (adrSeen)
                break;
            continue;
        }
        if (!ExpectKeyword("ADR"))
            continue;
        adrSeen = true;
        // One malformed ADR line fails the whole combination, but items created from earlier lines
        // stay in the collection.
        if (!ReadAdrLine()) {
            SetError(kErrCombination);
            return;
        }
    }
}

// Parses the rest of an ADR line: "=KIND,first,last,arrow". SYS adds ",TEXT n" with n from 1 to
// 40. MSG adds ",msgNo,TEXT n" with msgNo from 0 to 1023 and n from 1 to 26. VAR takes nothing
// more, and any other shape returns false.
bool CCfgSearch::ReadAdrLine()
{
    if (!ExpectChar('='))
        return false;
    uint8_t kind;
    if (ExpectKeyword("SYS"))
        kind = CDrvParItem::KindSys;
    else if (ExpectKeyword("VAR"))
        kind = CDrvParItem::KindVar;
    else if (ExpectKeyword("MSG"))
        kind = CDrvParItem::KindMsg;
    else
        return false;

    // Words beyond the PLC window are clipped to it; signed, so that a
    // window of no words creates nothing.
    const int length = m_sps->GetLength();
    uint16_t first;
    uint16_t last;
    if (!ExpectChar(',') || GetNum16(first, 0, 65535) != StepResult::Done)
        return false;
    // With length 64 and first 70, first becomes 64; last must then be at least 64, and min(last,
    // 63) lies below first, so no item is made. With length 0, every first becomes 0 and the upper
    // bound is -1.
    if (first > length - 1)
        first = static_cast<uint16_t>(length);
    // last is read with the possibly clipped first as its minimum, so a reversed range fails the
    // line.
    if (!ExpectChar(',') || GetNum16(last, first, 65535) != StepResult::Done)
        return false;
    if (!ExpectChar(','))
        return false;

    uint8_t direction = 0;
    // "<-" gives DirToPanel, "->" gives DirToPlc, "<->" gives both and a bare "-" gives neither;
    // the dash itself is required.
    if (ExpectChar('<'))
        direction |= CDrvParItem::DirToPanel;
    if (!ExpectChar('-'))
        return false;
    if (ExpectChar('>'))
        direction |= CDrvParItem::DirToPlc;

    uint16_t msgNo = 0;
    uint16_t textNo = 0;
    if (kind == CDrvParItem::KindSys) {
        if (!ExpectChar(',') || !ExpectKeyword("TEXT") || GetNum16(textNo, 1, 40) != StepResult::Done)
            return false;
    } else if (kind == CDrvParItem::KindMsg) {
        if (!ExpectChar(',') || GetNum16(msgNo, 0, 1023) != StepResult::Done)
            return false;
        if (!ExpectChar(',') || !ExpectKeyword("TEXT") || GetNum16(textNo, 1, 26) != StepResult::Done)
            return false;
    }
    // With first 10, last 100 and length 64, words 10 to 63 are created: 54 items.
    CreateItems(kind, first, std::min<int>(last, length - 1), direction, msgNo, textNo);
    return true;
}

void CCfgSearch::CreateItems(uint8_t kind, int first, int last, uint8_t direction, uint16_t msgNo, uint16_t textNo)
{
    CDrvParColl& items = m_sps->GetItems();
    // Makes one item per word, typed by kind; textNo fits in 8 bits because ReadAdrLine limits it
    // to 40 at most.
    for (int i = first; i <= last; ++i) {
        const auto word = static_cast<uint16_t>(i);
        std::unique_ptr<CDrvParItem> item;
        if (kind == CDrvParItem::KindSys)
            item = std::make_unique<CDrvParSysItem>(word, direction, static_cast<uint8_t>(textNo));
        else if (kind == CDrvParItem::KindVar)
            item = std::make_unique<CDrvParVarItem>(word, direction);
        else
            item = std::make_unique<CDrvParMsgItem>(word, direction, msgNo, static_cast<uint8_t>(textNo));
        const int index = items.Add(item.get());
        if (index < 0) // the collection is full: every further word is refused too
            break;
        // The collection takes ownership only when the slot at the returned index holds this very
        // item; otherwise the unique_ptr frees it at the end of the step.
        if (items.ItemAt(index) == item.get())
            item.release();
    }
}

bool CCfgSearch::CheckError()
{
    // Code 0 returns true. The two codes of this class show their message and then go on to
    // CParser::CheckError. Any other code returns false without a message.
    switch (GetError()) {
    case 0:
        return true;
    case kErrOpen:
        ShowMessage(msg::kDateiKannNichtGeoeffnetWerden, ShownPath(GetFileName()));
        break;
    case kErrCombination:
        ShowInternalError(msg::kInternalError, kNoCombination);
        break;
    default:
        return false;
    }
    return CParser::CheckError();
}

} // namespace orv
