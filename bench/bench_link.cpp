// The transfer and read-back of data sets that fill the panel memory (706
// and 043 families) and of the 118 family's record with its recipes, over
// the emulator's link library, against the bound the line sets for the bytes
// moved: the fewest frames the protocol allows for them, their characters on
// the wire, the waits of each frame and the pauses a clean run must make.
// The time is what the link made the line take plus the CPU, so that a link
// that waits, talks or frames more than it must shows.
#include "BenchProject.h"

#include "PanelEmulator.h"
#include "image/compile/Compile.h"
#include "link/LinkContext.h"
#include "link/RecordChooser.h"
#include "link/SerLinkBinding.h"
#include "link/Transfer.h"
#include "model/core/PrjFiles.h"
#include "model/core/ProgressBar.h"
#include "model/core/UiServices.h"
#include "platform/DynLib.h"
#include "tools/cfggen/DrvBuilders.h"
#include "tools/cfggen/FwBuilders.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

using namespace orv;

namespace {

namespace fs = std::filesystem;
using PanelFn = panelemu::PanelEmulator* (*)();

// A clean transfer or read-back ends the link once, after 10 ms.
constexpr double kCleanPausesUs = 10000;
// What the serial protocol prescribes: start, 8 data bits, even parity and
// stop; 1 ms before each frame; 100 ms of handshake after a start, with a
// character of its own.
constexpr double kBitsPerChar = 11;
constexpr double kFrameWaitUs = 1000;
constexpr double kHandshakeUs = 100000;
constexpr double kHandshakeChars = 1;

// How the protocol frames file bytes. A write command ("W", four hex digits
// of address, two per byte) is sent once it is longer than 50 characters:
// 23 bytes a frame, acknowledged by the panel's two characters. A read
// command ("R", six hex digits) asks for 32 bytes at most, answered as two
// hex digits each. On the wire every command carries a checksum, every
// answer a closing character, and each answer character is asked for by a
// zero byte.
struct Framing {
    uint64_t bytesPerFrame;
    double charsPerFrame;
    double charsPerByte;
};
constexpr Framing kWriteFraming{23, (5 + 1) + 2.0 * (2 + 1), 2};
constexpr Framing kReadFraming{32, (7 + 1) + 2.0 * 1, 2 * 2};

// The bound of moving the files' bytes in one link session: the fewest
// frames for each file (a bank's end, which may cost a frame more, is left
// out), their characters, the frame waits, the handshake and the pauses of
// a clean end.
double LineBoundUs(const std::vector<uint64_t>& files, const Framing& framing, double baud)
{
    double chars = kHandshakeChars;
    double frames = 0;
    for (const uint64_t bytes : files) {
        const uint64_t fileFrames = (bytes + framing.bytesPerFrame - 1) / framing.bytesPerFrame;
        frames += static_cast<double>(fileFrames);
        chars +=
            static_cast<double>(fileFrames) * framing.charsPerFrame + static_cast<double>(bytes) * framing.charsPerByte;
    }
    return chars * kBitsPerChar * 1e6 / baud + frames * kFrameWaitUs + kHandshakeUs + kCleanPausesUs;
}

uint64_t SizeOf(const std::string& path)
{
    std::error_code missing;
    const auto size = std::filesystem::file_size(path, missing);
    return missing ? 0 : size;
}

// Runs without a window: boxes are not expected, bars show nothing.
class QuietUi : public UiServices {
public:
    int MessageBox(MsgKind, std::string_view, std::string_view text, int) override
    {
        m_boxes += std::string(text) + "\n";
        return kBoxOk;
    }
    bool AskYesNo(std::string_view, int) override { return true; }
    void SetStatusText(std::string_view) override {}
    void AppendLog(std::string_view) override {}
    void ClearLog() override {}
    int OpenHelpPage(const std::string&) override { return 0; }
    void LoadSourceEditor(std::string_view, int, int) override {}
    bool GetSourceEditorText(std::string&, SourceRead) override { return false; }
    std::unique_ptr<CProgressBar> CreateProgressBar(std::string_view, int, int, bool, int) override
    {
        return std::make_unique<CNoProgressBar>();
    }
    bool HintBox(std::string_view, int) override { return true; }
    bool LoadCancelRequested(int) override { return false; }
    const std::string& Boxes() const { return m_boxes; }

private:
    std::string m_boxes;
};

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The emulated panel behind the bound link library, the link context whose
// pauses go to the panel's line clock, and the figures of the runs.
class EmuLinkBench {
public:
    explicit EmuLinkBench(bool fast) : m_fast(fast)
    {
        m_ready = m_binding.Bind(ORV_SERLINK_EMU) && m_lib.Open(ORV_SERLINK_EMU);
        if (auto panel = reinterpret_cast<PanelFn>(m_lib.Symbol("orvlink_emu_panel")))
            m_panel = panel();
        m_ready = m_ready && m_panel;
        if (!m_ready)
            return;
        m_ctx = std::make_unique<orv::CLinkContext>(m_binding.Api(), [this](uint32_t ms) { m_panel->AddWait(ms); });
        m_ctx->PreferRate(fast ? orv::CLinkContext::kFast : orv::CLinkContext::kSlow);
    }

