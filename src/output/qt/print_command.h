// The Print command as one job: the default printer is asked first (or, when it cannot be
// used and the user agrees, a PDF file is chosen); the pages are drawn into a PDF document in
// memory (print_document.h); the document is handed to the print system, whose answer is
// checked, or written to the PDF file (pdf_file.h). A job the printer took is followed for a
// few seconds after the command has returned. Every failure is told to the user; none ends
// the program.
#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

#include "output/print_system.h"
#include "output/qt/print_job_watch.h"
#include "output/qt/print_page.h"

namespace rocket {

class PrintCommand {
public:
    // Prints through this computer's print system.
    PrintCommand();
    // Prints through `system`, which must outlive this object.
    explicit PrintCommand(PrintSystem& system);
    ~PrintCommand();
    PrintCommand(const PrintCommand&) = delete;
    PrintCommand& operator=(const PrintCommand&) = delete;

    // One Print command of `what`: its sheets turned the way those pages stand, its messages
    // naming them. `pages` is asked for the windows to print only once the place for them is
    // settled: choosing a PDF file runs a dialog, during which a window may close.
    void run(const std::function<PrintPages()>& pages, PrintedPages what = PrintedPages::Charts);

    // Whether a job handed over is still being followed.
    bool followingJobs() const;

private:
    std::unique_ptr<PrintSystem> ownSystem_;
    PrintSystem& system_;
    std::vector<QPointer<PrintJobWatch>> watches_;
};

}  // namespace rocket
