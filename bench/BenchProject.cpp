#include "BenchProject.h"

#include "image/compile/Compile.h"
#include "image/decompile/Decompile.h"
#include "model/project/Mnu.h"
#include "model/project/MsgTxt.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjVarKinds.h"
#include "model/project/RcpTxt.h"
#include "model/project/SkAct.h"
#include "model/project/SkTxt.h"
#include "model/project/TxtRow.h"
#include "tools/cfggen/DrvBuilders.h"
#include "support/SpsParBuilder.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace orv {

namespace {

std::filesystem::path BenchRoot()
{
    // The check uses an error_code, so a missing or unreadable /dev/shm makes it fall back to the
    // temporary directory instead of throwing.
    std::error_code ignored;
    if (std::filesystem::is_directory("/dev/shm", ignored))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

} // namespace

// For example, "orv_bench_compile" in process 4242 becomes "orv_bench_compile.4242" below the
// root. create_directories accepts a directory that already exists, and it throws if the directory
// cannot be made.
BenchDir::BenchDir(const std::string& name) : m_path(BenchRoot() / (name + "." + std::to_string(::getpid())))
{
    std::filesystem::create_directories(m_path);
}

BenchDir::~BenchDir()
{
    // The error_code form keeps the destructor from throwing; if removal fails, the files are
    // simply left behind.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

BenchBundle::BenchBundle(CWorkspaceState& workspace, uint16_t panel) : drv(&workspace, &bundle)
{
    // Every data word 0..255 gets a VAR item, so each address AddScaledVars hands out (0..249) is
    // present in the PLC parameters.
    SpsParBuilder b;
    for (uint16_t w = 0; w < 256; ++w)
        b.Var(w);
    sps = b.Build(&bundle);
    // The bundle is wired after sps is built. drv and the other members were given &bundle at
    // construction, which the declaration order allows because bundle is declared first.
    bundle.prjData = &prj;
    bundle.spsPar = sps.get();
    bundle.drvCfg = &drv;
    bundle.charSet = &charSet;
    charSet.SetDevType(panel);
    prj.SetDevType(panel);
    prj.Clear();
}

std::vector<CPrjVar*> AddScaledVars(CPrjData& prj, int count, const std::string& prefix)
{
    // The returned pointers are taken before ownership passes to prj inside a unique_ptr, so the
    // vector holds them without owning them.
    std::vector<CPrjVar*> vars;
    for (int i = 0; i < count; ++i) {
        // i % 10000 prints in at most four digits, so "%04d" needs five bytes with the terminator.
        // For example, i = 7 gives "0007", and i = 10007 would repeat that name.
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04d", i % 10000);
        // The address wraps every 250 variables (i = 251 lands on word 1), and the fourth argument
        // cycles 2, 3, 4, 5.
        auto* var =
            new CPrjVarBin(prefix + digits, static_cast<int16_t>(i % 250), 1, 2 + i % 4, 4, 1, 0, 9999, 0, 4000);
        var->SetWidth(5);
        prj.InsVar(std::unique_ptr<CPrjVar>(var));
        vars.push_back(var);
    }
    return vars;
}

bool PlainWriteRead(const std::string& path, std::vector<char>& bytes)
{
    // The same buffer is written and then read back over itself, so its contents stay as they
    // were. An empty buffer counts as success, since zero items written and read equals its size.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose runs even after a short write so the file is not left open, and its result counts
    // because buffered data is written out at close.
    if (std::fclose(out) != 0 || !written)
        return false;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr)
        return false;
    const bool read = std::fread(bytes.data(), 1, bytes.size(), in) == bytes.size();
    std::fclose(in);
    return read;
}

namespace {

// These counts set how full the 706 project is and so how large its image becomes.
constexpr int kFullVarCount = 1000;
constexpr int kFullOpCount = 256;
constexpr int kFullMsgCount = 680;

// Two rows, each showing the two variables among words and blank runs.
template <class Entry>
Entry* TwoRows(Entry* entry, CPrjVar* first, CPrjVar* second)
{
    // Each row gets its own slots object holding both variables, and the method returns the same
    // pointer so the caller can wrap it in a unique_ptr in one expression.
    entry->SetRowCount(2);
    for (uint8_t r = 1; r <= 2; ++r) {
        CTxtVarSlots slots;
        slots.SetVar(0, first);
        slots.SetCol(0, 8);
        slots.SetVar(1, second);
        slots.SetCol(1, 30);
        entry->SetRow(std::make_unique<CPrjTxtRow>(r, "Value   #####   of row       #####", &slots));
    }
    return entry;
}

} // namespace

// m_workspace takes m_dir's prefix and m_frm points into m_project, so the declaration order of
// these members is required. The temporary ofstream closes at the end of its statement, so
// FULL.DRV is complete before any job reads it.
Full706::Full706(const std::string& dirName)
    : m_dir(dirName), m_workspace(m_dir.Prefix(), m_dir.Prefix()), m_project(m_workspace, 706)
{
    std::ofstream(Path("FULL.DRV"), std::ios::binary) << Drv706Entry().Build().bytes;
    m_project.bundle.frmCfg = &m_frm;
    m_frm.SetFrmId("FW706");
    Fill();
}

uint16_t Full706::Compile()
{
    // freeData is set before every job, so repeated compiles all start from the same value.
    // CompileImage's result is discarded and the outcome is read from job.error.
    m_workspace.MemInfo().freeData = CMemInfo::kDefaultFreeData;
    CompileJob job(m_workspace, Path("FULL.BIN"));
    static_cast<void>(CompileImage(m_project.bundle, job));
    return job.error.Code();
}

uint16_t Full706::Decompile()
{
    m_project.prj.Clear();
    DecompileJob job(m_workspace);
    static_cast<void>(DecompileImage({Path("FULL.BIN"), Path("FULL.DRV"), ""}, m_project.bundle, job));
    return job.error.Code();
}

void Full706::Fill()
{
    CPrjData& prj = m_project.prj;
    prj.Clear();
    const std::vector<CPrjVar*> vars = AddScaledVars(prj, kFullVarCount, "Variable_");
    // Indexes wrap modulo 1000. For example, op text 255 shows variables 255 and 755, and message
    // 679 shows 37 (2037 % 1000) and 753 (4753 % 1000).
    const auto var = [&vars](int n) { return vars[static_cast<size_t>(n) % vars.size()]; };
    for (int t = 0; t < kFullOpCount; ++t)
        prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(TwoRows(new CPrjOpTxt(t), var(t), var(t + 500))));
    for (int m = 0; m < kFullMsgCount; ++m)
        prj.InsMsgTxt(std::unique_ptr<CMsgTxt>(TwoRows(new CMsgTxt(m, 3, 2, 0), var(m * 3), var(m * 7))));
    prj.SetDescr("Benchmark project filling the panel memory");
}

