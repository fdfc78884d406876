// The read-back of a panel of the 043 family (14, 36, 43, 47, 755) into the
// data-set image, and of the 118 family (118, 163, 167) into image, recipe
// and driver files, from the record the user picks.
#pragma once

#include "link/Receive.h"
#include "link/RecordSelForm.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orv {

// Checks the panel, its record and its data area against the project, then
// reads the files.
class CReceive043 : public CReceive {
public:
    using CReceive::CReceive;

    // The read-back; Done when its files were written.
    StepResult Run();
    // True when read back; then the project's path becomes the panel's
    // project name.
    bool ReportResult();
    // The record choice of the kept form over the entries; false when
    // cancelled.
    bool SelectDataSet(const std::vector<CRecordSelForm::Entry>& entries);

    // The record the user chose.
    uint16_t GetRecord() const { return m_chosen; }

private:
    StepResult ReadBinary();
    StepResult ReadWithRecipes();
    StepResult TakeIdentification();
    // The panel's project name, checked before it becomes a file name.
    StepResult ReadProjectName();
    StepResult FillDataArea(uint16_t size);
    StepResult CheckDataArea();
    StepResult ReadVariableAreaEntries(uint16_t size);
    StepResult CheckProjectPanel(bool family118);
    StepResult ShowReadingAndSetUp();

    uint8_t m_dataSetChoice = 0;
    uint16_t m_chosen = 0;
    char m_versionDigit = 0;
};

} // namespace orv
