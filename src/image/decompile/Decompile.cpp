// The decompile entry: picks the family's decompiler from the panel table,
// runs it on the job and tells the user what the job met.
#include "image/decompile/Decompile.h"

#include "image/decompile/Deco043.h"
#include "image/decompile/Deco118.h"
#include "image/decompile/Deco706.h"
#include "model/core/CatalogueIds.h"
#include "model/core/Log.h"
#include "model/core/MessageBoxes.h"
#include "model/project/PanelTable.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"

namespace orv {

namespace {

// The family decompiler runs whole in its construction; the job holds what
// it met.
template <class Decompiler>
StepResult Run(const DecompileFiles& files, PrjBundle& bundle, DecompileJob& job)
{
    const Decompiler deco(files, bundle, job);
    return job.error.Failed() ? StepResult::Failed : StepResult::Done;
}

} // namespace

StepResult DecompileImage(const DecompileFiles& files, PrjBundle& bundle, DecompileJob& job)
{
    const PanelRow* row = bundle.prjData ? FindPanel(bundle.prjData->GetDevType()) : nullptr;
    if (row != nullptr) {
        switch (row->family) {
        case Family::F043:
            return Run<CDeco043>(files, bundle, job);
        case Family::F118:
            return Run<CDeco118>(files, bundle, job);
        case Family::F706:
            return Run<CDeco706>(files, bundle, job);
        }
    }
    LogLine(kLogErrors, "Deco_orv: %s", bundle.prjData ? "Typ gehoert zu keiner Familie" : "Projektdaten fehlen");
    return job.error.Fail(DecompileJob::kErrRead);
}

bool DecompileJob::CheckError()
{
    switch (error.Code()) {
    case 0:
        return true;
    case kErrImage:
    case kErrImageAlt:
        ShowMessage(msg::kDieRueckgeleseneBinaerdateiKannNicht);
        break;
    case kErrDrv:
        ShowMessage(msg::kTreiberdateiKannNichtGeoeffnetWerden_15205);
        break;
    case kErrMemory:
        ShowMessage(msg::kNichtGenuegendFreierArbeitsspeicherFuer_15602);
        break;
    case kErrIntVar:
        ShowMessage(msg::kInterneVariableIstNichtIn, errName.c_str());
        break;
    case kErrRead:
        ShowMessage(msg::kDatenWurdenNichtVollstaendigAusgewertet);
        break;
    case kErrWord:
        ShowMessage(msg::kVerwendeteSPSWortAdresseIst, int{error.Word()});
        break;
    case kErrFkt:
        // The read-back is refused over this file; said nothing, the user
        // would only see the received files go.
        ShowMessage(msg::kSonderfunktionsdateiKonnteNichtGelesen);
        break;
    default:
        return false;
    }
    error.Clear();
    return false;
}

} // namespace orv