    bool Ready() const { return m_ready; }
    const std::string& Boxes() const { return m_ui.Boxes(); }
    orv::CLinkContext& Context() { return *m_ctx; }
    panelemu::PanelEmulator& Panel() { return *m_panel; }
    void SetImageBytes(size_t bytes) { m_imageBytes = bytes; }
    void Fail() { m_ready = false; }

    // Runs one operation that moves the files' bytes with the framing given
    // against a clock set to 0, and adds its figures: the bound from the
    // bytes, the time from what the link made the line take (its characters
    // and every wait it asked for) and the CPU.
    template <class Operation>
    bool Measure(Operation operation, const std::vector<uint64_t>& files, const Framing& framing)
    {
        m_panel->ResetClock();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = operation();
        const std::chrono::duration<double, std::micro> wall = std::chrono::steady_clock::now() - start;
        m_boundUs += LineBoundUs(files, framing, Baud());
        m_timeUs += wall.count() + m_panel->ClockUs();
        return ok;
    }

    void Report(benchmark::State& state) const
    {
        const double n = static_cast<double>(state.iterations());
        state.counters["B_ms"] = m_boundUs / n / 1000;
        state.counters["T_ms"] = m_timeUs / n / 1000;
        state.counters["ratio"] = m_timeUs / m_boundUs;
        state.counters["image bytes"] = static_cast<double>(m_imageBytes);
        state.counters["baud"] = Baud();
    }

private:
    double Baud() const { return m_fast ? 115200 : 38400; }

    QuietUi m_ui;
    ScopedUiServices m_uiReg{m_ui};
    bool m_fast;
    orv::CSerLinkBinding m_binding;
    orv::DynLib m_lib;
    panelemu::PanelEmulator* m_panel = nullptr;
    std::unique_ptr<orv::CLinkContext> m_ctx;
    bool m_ready = false;
    size_t m_imageBytes = 0;
    double m_boundUs = 0;
    double m_timeUs = 0;
};

// The full project compiled, with a firmware that offers what the image
// uses and a driver the panel takes.
class LinkBench : public EmuLinkBench {
public:
    explicit LinkBench(bool fast) : EmuLinkBench(fast), m_project("orv_bench_link")
    {
        if (!Ready() || m_project.Compile() != 0) {
            Fail();
            return;
        }
        std::string image = ReadAll(m_project.Path("FULL.BIN"));
        image.replace(6, 12, "FULL.ORV    ");
        WriteAll(m_project.Path("FULL.BIN"), image);
        Fw706Image firmware;
        firmware.Id(image.substr(64, 9));
        for (int bit = 0; bit < 64; ++bit)
            firmware.Feature(bit);
        WriteAll(m_project.Path("ORV706.FRM"), firmware.Build());
        Drv706Entry driver;
        driver.kind = "100";
        WriteAll(m_project.Path("FULL.DRV"), driver.Build().bytes);
        m_project.Workspace().SetFormFile(m_project.Path("ORV706.FRM"));
        fs::create_directories(m_project.Path("back"));
        m_project.Workspace().SetPrjDir(m_project.Path("back"));
        SetImageBytes(image.size());
        Panel().Reset(panelemu::PanelScenario());
    }

