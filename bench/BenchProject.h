#pragma once

#include "model/project/CharSet.h"
#include "model/project/DrvCfg.h"
#include "model/project/PrjBundle.h"
#include "model/project/PrjData.h"
#include "model/project/SpsPar.h"

#include "SideBySide.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "model/project/FrmCfg.h"
#include "model/core/WorkspaceState.h"

namespace orv {

class CPrjVar;

// A directory of the benchmark's files on the memory file system where there
// is one (else below the system's temporary directory), removed with them at
// the end: a disk's flush would hide the work being timed. Its name carries
// the process id: benchmarks run side by side must not remove each other's
// files.
class BenchDir {
public:
    explicit BenchDir(const std::string& name);
    ~BenchDir();
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;

    std::string File(const char* name) const { return (m_path / name).string(); }
    // The path with a closing separator, as the workspace takes it.
    std::string Prefix() const { return m_path.string() + "/"; }

private:
    std::filesystem::path m_path;
};

// A cleared project of the panel with the objects a compile and a decompile
// need: character set, driver configuration and PLC parameters whose data
// words 0..255 are all VAR items.
struct BenchBundle {
    BenchBundle(CWorkspaceState& workspace, uint16_t panel);

    PrjBundle bundle;
    CCharSet charSet{&bundle};
    CPrjData prj{&bundle};
    std::unique_ptr<CSpsPar> sps;
    CDrvCfg drv;
};

// count scaled binary variables of width 5 on the data words 0..249 in
// turn, named by the prefix and their index in four digits.
std::vector<CPrjVar*> AddScaledVars(CPrjData& prj, int count, const std::string& prefix);

// The floor any compile or decompile of a file stands on: writing that many
// bytes with plain stdio calls and reading them back. False when a call
// failed.
bool PlainWriteRead(const std::string& path, std::vector<char>& bytes);

// That floor as a baseline step of a side-by-side run.
class PlainIo {
public:
    PlainIo(std::string path, uint64_t bytes) : m_path(std::move(path)), m_bytes(static_cast<size_t>(bytes), '\x5A') {}
    ~PlainIo() { std::filesystem::remove(m_path, m_ignored); }
    PlainIo(const PlainIo&) = delete;
    PlainIo& operator=(const PlainIo&) = delete;

    void operator()() { benchmark::DoNotOptimize(PlainWriteRead(m_path, m_bytes)); }

private:
    std::string m_path;
    std::vector<char> m_bytes;
    std::error_code m_ignored;
};

// A 706 project that nearly fills the panel memory: 1000 named scaled
// variables, 256 operator texts and 680 message texts of two rows, each row
// showing two variables among words and blank runs. Its files lie in a
// benchmark directory of the given name.
class Full706 {
public:
    explicit Full706(const std::string& dirName);

    std::string Path(const char* name) const { return m_dir.File(name); }
    CWorkspaceState& Workspace() { return m_workspace; }
    BenchBundle& Project() { return m_project; }

    // Compiles into FULL.BIN; the error code.
    uint16_t Compile();
    uint16_t Decompile();

private:
    void Fill();

    BenchDir m_dir;
    CWorkspaceState m_workspace;
    BenchBundle m_project;
    CFrmCfg m_frm{&m_project.bundle};
};

// A 043-family project that nearly fills the panel memory: 300 scaled
// variables, 128 operator texts and 100 message texts of two rows, each row
// showing a variable among words and blank runs.
void FillFull043(CPrjData& prj);

// The 043 project of FillFull043 with a driver, compiled into and
// decompiled from one image, FULL.BIN, as a user's round trip does.
class Full043 {
public:
    explicit Full043(const std::string& dirName);

    std::string Path(const char* name) const { return m_dir.File(name); }

    // The error codes.
    uint16_t Compile();
    uint16_t Decompile();

private:
    BenchDir m_dir;
    CWorkspaceState m_workspace;
    BenchBundle m_project;
};

// A 118 project that fills most of the 64K the panel addresses: 500 scaled
// variables, 128 operator texts of four rows and 100 message texts of two,
// 60 recipes, help texts, softkeys and menus, every row showing variables
// among words and blank runs.
void FillFull118(CPrjData& prj);
// Both images of a 118 project, FULL.BIN and FULL.RCP in the directory; the
// error code, and the first image's length.
uint16_t CompileFull118(CWorkspaceState& workspace, const BenchDir& paths, const PrjBundle& bundle, uint64_t& length);

// Compiles the project once for its image's size (FULL.BIN), then times
// step against the plain write and read of that many bytes, side by side.
template <class Project, class Step>
void AgainstPlainIo(benchmark::State& state, Project& project, Step step)
{
    if (const uint16_t error = project.Compile()) {
        state.SkipWithError(("compile failed: " + std::to_string(error)).c_str());
        return;
    }
    const auto bytes = std::filesystem::file_size(project.Path("FULL.BIN"));
    PlainIo plain(project.Path("PLAIN.BIN"), bytes);
    SideBySide pair;
    uint16_t error = 0;
    for (auto _ : state) {
        pair.Round(state, plain, [&] { error = step(); });
        if (error != 0) {
            state.SkipWithError(("failed: " + std::to_string(error)).c_str());
            break;
        }
    }
    state.counters["image_bytes"] = static_cast<double>(bytes);
    pair.Report(state);
}

} // namespace orv
