// Source rules answered from the panel table and from the table of the
// statements a panel refuses.
#include "source/reader/SrcRules.h"

#include "model/project/DrvCfg.h"
#include "source/reader/PanelRefusals.h"

namespace orv {

int SoftkeyKeyCount(const PanelType& panel)
{
    const PanelRow* row = panel.Row();
    // A panel without a row in the panel table has no function keys, so the count is 0.
    return row ? row->functionKeys : 0;
}

uint16_t MaxSoftkeyNum(const PanelType& panel)
{
    // The same 706-family test as MaxNodeTextNum, so the softkey text numbers and the node text
    // numbers always share one ceiling.
    return panel.InFamily(Family::F706) ? 255 : 127;
}

uint16_t MaxNodeTextNum(const PanelType& panel)
{
    return panel.InFamily(Family::F706) ? 255 : 127;
}

uint16_t DModeRefusal(const PanelType& panel)
{
    return PanelRefusal(Refused::DMode, panel);
}

uint16_t PrModeRefusal(const PanelType& panel)
{
    return PanelRefusal(Refused::PrMode, panel);
}

bool PrModeHasLineFields(const PanelType& panel)
{
    const PanelRow* row = panel.Row();
    // The panel needs a table row, a printer and a family other than 706. A panel without a row
    // answers false.
    return row && row->printer && row->family != Family::F706;
}

bool TakesPrinterChars(const PanelType& panel)
{
    // This is the same set of panels as PrModeHasLineFields, so PRCHAR and PRINIT are read exactly
    // where PRMODE has its line fields.
    return PrModeHasLineFields(panel);
}

bool TakesMemSizes(const PanelType& panel)
{
    return panel.InFamily(Family::F118);
}

int CharDefRows(const PanelType& panel)
{
    const PanelRow* row = panel.Row();
    // A panel without a table row gets 8 pixel rows.
    return row ? row->charRows : 8;
}

std::string ComListKeyword(uint16_t drvNo)
{
    return std::string("COM_LIST-") + CDrvCfg::DrvIniKey(drvNo);
}

uint16_t IndexedRefIndexOfWord(uint16_t word)
{
    // Word 29 maps to 29 and word 34 to (34 - 30) / 2 + 30 = 32. An odd word such as 31 also maps
    // to 30, the index of the even word below it.
    return word < 30 ? word : static_cast<uint16_t>((word - 30) / 2 + 30);
}

uint16_t IndexedRefWordOfIndex(uint16_t index)
{
    // This is the inverse for even words: index 32 maps to (32 - 30) * 2 + 30 = 34.
    return index < 30 ? index : static_cast<uint16_t>((index - 30) * 2 + 30);
}

uint32_t IndexedRefWordCount(uint32_t entries)
{
    // 31 entries cover 30 + 2 * 1 = 32 words.
    return entries <= 30 ? entries : 30 + 2 * (entries - 30);
}

bool IsIndexedRefAttr(uint16_t value)
{
    return value < 100 || value == 255;
}

std::string_view RefClassKeyword(uint16_t cls)
{
    switch (cls) {
    case kRefDb:
        return "DB";
    case kRefFw:
        return "FW";
    case kRefIw:
        return "IW";
    case kRefQw:
        return "QW";
    case kRefTw:
        return "TW";
    default:
        // DW carries kRefDb, so it gets "DB" from the first case.
        return "";
    }
}

} // namespace orv
