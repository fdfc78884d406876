// The link's two entry points for every panel family: the transfer of a
// project's files to the panel and the read-back of a panel's data set into
// the project directory. What runs behind them stays inside the link.
#pragma once

#include "model/core/ErrorSlot.h"
#include "model/core/PrjFiles.h"
#include "model/core/StepResult.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace orv {

class CDrvCfg;
class CLinkContext;
class CPrjData;
class CSpsPar;
class CWorkspaceState;

// Where a transfer or a read-back runs, and what it leaves beside its
// result: the error it met, whose message was shown before it answered, the
// record the user chose on a panel that offers its records, and the files a
// read-back named for the project it read.
struct LinkJob {
    LinkJob(CLinkContext& context, CWorkspaceState& state, uint16_t type, uint16_t linkPort)
        : ctx(context), workspace(state), panelType(type), port(linkPort)
    {}

    CLinkContext& ctx;
    CWorkspaceState& workspace;
    uint16_t panelType = 0;
    uint16_t port = 0;
    // Non-zero: the trace prints the extended trace values.
    uint8_t traceSel = 0;
    ErrorSlot error;
    uint32_t record = 0;
    PrjFiles received;
};

// A file a transfer sends: where it lies, the name the panel shows for it,
// and its bytes, read whole once when the transfer begins.
struct CompanionFile {
    std::string path;
    std::string shownName;
    std::optional<std::string> bytes;
};

// What a transfer sends: the project the image was compiled from, whose
// variant, driver and formats the checks compare with the panel; its
// companion files, of which an empty path is not sent; and its trace file.
struct TransferFiles {
    enum Index : size_t { kFirmware, kDriver, kFunction, kImage, kRecipe, kCount };

    const CPrjData& project;
    std::array<CompanionFile, kCount> files;
    std::string tracePath;
};

// The files a transfer of the project to the panel type sends: the
// workspace's firmware, the project's driver, image and trace; its recipe
// file on the 118 family; its special-function file where the panel takes
// one and the project uses it. A project without a source sends only the
// firmware.
TransferFiles TransferFilesOf(const CWorkspaceState& workspace, uint16_t panelType, const CPrjData& project,
                              const PrjFiles& prjFiles);

// Checks and reads the files, then writes them into the panel of the job's
// type by its family's sequence. Done when everything went to the panel;
// Failed with the job's error set, its message shown where it has one, and
// the link ended.
StepResult Transfer(LinkJob& job, const TransferFiles& files);

// What a read-back checks the panel against and fills in. Each may be null:
// without the project nothing is checked against the panel's model or set
// from its formats; without the driver configuration the panel's driver
// and data area are not compared (nor, on the 043 and 118 families, its
// model); without the PLC parameters the data area is not compared. The
// loaded source is the file of the project loaded when the read-back was
// chosen, empty when none was: a panel that holds that project gives back
// its file name, and only then are its files written over unasked. A name
// the panel's field holds whole shows that by itself; a longer one only
// where the panel's data set is the image its compile left on disk.
struct ReadBackTarget {
    CPrjData* project = nullptr;
    const CDrvCfg* drvCfg = nullptr;
    const CSpsPar* spsPar = nullptr;
    std::string loadedSource;
};

// Reads the data set of the panel of the job's type and its companion files
// into the workspace's project directory, each group of files written whole
// over the old ones, so that a read-back cut at any frame leaves them as
// they were. A file of the project's names that exists and is not the
// loaded project's is asked about first; "Nein" writes nothing. Done: the
// target project's path is the project's file name, and the job's received
// files are the project's in the project directory, named after it, their
// special-function file empty where none came.
// Failed with the job's error set and its message shown where it has one.
StepResult ReadBack(LinkJob& job, const ReadBackTarget& target);

} // namespace orv
