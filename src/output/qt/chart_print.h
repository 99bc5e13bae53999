// The Print commands: landscape pages, each the image of one chart window (print_page.h),
// in one job on the default printer. The printing service sits behind PrintTarget so that the order of
// the operations can be checked without a printer.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "output/fault_text.h"
#include "output/file_fault.h"
#include "output/print_system.h"
#include "output/qt/print_page.h"

namespace rocket {

class PrintNotices;

// Where the pages of a job go.
struct PrintDestination {
    enum class Kind { Printer, PdfFile };
    Kind kind = Kind::Printer;
    QString name;  // the printer's name, or the PDF file's path
};

// The destination as a message names it: the printer “Office”, the PDF file “/home/me/charts.pdf”.
QString DestinationText(const PrintDestination& destination);

// One print job on one printer (or PDF file). The job begins with the first output.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual PrintDestination destination() const = 0;
    virtual void setLandscape() = 0;
    // Draws the page on the current page of the job; false when the printer refused it.
    virtual bool printImage(PrintPage& page) = 0;
    // Finishes the current page; false when the printer could not start another.
    virtual bool newPage() = 0;
    // Finishes the job and hands it to the printer; false when that failed.
    virtual bool endJob() = 0;
    // Closes the job begun so far without finishing it; true when none of its pages will
    // come out, false when the printing service could not take back what it already had.
    virtual bool abort() = 0;
    // Why the operation that failed did, in plain words ("the disk is full"); empty when
    // the printing service gave no reason.
    virtual QString failureCause() const = 0;
    // The print system's number for the job once it was handed over; 0 where the pages
    // went elsewhere (a PDF file) or nothing was handed over.
    virtual int handedOverJob() const { return 0; }
};

struct PrintFailure {
    PrintStep step = PrintStep::FirstPage;
    int page = 1;
    int pageCount = 1;
    bool earlierPagesWithdrawn = true;  // false when pages before `page` may still print
    QString cause;                      // the target's reason, when it gave one
    bool jobWithdrawn = true;           // false when part of the job came out for good
};

// Sets landscape, then prints the pages one after the other, then ends the job. On a failure the job is aborted and the place of the failure returned.
std::optional<PrintFailure> PrintWindowImages(PrintTarget& target, const PrintPages& pages);

// The words below come from output/fault_text.h, given and returned as Qt strings.

// The failure in plain words, naming where the pages were to go and why they did not.
QString PrintFailureText(const PrintDestination& destination, const PrintFailure& failure);

// Why the default printer cannot take the charts, naming it and the cause.
QString PrinterUnavailableText(const PrinterStatus& status);
// Why the print system did not take a finished job.
QString RefusedJobCause(const JobAnswer& answer);
// What became of a job the print system took but did not finish; empty while it is
// waiting or printing, when it completed, and when the print system does not say.
QString JobEndedText(const PrintDestination& destination, const JobProgress& progress);
// Why the PDF file could not be written, in file words.
QString FileFaultCause(const FileFault& fault);
// The question asked after `reason` when the default printer cannot take the charts.
QString PdfInsteadQuestion(const QString& reason);

// The default printer's job, or why there is none.
struct DefaultPrinter {
    std::unique_ptr<PrintTarget> job;
    QString whyNot;  // in plain words, when there is no job
};

// Where the pages can go.
class PrintTargets {
public:
    virtual ~PrintTargets() = default;
    // A job on the system's default printer, when it can take one now.
    virtual DefaultPrinter defaultPrinter() = 0;
    // A job written to a PDF file at `path`.
    virtual std::unique_ptr<PrintTarget> pdfFile(const QString& path) = 0;
    // Keeps an eye on the job `jobId` just handed to the printer at `destination` for a few
    // seconds, without holding up the window, and tells `notices` if it stops there.
    virtual void followJob(const PrintDestination& destination, int jobId, PrintNotices& notices) {
        (void)destination, (void)jobId, (void)notices;
    }
};

// What printing asks and tells the user.
class PrintNotices {
public:
    virtual ~PrintNotices() = default;
    // Explains why the default printer cannot be used and asks whether to save a PDF file
    // instead.
    virtual bool offerPdfInstead(const QString& reason) = 0;
    // The PDF file's path, or nothing when the user cancelled.
    virtual std::optional<QString> choosePdfPath() = 0;
    virtual void tellFailure(const QString& message) = 0;
};

// One Print command: picks the default printer (or, when it cannot be used and the user
// agrees, a PDF file), then asks `pages` for the windows to print, creating missing ones,
// and prints them. A job handed to a printer is followed for a few seconds after the
// command has returned.
// Every failure is told to the user; none ends the program.
void RunPrintCommand(PrintTargets& targets, PrintNotices& notices,
                     const std::function<PrintPages()>& pages);

}  // namespace rocket