namespace {

constexpr int kFull043Vars = 300;
constexpr int kFull043Texts = 128;
constexpr int kFull043Msgs = 100;
constexpr uint32_t kFull043FreeData = 32766;

// This is the one-variable form of TwoRows: each row shows a single variable.
template <class Entry>
Entry* FillFull043Rows(Entry* entry, CPrjVar* var)
{
    entry->SetRowCount(2);
    for (uint8_t r = 1; r <= 2; ++r) {
        CTxtVarSlots slots;
        slots.SetVar(0, var);
        slots.SetCol(0, 12);
        entry->SetRow(std::make_unique<CPrjTxtRow>(r, "Value   is: #####  units   of row", &slots));
    }
    return entry;
}

constexpr int kFull118Vars = 500;
constexpr int kFull118Ops = 128;
constexpr int kFull118Msgs = 100;
constexpr int kFull118Rcps = 60;
constexpr int kFull118Acts = 40;
constexpr int kFull118Menus = 10;
constexpr uint32_t kFull118FreeData = 0xFFFF;
constexpr uint32_t kFull118FreeRecipe = 32767;

} // namespace

// The function does not clear prj, so the caller passes an empty project. Text t shows variable t
// (t < 128 < 300), and message m shows (3m) % 300, for example 297 for m = 99.
void FillFull043(CPrjData& prj)
{
    const std::vector<CPrjVar*> vars = AddScaledVars(prj, kFull043Vars, "Var");
    for (int t = 0; t < kFull043Texts; ++t)
        prj.InsOpTxt(
            std::unique_ptr<CPrjOpTxt>(FillFull043Rows(new CPrjOpTxt(t), vars[static_cast<size_t>(t) % vars.size()])));
    for (int m = 0; m < kFull043Msgs; ++m)
        prj.InsMsgTxt(std::unique_ptr<CMsgTxt>(
            FillFull043Rows(new CMsgTxt(m, 3, 2, 0), vars[static_cast<size_t>(m * 3) % vars.size()])));
    prj.SetDescr("Benchmark project filling the panel memory");
}

Full043::Full043(const std::string& dirName)
    : m_dir(dirName), m_workspace(m_dir.Prefix(), m_dir.Prefix()), m_project(m_workspace, 43)
{
    // Unlike Full706, no frame configuration is attached to this bundle.
    std::ofstream(Path("FULL.DRV"), std::ios::binary) << Drv043Entry().Build().bytes;
    FillFull043(m_project.prj);
}

uint16_t Full043::Compile()
{
    m_workspace.MemInfo().freeData = kFull043FreeData;
    // This job is given the driver file as well, which the 706 compile job is not.
    CompileJob job(m_workspace, Path("FULL.BIN"), Path("FULL.DRV"));
    static_cast<void>(CompileImage(m_project.bundle, job));
    return job.error.Code();
}

uint16_t Full043::Decompile()
{
    m_project.prj.Clear();
    DecompileJob job(m_workspace);
    static_cast<void>(DecompileImage({Path("FULL.BIN"), Path("FULL.DRV"), ""}, m_project.bundle, job));
    return job.error.Code();
}

