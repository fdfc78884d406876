// A whole process that shows the program's main window on its last project,
// with the simulation driver bound, and sits for a while with the simulation
// running (argument "sim") or idle ("idle"). Prints the share of one core the
// process used over the while, the paint events of the window's widgets in it
// and whether the simulation ran to its end.
#include "gui/MainFrame.h"
#include "gui/QtUiServices.h"
#include "workspace/CommandIds.h"
#include "workspace/frame/FrameCore.h"
#include "workspace/project/PrjMgr.h"
#include "workspace/project/PrjSetup.h"
#include "workspace/project/PrjSim.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Counts the paint events of one window's widgets while it is switched on.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget& window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    PaintCount(const PaintCount&) = delete;
    PaintCount& operator=(const PaintCount&) = delete;

    bool on = false;
    long paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (on && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &m_window)
            ++paints;
        return false;
    }

private:
    QWidget& m_window;
};

} // namespace

// sim_probe sim|idle <settle ms> <measured ms>
int main(int argc, char** argv)
{
    if (argc != 4)
        return 2;
    const bool simulate = std::strcmp(argv[1], "sim") == 0;
    const int settleMs = std::atoi(argv[2]);
    const int measureMs = std::atoi(argv[3]);
    QApplication app(argc, argv);
    orv::CQtUiServices ui;
    orv::ScopedUiServices uiRegistration(ui);
    orv::CMainFrame frame;
    if (!frame.Create({}))
        return 1;
    frame.PlaceAndShow();
    orv::CPrjMgr* prjMgr = frame.Core().GetPrjMgr();
    if (prjMgr == nullptr)
        return 1;
    // Both sides bind the driver, as the start selection's check box does;
    // only the simulation command differs.
    prjMgr->Setup().SetSimDrvBound(true);
    frame.UpdateCommandStates();
    if (simulate) {
        frame.Action(orv::kCmdSimulation)->trigger();
        if (!prjMgr->Sim().IsSimRunning())
            return 1;
    }
    // A box nobody answers must not hold the benchmark.
    QTimer::singleShot(settleMs + measureMs + 10000, [] { std::_Exit(3); });
    PaintCount count(frame);
    double cpuStart = 0;
    std::chrono::steady_clock::time_point wallStart;
    double share = 0;
    QTimer::singleShot(settleMs, [&] {
        count.on = true;
        cpuStart = ProcessCpuSeconds();
        wallStart = std::chrono::steady_clock::now();
        QTimer::singleShot(measureMs, [&] {
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
            share = (ProcessCpuSeconds() - cpuStart) / wall;
            count.on = false;
            // Not quit(): that closes the window, which asks to save first.
            QCoreApplication::exit(0);
        });
    });
    QApplication::exec();
    const bool ran = !simulate || prjMgr->Sim().IsSimRunning();
    std::printf("%.4f %ld %d\n", share, count.paints, ran ? 1 : 0);
    std::fflush(stdout);
    return 0;
}
