// A whole process that starts and ends at the first idle after its main
// window's first paint: the program's own start-up (its main window created,
// placed and shown) or, built with ORV_START_PROBE_BARE, a bare main window
// with menu bar, tool bar and status bar of the size given. Prints the
// window's size for the bare probe to take, the paint events counted and the
// monotonic clock in nanoseconds at that idle, which the benchmark sets
// against its own reading before the spawn.
#include "FirstPaintIdle.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifndef ORV_START_PROBE_BARE
#include "gui/MainFrame.h"
#include "gui/QtUiServices.h"
#include "workspace/frame/CommandLine.h"
#endif

namespace {

// Ends the process at the first idle after the window's first paint.
int RunToIdle(QMainWindow& window)
{
    orv::FirstPaintIdle probe(window);
    const int result = probe.Run();
    std::printf("%d %d %d %" PRId64 "\n", window.width(), window.height(), probe.Paints(), probe.IdleAt());
    return result;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef ORV_START_PROBE_BARE
    const int width = argc > 2 ? std::atoi(argv[1]) : 800;
    const int height = argc > 2 ? std::atoi(argv[2]) : 600;
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"Datei", "Bearbeiten", "Ansicht", "Projekt", "Übertragen", "Extras", "Fenster", "Hilfe"})
        window.menuBar()->addMenu(QString::fromUtf8(title))->addAction(QStringLiteral("Eintrag"));
    QToolBar* tools = window.addToolBar(QStringLiteral("Werkzeuge"));
    for (int i = 0; i < 12; ++i)
        tools->addAction(QString::number(i));
    window.statusBar()->showMessage(QStringLiteral("Bereit"));
    window.resize(width, height);
    window.show();
    return RunToIdle(window);
#else
    const std::vector<std::string> args = orv::CopyArguments(argc, argv);
    QApplication app(argc, argv);
    orv::CQtUiServices ui;
    orv::ScopedUiServices uiRegistration(ui);
    orv::CMainFrame frame;
    if (!frame.Create(args))
        return 1;
    frame.PlaceAndShow();
    return RunToIdle(frame);
#endif
}
