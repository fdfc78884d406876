// The read-back of a panel of the 706 family (473, 477, 706): data set, PLC
// driver and special-function file into NAME.BIN, NAME.DRV and NAME.FKT.
#pragma once

#include "link/Receive.h"

namespace orv {

// Checks that panel, driver and PLC data area fit the project, then reads
// the files.
class CReceive706 : public CReceive {
public:
    // The walk over the driver's parameter entries ends after this many.
    static constexpr int kMaxAreaEntries = 1024;

    using CReceive::CReceive;

    // The read-back; Done when its files were written.
    StepResult Run();
    // True when read back; then the project's path becomes the panel's
    // project name.
    bool ReportResult();

private:
    // Replaces the data area by the panel driver's "AK", "AL" and "AM"
    // entries of type 134.
    StepResult ReadDriverAreaEntries();
    uint16_t DriverBase() const;
    // The data set from its bank's start, the panel counting its size in
    // words.
    DataSetSpan DataSet() const;
    StepResult ReadNames();
    void TakeProjectArea();
    StepResult CheckProject();
    StepResult SetUpMemory();
    StepResult ShowReading();
    StepResult ReadFiles();

    uint16_t m_curBank = 0;
    uint16_t m_dataSetBank = 6;
    uint8_t m_flags = 0;
};

} // namespace orv