    // Firmware, driver and image go to the panel; image and driver come back.
    std::vector<uint64_t> Sent() const
    {
        return {SizeOf(m_project.Path("ORV706.FRM")), SizeOf(m_project.Path("FULL.DRV")),
                SizeOf(m_project.Path("FULL.BIN"))};
    }
    std::vector<uint64_t> Read() const
    {
        return {SizeOf(m_project.Path("FULL.BIN")), SizeOf(m_project.Path("FULL.DRV"))};
    }

    bool Transmit()
    {
        orv::LinkJob job(Context(), m_project.Workspace(), 706, 0);
        const orv::TransferFiles files =
            orv::TransferFilesOf(m_project.Workspace(), 706, m_project.Project().prj,
                                 orv::MakePrjFiles(m_project.Path("FULL.ORV"), m_project.Workspace().Tags()));
        return orv::Transfer(job, files) == orv::StepResult::Done;
    }

    bool Receive()
    {
        orv::LinkJob job(Context(), m_project.Workspace(), 706, 0);
        return orv::ReadBack(job, {&m_project.Project().prj, nullptr, nullptr, {}}) == orv::StepResult::Done;
    }

private:
    Full706 m_project;
};

// Picks the first record with its recipes, as a user of the 118 family
// would for a first transfer.
class FirstRecordChooser : public IRecordChooser {
public:
    CRecordSelForm& Form() override { return m_form; }
    bool Run() override
    {
        m_form.Open();
        m_form.Choose(1);
        m_form.SetRecipeOption(true);
        return true;
    }

private:
    CRecordSelForm m_form;
};

// The 043 family's full project (about 29 KB with its driver) or the 118
// project with recipe image, driver and firmware, compiled.
class Link043Bench : public EmuLinkBench {
public:
    Link043Bench(bool fast, uint16_t panel)
        : EmuLinkBench(fast),
          m_dir(panel == 118 ? "orv_bench_link118" : "orv_bench_link043"),
          m_workspace(m_dir.Prefix(), m_dir.Prefix()),
          m_project(m_workspace, panel),
          m_panelType(panel)
    {
        if (!Ready())
            return;
        Drv043Entry driver;
        driver.kind = "100";
        WriteAll(m_dir.File("FULL.DRV"), driver.Build().bytes);
        uint64_t length = 0;
        if (panel == 118) {
            FillFull118(m_project.prj);
            if (CompileFull118(m_workspace, m_dir, m_project.bundle, length) != 0) {
                Fail();
                return;
            }
            fs::rename(m_dir.File("FULL.RCP"), m_dir.File("FULL.REC"));
            WriteAll(m_dir.File("ORV118.FRM"), Fw118Image().Build());
            m_workspace.SetFormFile(m_dir.File("ORV118.FRM"));
        } else {
            FillFull043(m_project.prj);
            m_workspace.MemInfo().freeData = 32766;
            CompileJob job(m_workspace, m_dir.File("FULL.BIN"), m_dir.File("FULL.DRV"));
            if (!CompileImage(m_project.bundle, job)) {
                Fail();
                return;
            }
        }
        std::string image = ReadAll(m_dir.File("FULL.BIN"));
        image.replace(5, 12, "FULL.ORV    ");
        WriteAll(m_dir.File("FULL.BIN"), image);
        fs::create_directories(m_dir.File("back"));
        m_workspace.SetPrjDir(m_dir.File("back"));
        SetImageBytes(image.size());
        panelemu::PanelScenario scenario;
        scenario.model = panel;
        Panel().Reset(scenario);
    }

