// The compile entry: picks the family's compiler from the panel table, runs
// it on the job and tells the user what the job met.
#include "image/compile/Compile.h"

#include "image/compile/Comp043.h"
#include "image/compile/Comp118.h"
#include "image/compile/Comp118Img2.h"
#include "image/compile/Comp706.h"
#include "model/core/CatalogueIds.h"
#include "model/core/LangStrings.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/Mnu.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"

#include <cstdio>
#include <utility>

namespace orv {

namespace {

// The family compiler runs whole in its construction; the job holds what it
// met.
template <class Compiler>
std::optional<std::string> Run(const PrjBundle& bundle, CompileJob& job)
{
    Compiler comp(bundle, job);
    // The bytes are taken after construction; the outcome is read from the job.
    return comp.TakeImage();
}

} // namespace

CompileJob::CompileJob(CWorkspaceState& workspace, std::string outPath, std::string drvPath, std::string fktPath,
                       uint32_t reserve)
    : workspace(workspace),
      outPath(std::move(outPath)),
      drvPath(std::move(drvPath)),
      fktPath(std::move(fktPath)),
      reserve(reserve)
{}

std::optional<std::string> CompileImage(const PrjBundle& bundle, CompileJob& job)
{
    // Missing project data and a device type outside the panel table both reach the error below.
    const PanelRow* row = bundle.prjData ? FindPanel(bundle.prjData->GetDevType()) : nullptr;
    if (row != nullptr) {
        // No default: a family outside the three cases also falls through to the error.
        switch (row->family) {
        case Family::F043:
            return Run<CComp043>(bundle, job);
        case Family::F118:
            return Run<CComp118>(bundle, job);
        case Family::F706:
            return Run<CComp706>(bundle, job);
        }
    }
    // The logged text tells apart missing project data and a type outside the families.
    LogLine(kLogErrors, "Comp_orv: %s", bundle.prjData ? "Typ gehoert zu keiner Familie" : "Projektdaten fehlen");
    static_cast<void>(job.error.Fail(CompileJob::kErrIncomplete));
    return std::nullopt;
}

std::optional<std::string> CompileRecipeImage(const PrjBundle& bundle, CompileJob& job)
{
    // No panel lookup: the recipe image is always made by the 118 family's second-image compiler.
    return Run<CComp118Img2>(bundle, job);
}

bool CompileJob::CheckError()
{
    switch (error.Code()) {
    case 0:
        // The notes are told only for the first image; for a second image they are neither shown
        // nor cleared.
        if (!m_secondImage)
            ReportSuccess();
        return true;
    case kErrOutput:
        ShowMessage(msg::kAusgabedateiKannNichtGeoeffnetWerden);
        break;
    case kErrDriver:
        ShowMessage(msg::kTreiberdateiKannNichtGeoeffnetWerden_15205);
        break;
    case kErrSpecial:
        ShowMessage(msg::kSonderfunktionsdateiKannNichtGeoeffnet_15206);
        break;
    case kErrIncomplete:
        ShowMessage(msg::kDatenKonntenNichtVollstaendigGeschrieben);
        break;
    case kErrMemory:
        // A memory error shows no message here, but is still cleared and returns false.
        break;
    case kErrRecipeConflict: {
        char text[300];
        // The buffer holds the recipe number, a line break and the conflict text; a longer text is
        // cut to fit.
        std::snprintf(text, sizeof text, "%u\n%s", unsigned{m_conflictRecipe}, m_conflictText.c_str());
        ShowMessage(msg::kVariablenVerwendenDasSelbeDatenwort, text);
        break;
    }
    case kErrRecipeMemory:
        ShowMessage(msg::kDatensatzUeberschreitetVerfuegbarenORV);
        break;
    case kErrDateBlock:
    case kErrRecipeBlock:
        ShowMessage(msg::kDatumsZeitvariablenWerdenVerwendetBitte);
        break;
    case kErrVarMemory:
        ShowMessage(msg::kVariableBenoetigenZuVielSpeicher);
        break;
    default:
        // An unknown code returns false and, unlike the listed ones, leaves the error set.
        return false;
    }
    // Clearing the listed errors lets the same job be checked or used again.
    error.Clear();
    return false;
}

void CompileJob::ReportSuccess()
{
    // The note is shown at most once; the flag is reset whether it was shown or not.
    if (m_msgWordUsed)
        ShowMessage(msg::kEineVariableBenutztDasMeldewort, m_msgWordCaption, m_msgWordAdr);
    m_msgWordUsed = false;

    // Entry 0 is never shown, so namesLevel indexes directly: level 2 picks the menu-names
    // message; values above 3 show nothing.
    static constexpr uint32_t kNamesMsgs[] = {0, msg::kDatensatzZuGrossVariablennamenMenuenamen,
                                              msg::kDatensatzZuGrossMenuenamenUnd,
                                              msg::kDatensatzZuGrossDieProjektbeschreibung};
    if (namesLevel >= 1 && namesLevel <= 3)
        ShowMessage(kNamesMsgs[namesLevel], LoadLangString(msg::kDieseAngabenFehlenBeimRuecklesen));
    namesLevel = 0;

    // The heading is logged only when there are names, each then on its own line.
    if (!m_unusedVars.empty())
        LogLineId(kLogErrors, msg::kFolgendeVariablenWerdenNichtVerwendet);
    for (const std::string& name : m_unusedVars)
        LogLine(kLogErrors, "%s", name.c_str());
    m_unusedVars.clear();

    // An empty text means no row was noted, so nothing is logged or shown.
    if (!m_blankShownText.empty()) {
        LogLineId(kLogErrors, msg::kZeichenAbCode128Zeigt, m_blankShownText, m_blankShownRow);
        ShowMessage(msg::kZeichenAbCode128Zeigt, m_blankShownText, m_blankShownRow);
    }
    m_blankShownText.clear();

    // Broken menus are only logged by name, with no message box.
    if (!brokenMnus.empty()) {
        LogLineId(kLogErrors, msg::kFolgendeMenuesEnthaltenNichtErreichbare);
        for (const CPrjMnu* menu : brokenMnus)
            LogLine(kLogErrors, "%s", menu->GetName().c_str());
    }
    brokenMnus.clear();
}

} // namespace orv
