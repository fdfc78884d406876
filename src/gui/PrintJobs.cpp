// The print commands' dialogs over one printer, inside the print module.
#include "gui/PrintJobs.h"

#include "gui/PrintView.h"
#include "workspace/seams/FrameWindow.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>

namespace orv {

namespace {

// Runs the print commands over one high-resolution printer, made on first use and shared by every
// dialog, so page setup settings carry over to preview and printing. Run picks by job: page setup
// needs no view, any other job does nothing without a view, preview repaints the view whenever the
// dialog asks, and the remaining jobs print only when the print dialog is accepted.
class CPrintJobs final : public IPrintJobs {
public:
    QPrinter& Printer() override
    {
        // Made on first use: looking for printers can take a while.
        if (!m_printer)
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return *m_printer;
    }

    void Run(int job, QWidget* parent, const IQtPrintView* view) override
    {
        if (job == IFrameWindow::kPrintSetup) {
            QPageSetupDialog setup(&Printer(), parent);
            setup.exec();
            return;
        }
        if (view == nullptr)
            return;
        if (job == IFrameWindow::kPreview) {
            QPrintPreviewDialog preview(&Printer(), parent);
            // The connection's context is the dialog itself, so the lambda holding the view
            // pointer ends with the modal dialog.
            QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                             [view](QPrinter* printer) { PrintViewOnPage(*view, *printer); });
            preview.exec();
            return;
        }
        QPrintDialog ask(&Printer(), parent);
        if (ask.exec() == QDialog::Accepted)
            PrintViewOnPage(*view, Printer());
    }

private:
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

// The caller takes ownership of the new jobs.
IPrintJobs* MakePrintJobs()
{
    return new CPrintJobs;
}

} // namespace orv
