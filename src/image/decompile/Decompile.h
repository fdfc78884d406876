// The image layer's decompile entry: a panel image and its companion files
// in, the project rebuilt, for every family. Callers use only this function;
// the family decompilers behind it are the implementation.
#pragma once

#include "model/core/ErrorSlot.h"
#include "model/core/StepResult.h"

#include <cstdint>
#include <string>

namespace orv {

class CWorkspaceState;
struct PrjBundle;

// The codes a decompile ends with, known by these names to the job and to
// the decompilers.
struct DecompileErrors {
    static constexpr uint16_t kErrImage = 3;
    static constexpr uint16_t kErrImageAlt = 10;
    static constexpr uint16_t kErrDrv = 5;
    static constexpr uint16_t kErrFkt = 7;
    static constexpr uint16_t kErrMemory = 21;
    static constexpr uint16_t kErrIntVar = 32;
    static constexpr uint16_t kErrRead = 41;
    static constexpr uint16_t kErrWord = 42;
};

// The files one decompile reads or writes.
struct DecompileFiles {
    // The image, read whole.
    std::string image;
    // 706 and 118 families: the project's driver file, whose parameter
    // values are restored. 043 family: the driver is cut out of the image
    // and replaces this file.
    std::string driver;
    // 706 family: the special-function file, checked when the path is not
    // empty. 043 family: a path that is not empty asks for the image's
    // closing word to be checked. 118 family: not read.
    std::string special;
};

// One decompile: the error it met and what its report names. The job is the
// object that met the error.
class DecompileJob : public DecompileErrors {
public:
    explicit DecompileJob(CWorkspaceState& workspace) : workspace(workspace) {}

    // The object counters the decompile keeps.
    CWorkspaceState& workspace;
    // Error 42 keeps the PLC data word with its code.
    ErrorSlot error;
    // The internal variable that error 32 names.
    std::string errName;

    // True without an error. Otherwise shows the error's message, clears it
    // and gives false; error 7 is cleared without a message, and a code the
    // table does not know gives false silently and stays.
    bool CheckError();
};

// Rebuilds the bundle's project, cleared by the caller and of the image's
// panel type, with the decompiler of its panel's family. Failed keeps its
// error in the job; a bundle without a project of a panel of the families
// is error 41, since an empty project is no success.
StepResult DecompileImage(const DecompileFiles& files, PrjBundle& bundle, DecompileJob& job);

} // namespace orv