    // The 043 family's image goes without its first two bytes; the 118
    // family's whole, with recipes, driver and firmware, of which all but
    // the firmware come back. The image is read from its third byte.
    std::vector<uint64_t> Sent() const
    {
        const uint64_t image = SizeOf(m_dir.File("FULL.BIN"));
        if (m_panelType != 118)
            return {image - 2};
        return {image, SizeOf(m_dir.File("FULL.REC")), SizeOf(m_dir.File("FULL.DRV")),
                SizeOf(m_dir.File("ORV118.FRM"))};
    }
    std::vector<uint64_t> Read() const
    {
        std::vector<uint64_t> files = Sent();
        files.front() = SizeOf(m_dir.File("FULL.BIN")) - 2;
        if (m_panelType == 118)
            files.pop_back();
        return files;
    }

    bool Transmit()
    {
        orv::LinkJob job(Context(), m_workspace, m_panelType, 0);
        const orv::TransferFiles files = orv::TransferFilesOf(
            m_workspace, m_panelType, m_project.prj, orv::MakePrjFiles(m_dir.File("FULL.ORV"), m_workspace.Tags()));
        return orv::Transfer(job, files) == orv::StepResult::Done;
    }

    bool Receive()
    {
        orv::LinkJob job(Context(), m_workspace, m_panelType, 0);
        return orv::ReadBack(job, {&m_project.prj, nullptr, nullptr, {}}) == orv::StepResult::Done;
    }

private:
    BenchDir m_dir;
    CWorkspaceState m_workspace;
    BenchBundle m_project;
    uint16_t m_panelType;
    FirstRecordChooser m_chooser;
    ScopedRecordChooser m_chooserReg{m_chooser};
};

// Times the transfer of the bench's data set, again and again.
template <class Bench>
void MeasureTransmit(benchmark::State& state, Bench& bench)
{
    if (!bench.Ready()) {
        state.SkipWithError("set-up failed");
        return;
    }
    for (auto _ : state)
        if (!bench.Measure([&] { return bench.Transmit(); }, bench.Sent(), kWriteFraming))
            state.SkipWithError(("transfer failed: " + bench.Boxes()).c_str());
    bench.Report(state);
}

// Times the read-back of what one transfer wrote.
template <class Bench>
void MeasureReceive(benchmark::State& state, Bench& bench)
{
    if (!bench.Ready() || !bench.Transmit()) {
        state.SkipWithError(("set-up failed: " + bench.Boxes()).c_str());
        return;
    }
    for (auto _ : state)
        if (!bench.Measure([&] { return bench.Receive(); }, bench.Read(), kReadFraming))
            state.SkipWithError(("read-back failed: " + bench.Boxes()).c_str());
    bench.Report(state);
}

void BM_Transmit706FullMemory(benchmark::State& state)
{
    LinkBench bench(state.range(0) != 0);
    MeasureTransmit(state, bench);
}
BENCHMARK(BM_Transmit706FullMemory)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_Receive706FullMemory(benchmark::State& state)
{
    LinkBench bench(state.range(0) != 0);
    MeasureReceive(state, bench);
}
BENCHMARK(BM_Receive706FullMemory)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// 43: the 043 family's full data set; 118: data set, recipes, driver and
// firmware into the first record.
template <uint16_t Panel>
void BM_Transmit043Family(benchmark::State& state)
{
    Link043Bench bench(state.range(0) != 0, Panel);
    MeasureTransmit(state, bench);
}
BENCHMARK(BM_Transmit043Family<43>)->Name("BM_Transmit043FullMemory")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Transmit043Family<118>)->Name("BM_Transmit118WithRecipes")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

template <uint16_t Panel>
void BM_Receive043Family(benchmark::State& state)
{
    Link043Bench bench(state.range(0) != 0, Panel);
    MeasureReceive(state, bench);
}
BENCHMARK(BM_Receive043Family<43>)->Name("BM_Receive043FullMemory")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Receive043Family<118>)->Name("BM_Receive118WithRecipes")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
