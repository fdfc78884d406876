// One full paint of the display editor, the work behind every keystroke: the
// scene of a 4 × 40 display at twice the panel size, drawn into an image.
// The counter "ratio" is that paint against a bare painter filling the same
// 160 cells and drawing a character in each with the system font, in the
// same run.
#include "BenchQtMain.h"
#include "gui/ViewDc.h"
#include "model/project/Fon.h"
#include "model/project/OpTxt.h"
#include "model/project/PrjVar.h"
#include "support/FonFixture.h"
#include "support/StartSelRows.h"
#include "support/TempDir.h"
#include "workspace/views/DspEdit.h"
#include "workspace/views/DspGeometry.h"
#include "workspace/views/DspScene.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace orv;

// A host that gives the display editor one active text and a device of 40 display columns, accepts
// every character and answers each command with nothing, so a paint needs no window or project
// around it.
class BenchDspHost final : public CDspHost {
public:
    // The device starts from DspAltRecord() and only its column count is changed, so the scene is
    // laid out 40 cells wide.
    explicit BenchDspHost(CPrjNumEntry& text) : m_text(text), m_dev(DspAltRecord()) { m_dev.displayCols = 40; }
    CPrjNumEntry* ActiveText() const override { return &m_text; }
    int ListType() const override { return 6; }
    int RowsPerText() const override { return 32; }
    const DevRecord* Device() const override { return &m_dev; }
    bool IsValidChar(int) const override { return true; }
    void CopyActiveText() override {}
    std::optional<int> AskCopyRowNumber() override { return std::nullopt; }
    void RunNavCommand(int) override {}
    void ReportVar(const CPrjVar*) override {}

private:
    CPrjNumEntry& m_text;
    DevRecord m_dev;
};

using PaintClock = std::chrono::steady_clock;

// Seconds of one bare paint of the display's cells.
double PlainPaintSeconds(QImage& image)
{
    // Twenty rounds are averaged so that one slow round weighs little in the ratio's denominator.
    constexpr int kRounds = 20;
    const auto start = PaintClock::now();
    for (int r = 0; r < kRounds; ++r) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::gray);
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 40; ++col) {
                // The cells are 18 pixels apart and 17 wide, leaving a one-pixel gap; the last
                // cell ends at 40 + 39 × 18 + 17 = 759 across and 100 + 3 × 40 + 39 = 259 down,
                // inside the 800 × 400 image.
                const QRect cell(40 + col * 18, 100 + row * 40, 17, 39);
                painter.fillRect(cell, Qt::cyan);
                painter.drawText(cell, Qt::AlignCenter, QString(QChar('A' + row)));
            }
        }
        painter.end();
        // Reading the image's bits keeps the compiler from dropping a paint whose result is never
        // used.
        benchmark::DoNotOptimize(image.constBits());
    }
    return std::chrono::duration<double>(PaintClock::now() - start).count() / kRounds;
}

void BM_DisplayPaint(benchmark::State& state)
{
    TempDir dir;
    dir.Write("bench.fon", BuildFixtureFon());
    CFon font(0);
    // Only a return of 1 counts as a loaded font; anything else skips the benchmark before any
    // timing.
    if (font.Load(dir.File("bench.fon")) != 1) {
        state.SkipWithError("fixture font");
        return;
    }
    // Every row full: 34 characters and a variable of six.
    std::vector<std::unique_ptr<CPrjVar>> vars;
    CPrjOpTxt text(1);
    text.SetRowCount(4);
    for (int r = 1; r <= 4; ++r) {
        vars.push_back(std::make_unique<CPrjVar>("Var" + std::to_string(r), 0, CPrjVar::kPlcFlags, 1, 2));
        vars.back()->SetWidth(6);
        CTxtVarSlots places;
        places.SetVar(0, vars.back().get());
        // Row r puts its variable at column r × 5: column 5 on row 1, 20 on row 4.
        places.SetCol(0, static_cast<uint8_t>(r * 5));
        // Each row is 40 copies of one letter, 'B' on row 1 through 'E' on row 4.
        text.SetRow(std::make_unique<CPrjTxtRow>(static_cast<uint8_t>(r), std::string(40, static_cast<char>('A' + r)),
                                                 &places));
    }
    BenchDspHost host(text);
    CDspEdit edit(host);
    // The editor takes its rows from the host's text and puts its caret at the start before the
    // first scene is built.
    edit.RstTxtRows();
    edit.CaretHome();
    const CDspGeometry geo(*host.Device(), 800, 400);
    QImage image(800, 400, QImage::Format_RGB32);
    const auto start = PaintClock::now();
    for (auto _ : state) {
        // The scene is built anew in every round, so the time covers building as well as painting.
        const DspScene scene = BuildDspScene(geo, edit, {true, false, 6});
        QPainter painter(&image);
        PaintDspScene(painter, scene, &font);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    // The mean is taken over the whole loop, the benchmark's own bookkeeping included.
    const double ours =
        std::chrono::duration<double>(PaintClock::now() - start).count() / static_cast<double>(state.iterations());
    // The bare paint runs after the loop on the same image; 2 ms against 0.5 ms gives a ratio of
    // 4.
    state.counters["ratio"] = ours / PlainPaintSeconds(image);
    edit.Unload();
}
BENCHMARK(BM_DisplayPaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return orv::RunQtBenchmarks(argc, argv);
}
