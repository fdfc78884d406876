// The print commands' printer and dialogs, shared between the program and the
// print module that holds them, so that the program starts without the print
// support library.
#pragma once

class QPrinter;
class QWidget;

namespace orv {

class IQtPrintView;

class IPrintJobs {
public:
    virtual ~IPrintJobs() = default;
    // The one printer of the jobs, made when first asked for.
    virtual QPrinter& Printer() = 0;
    // Runs one of the frame's print jobs (IFrameWindow::PrintJob) on the
    // view's picture; the page setup needs no view.
    virtual void Run(int job, QWidget* parent, const IQtPrintView* view) = 0;
};

// Made inside the module (and by tests that link its code).
IPrintJobs* MakePrintJobs();

// The module's one export makes the print jobs; they go before the module.
using PrintJobsFactory = IPrintJobs* (*)();
inline constexpr char kPrintJobsFactoryName[] = "orvprint_make_jobs";
inline constexpr char kPrintModuleName[] = "liborvprint.so";

} // namespace orv
