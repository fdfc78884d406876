/*
 * Records each system-variable read, with the project's two list sizes taken before it, and moves
 * the queued variables into the project once.
 */
#include "support/FakeFwVarSource.h"

#include "model/project/PrjData.h"
#include "model/project/PrjVar.h"
#include "model/project/PrjVarList.h"

namespace orv {

bool FakeFwVarSource::ReadSysVars(CPrjData& prj)
{
    m_calls.push_back({&prj, prj.GetVarList()->GetCount(), prj.GetFwVarList()->GetCount()});
    for (auto& var : m_vars) {
        prj.InsVar(std::move(var));
    }
    m_vars.clear();
    return m_result;
}

} // namespace orv
