// Reaches the navigator through the frame at each call: the frame replaces
// its navigator often, and the editor must never hold one.
#include "workspace/views/DspFrameHost.h"

#include "workspace/seams/DlgRunner.h"
#include "workspace/seams/FrameViews.h"
#include "workspace/startsel/StartSel.h"
#include "workspace/views/ObjNav.h"

namespace orv {

namespace {

// The variables list the frame's "externe Variable" shows.
constexpr int kDspExternalVars = 0;

} // namespace

CPrjNumEntry* CDspFrameHost::ActiveText() const
{
    const CObjNav* nav = m_core.IsProjectLetGo() ? nullptr : m_core.GetCurNav();
    return nav != nullptr ? nav->GetCurrent() : nullptr;
}

int CDspFrameHost::ListType() const
{
    return m_core.GetListType();
}

int CDspFrameHost::RowsPerText() const
{
    const CObjNav* nav = m_core.GetCurNav();
    return nav != nullptr ? nav->RowsPerEntry() : CDspEdit::kRows;
}

const DevRecord* CDspFrameHost::Device() const
{
    const CStartSel& sel = m_core.GetStartSel();
    return sel.IsValid() ? &sel.Dev() : nullptr;
}

bool CDspFrameHost::IsValidChar(int code) const
{
    return m_core.GetStartSel().IsValidChar(code);
}

void CDspFrameHost::CopyActiveText()
{
    if (CObjNav* nav = m_core.GetCurNav())
        nav->CopyEntry();
}

std::optional<int> CDspFrameHost::AskCopyRowNumber()
{
    const auto nums = m_core.GetDlgRunner().RunRenumber(CDlgRunner::kRenumberCopyRow, std::nullopt);
    if (!nums)
        return std::nullopt;
    return nums->target;
}

void CDspFrameHost::RunNavCommand(int id)
{
    if (id == kCmdInsVar) {
        m_core.OnVarList(kDspExternalVars);
        return;
    }
    if (id == kCmdInsChr) {
        m_core.OnListMode(IViewLst::kModeChars);
        return;
    }
    CObjNav* nav = m_core.GetCurNav();
    if (nav == nullptr)
        return;
    switch (id) {
    case kCmdNewText:
        nav->New();
        break;
    case kCmdDeleteEntry:
        nav->Delete();
        break;
    case kCmdRenumber:
        nav->Renumber();
        break;
    case kCmdNextText:
        nav->Next();
        break;
    case kCmdPrevText:
        nav->Prev();
        break;
    case kCmdForm:
        nav->EditForm();
        break;
    default:
        break;
    }
    // Deleting the last element dropped the navigator that ran it.
    m_core.FreeDropped();
}

void CDspFrameHost::ReportVar(const CPrjVar* var)
{
    CObjNav::ShowVarInfo(var);
}

} // namespace orv
