// The transfer of a compiled data set with its firmware, PLC driver and
// special-function file to a panel of the 706 family (473, 477, 706).
#pragma once

#include "link/Transmit.h"

namespace orv {

// Checks that data set, firmware and panel fit together, then writes the
// files into the panel.
class CTransmit706 : public CTransmit {
public:
    using CTransmit::CTransmit;

    // The transfer over the files the constructor opened; nothing runs
    // after a failed opening.
    StepResult Run();
    // True when the transfer went through; otherwise shows the message.
    bool ReportResult();

private:
    StepResult CheckFeatures();
    StepResult CheckFirmwareId();
    StepResult ReadVersions();
    StepResult CheckPanel();
    StepResult CheckFieldbus(const std::string& answer);
    StepResult SetUpMemory();
    StepResult SendFiles();

    uint16_t m_featureCode = 0;
};

} // namespace orv
