// The Print commands: landscape pages, each the image of one chart window, in one job on
// the default printer. The printing service sits behind PrintTarget so that the order of
// the operations can be checked without a printer.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rocket {

class ChartWindow;

// One print job on one printer (or PDF file). The job begins with the first output.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    // Where the pages go, as a message names it: the printer "Office" or the PDF file
    // "/home/me/charts.pdf".
    virtual QString destination() const = 0;
    virtual void setLandscape() = 0;
    // Draws the window's image on the current page; false when the printer refused it.
    virtual bool printImage(ChartWindow& window) = 0;
    // Finishes the current page; false when the printer could not start another.
    virtual bool newPage() = 0;
    // Finishes the job and hands it to the printer; false when that failed.
    virtual bool endJob() = 0;
    // Closes the job begun so far without finishing it; true when none of its pages will
    // come out, false when the printing service could not take back what it already had.
    virtual bool abort() = 0;
};

// Where a job went wrong.
enum class PrintStep {
    FirstPage,  // the printer did not take the job at all
    NewPage,    // the printer stopped before page `page`
    LaterPage,  // page `page` could not be drawn
    EndJob,     // the finished job could not be handed over
    LostWindow, // the chart window went away before its page was printed
};

struct PrintFailure {
    PrintStep step = PrintStep::FirstPage;
    int page = 1;
    int pageCount = 1;
    bool earlierPagesWithdrawn = true;  // false when pages before `page` may still print
};

// Sets landscape, then prints each window's image on a page of its own, then ends the
// job. On a failure the job is aborted and the place of the failure returned.
std::optional<PrintFailure> PrintWindowImages(PrintTarget& target,
                                              const std::vector<QPointer<ChartWindow>>& pages);

// The failure in plain words, naming where the pages were to go.
QString PrintFailureText(const QString& destination, const PrintFailure& failure);

// Where the pages can go.
class PrintTargets {
public:
    virtual ~PrintTargets() = default;
    // A job on the system's default printer; nothing when no default printer is set.
    virtual std::unique_ptr<PrintTarget> defaultPrinter() = 0;
    // Whether any printer at all is set up on this computer.
    virtual bool anyPrinterSetUp() = 0;
    // A job written to a PDF file at `path`.
    virtual std::unique_ptr<PrintTarget> pdfFile(const QString& path) = 0;
};

// What printing asks and tells the user.
class PrintNotices {
public:
    virtual ~PrintNotices() = default;
    // Explains why no printer can be used and asks whether to save a PDF file instead.
    virtual bool offerPdfInstead(const QString& reason) = 0;
    // The PDF file's path, or nothing when the user cancelled.
    virtual std::optional<QString> choosePdfPath() = 0;
    virtual void tellFailure(const QString& message) = 0;
};

// One Print command: picks the default printer (or, with the user's consent, a PDF file),
// then asks `pages` for the windows to print, creating missing ones, and prints them.
// Every failure is told to the user; none ends the program.
void RunPrintCommand(PrintTargets& targets, PrintNotices& notices,
                     const std::function<std::vector<QPointer<ChartWindow>>()>& pages);

}  // namespace rocket
