// Presets the decompilers' project and resets it between decompiles.
#include "DecoWorld.h"

#include <gtest/gtest.h>

#include <utility>

namespace orv {

namespace {

// The PLC parameters hold data words 0..63 as VAR items and word 100 as a SYS item. The recipe
// chain then adds the character set, driver and special-function configurations and ends cleared.
WorldRecipe DecoWorldRecipe(uint16_t devType)
{
    SpsParBuilder sps;
    for (uint16_t w = 0; w < 64; ++w)
        sps.Var(w);
    sps.Sys(100);
    return World(devType).CharSet().Sps(std::move(sps)).Drv().Fkt().Cleared();
}

} // namespace

DecoWorld::DecoWorld(uint16_t devType) : FrameWorld(DecoWorldRecipe(devType)) {}

void DecoWorld::ResetForDecompile()
{
    prj.Clear();
    drv.GetParItems3()->DeleteAll();
    workspace.MemInfo().ClearCounts();
    ui.ClearCalls();
}

DecompileJob DecoWorld::RunDecompile(const std::string& image, const std::string& drvPath, const std::string& fktPath)
{
    DecompileJob job(workspace);
    // A Done result must coincide with a job error that has not failed; any mismatch is reported,
    // but the job is still returned.
    const StepResult result = DecompileImage({image, drvPath, fktPath}, bundle, job);
    // The answer and the job tell the same outcome.
    EXPECT_EQ(result == StepResult::Done, !job.error.Failed());
    return job;
}

std::string DecoWorld::WriteImage(const std::string& bytes, const std::string& name) const
{
    dir.Write(name, bytes);
    return dir.File(name);
}

} // namespace orv
