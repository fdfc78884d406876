// Rewrites the main menu's texts from the language table; entries not listed
// keep their resource texts.
#include "workspace/frame/MenuLanguage.h"

#include "model/core/CatalogueIds.h"
#include "model/core/LangStrings.h"
#include "platform/CodePage.h"
#include "workspace/CommandIds.h"
#include "workspace/frame/FrameTitle.h"

#include <array>

namespace orv {

namespace {

// Popup texts use consecutive string ids, so bar position pos reads kFirstPopupString + pos; the
// third popup (pos 2) reads 10802. Only the first kLanguagePopups bar entries are rewritten.
constexpr int kFirstPopupString = 10800;
constexpr size_t kLanguagePopups = 6;

// The string id of a command's text, the command id to look for, and the index of the bar popup
// whose tree, nested popups included, is searched.
struct ItemText {
    int stringId;
    uint32_t command;
    size_t popup;
};

// The commands whose texts follow the language, in rewriting order.
constexpr std::array<ItemText, 32> kItemTexts = {{
    {10100, kCmdFileNew, 0},    {10101, kCmdFileOpen, 0},   {10102, kCmdFileAppend, 0},  {10104, kCmdFileSave, 0},
    {10105, kCmdFileSaveAs, 0}, {10106, kCmdFilePrint, 0},  {10107, kCmdFilePreview, 0}, {10108, kCmdFilePrintSetup, 0},
    {10103, kCmdStartSel, 0},   {10109, kCmdExit, 0},       {10200, kCmdUndo, 1},        {10201, kCmdCut, 1},
    {10203, kCmdCopy, 1},       {10204, kCmdPaste, 1},      {10207, kCmdMenus, 1},       {10208, kCmdSkTexts, 1},
    {10209, kCmdSkActions, 1},  {10210, kCmdChars, 1},      {10300, kCmdCompile, 2},     {10301, kCmdTransmit, 2},
    {10302, kCmdReceive, 2},    {10304, kCmdSimulation, 2}, {10400, kCmdPrjDescr, 3},    {10401, kCmdPrjTimes, 3},
    {10402, kCmdPlcArea, 3},    {10403, kCmdAdrRefs, 3},    {10404, kCmdDrvParams, 3},   {10500, kCmdLanguage, 4},
    {10501, kCmdPorts, 4},      {10600, kCmdToolBar, 5},    {10601, kCmdStatusBar, 5},   {10602, kCmdClearLog, 5},
}};

// Loads the text from the language table and converts it from code page 1252 to UTF-8, the
// encoding menu texts use.
std::string LangUtf8(int id)
{
    return ToUtf8(orv::LoadLangString(static_cast<uint32_t>(id)), CodePage::Cp1252);
}

} // namespace

void RebuildMenuTexts(CMenuModel& menu)
{
    std::vector<MenuEntry>& bar = menu.Bar();
    // Bounded by the bar's size as well, so a shorter or empty bar, such as one left by a failed
    // Parse, is never indexed past its end.
    for (size_t pos = 0; pos < kLanguagePopups && pos < bar.size(); ++pos)
        bar[pos].text = LangUtf8(kFirstPopupString + static_cast<int>(pos));
    for (const ItemText& item : kItemTexts) {
        // A listed popup that is not in the bar is skipped, and so is a command that FindIn does
        // not find.
        if (item.popup >= bar.size())
            continue;
        if (MenuEntry* entry = CMenuModel::FindIn(bar[item.popup], item.command))
            entry->text = LangUtf8(item.stringId);
    }
}

void ApplyStartLanguage(CMenuModel& menu, int langId)
{
    // Any other id leaves every text as it is.
    if (langId == 1 || langId == 2)
        RebuildMenuTexts(menu);
}

std::string MakeFrameTitle(const std::string& prjPath, uint32_t stateFlags)
{
    // Only the untitled name comes from the language table; a loaded project's path is used as
    // given.
    return ComposeFrameTitle(prjPath, stateFlags, LangUtf8(msg::kUnbenanntesProjekt));
}

} // namespace orv
