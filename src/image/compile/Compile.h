// The image layer's compile entry: a project in, a panel image out, for every
// family. Callers use only these functions; the family compilers behind them
// are the implementation.
#pragma once

#include "model/core/ErrorSlot.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv {

class CComp;
class CPrjMnu;
class CWorkspaceState;
struct PrjBundle;

// The codes a compile ends with, known by these names to the job and to the
// compilers.
struct CompileErrors {
    enum : uint16_t {
        kErrOutput = 3,
        kErrDriver = 5,
        kErrSpecial = 7,
        kErrIncomplete = 20,
        kErrMemory = 23,
        kErrRecipeConflict = 48,
        kErrRecipeMemory = 49,
        kErrDateBlock = 50,
        kErrRecipeBlock = 51,
        kErrVarMemory = 53,
    };
};

// One compile: what it is asked to write, the error it met and what its
// caller reads after it. The job is the object that met the error.
class CompileJob : public CompileErrors {
public:
    // drvPath, fktPath: the driver and special-function files, each read
    // when its path is not empty (a missing one fails the compile); the 043
    // family appends them to its image, the 118 family only reads them, the
    // 706 family and the recipe image never read them. reserve: 043 family,
    // the bytes kept free for those two files when names are fitted.
    CompileJob(CWorkspaceState& workspace, std::string outPath, std::string drvPath = {}, std::string fktPath = {},
               uint32_t reserve = 0);

    // The free-memory figures and object counters the compile keeps.
    CWorkspaceState& workspace;
    // Replaced only by a complete image; a failed compile leaves it as it was.
    const std::string outPath;
    const std::string drvPath;
    const std::string fktPath;
    const uint32_t reserve;

    ErrorSlot error;
    // The image's length, also when it was refused.
    uint64_t length = 0;
    // What the names fit left out: 0 nothing, 1 the variable names, the menu
    // names and the description, 2 the menu names and the description, 3 the
    // description alone.
    uint16_t namesLevel = 0;
    // Menus with nodes no path reaches; borrowed from the project.
    std::vector<CPrjMnu*> brokenMnus;

    // True for a usable image, whose notes (the message word, the names left
    // out, unused variables, characters shown as blanks, broken menus) it
    // tells the user; otherwise shows the error's message. Either way the
    // told state is cleared.
    bool CheckError();

private:
    friend class CComp;
    void ReportSuccess();

    bool m_secondImage = false;
    // Whether a variable uses a message word; the PLC caption and address
    // of the lowest one.
    bool m_msgWordUsed = false;
    std::string m_msgWordCaption;
    std::string m_msgWordAdr;
    std::vector<std::string> m_unusedVars; // in name order
    std::string m_blankShownText;          // empty while no row was noted
    int m_blankShownRow = 0;
    uint16_t m_conflictRecipe = 0;
    std::string m_conflictText;
};

// Compiles the project of the bundle with the compiler of its panel's family
// and replaces the job's output with the image. The image's bytes, or none
// when the compile failed: its error is then in the job. A project of a
// panel outside the families is error 20.
std::optional<std::string> CompileImage(const PrjBundle& bundle, CompileJob& job);

// The 118 family's second image, the recipe memory, into the job's output;
// every failure is error 20. Its driver and special-function paths are not
// read.
std::optional<std::string> CompileRecipeImage(const PrjBundle& bundle, CompileJob& job);

} // namespace orv