void FillFull118(CPrjData& prj)
{
    const std::vector<CPrjVar*> vars = AddScaledVars(prj, kFull118Vars, "Var");
    // row(seed, num) shows variables seed % 500 and (7·seed + 1) % 500. fill numbers rows from 1
    // and uses seed + r, so row 1 of op text 10 shows variables 11 and 78.
    const auto row = [&](int seed, uint8_t num) {
        CTxtVarSlots slots;
        slots.SetVar(0, vars[static_cast<size_t>(seed) % vars.size()]);
        slots.SetCol(0, 3);
        slots.SetVar(1, vars[static_cast<size_t>(seed * 7 + 1) % vars.size()]);
        slots.SetCol(1, 20);
        return std::make_unique<CPrjTxtRow>(num, "V: #####  und   W: #####   Ende", &slots);
    };
    const auto fill = [&](auto* entry, int rows, int seed) {
        entry->SetRowCount(rows);
        for (int r = 1; r <= rows; ++r)
            entry->SetRow(row(seed + r, static_cast<uint8_t>(r)));
        return entry;
    };
    for (int t = 0; t < kFull118Ops; ++t)
        prj.InsOpTxt(std::unique_ptr<CPrjOpTxt>(fill(new CPrjOpTxt(t), 4, t)));
    for (int m = 0; m < kFull118Msgs; ++m)
        prj.InsMsgTxt(std::unique_ptr<CMsgTxt>(fill(new CMsgTxt(m, 3, 2, 0), 2, m * 3)));
    // Recipes are numbered 1..60. Recipe r shows and lists variables 2r and 2r + 1, whose indexes
    // stay below 120 and so never wrap.
    for (int r = 0; r < kFull118Rcps; ++r) {
        auto* text = new CPrjRcpTxt(r + 1);
        text->SetRowCount(1);
        CTxtVarSlots slots;
        for (int s = 0; s < 2; ++s) {
            CPrjVar* var = vars[static_cast<size_t>(r * 2 + s)];
            slots.SetVar(s, var);
            slots.SetCol(s, static_cast<uint8_t>(s * 8));
            text->GetValList().InsertPair(var, s);
        }
        text->SetRow(std::make_unique<CPrjTxtRow>(1, "#####   #####", &slots));
        prj.GetRcpTxtList()->Insert(text);
    }
    for (int kind = 0; kind < 5; ++kind)
        prj.InsHlpTxt(kind, std::unique_ptr<CKindTxt>(fill(new CKindTxtRange(0, 0xFFFF), 3, kind)));
    // Each action a is inserted first and then referenced by softkey text a. The raw pointer stays
    // in use after ownership has passed to prj.
    for (int a = 1; a <= kFull118Acts; ++a) {
        auto* act = new CPrjSkAct(a, "Aktion");
        act->SetOperation(0, 1, static_cast<uint16_t>(a), static_cast<uint16_t>(a), 1);
        prj.InsSkAct(std::unique_ptr<CPrjSkAct>(act));
        auto* keys = new CPrjSkTxt(a);
        keys->SetActs(1, act, nullptr);
        prj.InsSkTxt(std::unique_ptr<CPrjSkTxt>(keys));
    }
    // The menus look up op texts 1..20 by number, so the op text loop above must run first. Each
    // node links to n % 20 + 1, so node 20 leads back to node 1.
    for (int m = 1; m <= kFull118Menus; ++m) {
        auto* menu = new CPrjMnu(static_cast<uint8_t>(m), "Menue" + std::to_string(m), 0x30FF);
        for (uint8_t n = 1; n <= 20; ++n) {
            auto* text = static_cast<CPrjOpTxt*>(prj.GetOpTxtList()->FindByNum(n));
            menu->InsNode(new CPrjMnuNode(n, 0, static_cast<uint8_t>(n % 20 + 1), 0, 0, text, n == 1 ? 1 : 0));
        }
        prj.InsMnu(std::unique_ptr<CPrjMnu>(menu));
    }
    prj.SetDescr("Benchmark project filling the panel memory");
}

uint16_t CompileFull118(CWorkspaceState& workspace, const BenchDir& paths, const PrjBundle& bundle, uint64_t& length)
{
    // Both memory values are set before the jobs. The recipe image is compiled only if the first
    // image succeeded, and length is left untouched when the first image fails.
    workspace.MemInfo().freeData = kFull118FreeData;
    workspace.MemInfo().freeRecipe = kFull118FreeRecipe;
    CompileJob first(workspace, paths.File("FULL.BIN"));
    static_cast<void>(CompileImage(bundle, first));
    if (first.error.Code() != 0)
        return first.error.Code();
    length = first.length;
    CompileJob second(workspace, paths.File("FULL.RCP"));
    static_cast<void>(CompileRecipeImage(bundle, second));
    return second.error.Code();
}

} // namespace orv
