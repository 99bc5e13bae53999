// Plain words for what goes wrong where output leaves the program: the results file, the
// PDF file and the print system. The only place where those are put into words; the Qt
// side hands its values in and shows what comes back.
#pragma once

#include <string>

#include "output/file_failure.h"
#include "output/print_system.h"

namespace rocket {

// What a file write was to hold: the message about each names the file its own way.
enum class Written {
    Results,  // the results file: names as typed, a part written told in the sentence
    Pages,    // a PDF file of pages, a chart's image or numbers: names in quotation marks
};

// Why a file could not be written ("the disk is full"), for a message to go on from.
std::string FileFailureText(const FileFailure& fault, Written written);

// Where a results file was not written, and why.
enum class ResultsFileFailure {
    NotChosen,     // the Save dialog was cancelled
    NameTooShort,  // the name cannot take the extension rule
    KeptAsItWas,   // the user chose not to replace the file
    NotWritten,    // the write failed; `cause` says why
};

std::string ResultsFileFailureText(ResultsFileFailure stop, const std::string& file, const std::string& cause = {});
// The status line once the file holds the results shown.
std::string ResultsFileWrittenText(const std::string& file);

// What a chart window's Save Image… or Save Data… was to put into a file.
enum class ChartFile { Image, Numbers };

// Why `file` does not hold the chart's image or numbers: `cause` in file words, then what
// became of the file (`touched` when some of the new content reached it).
std::string ChartFileFailureText(ChartFile what, const std::string& file, const std::string& cause, bool touched);
// Why `file` does not hold the motor guide's table, as ChartFileFailureText says it of a chart's.
std::string MotorTableFailureText(const std::string& file, const std::string& cause, bool touched);
// The cause where no picture of the chart could be made to save: no memory for its pixels.
std::string ImageNotDrawnText();

// What the pages of a job show, as the messages about the job name them.
enum class PrintedPages {
    Charts,      // the chart windows, one to a page
    FlightCard,  // the flight card on one page
};

// Where the pages of a print job go: a printer by its name, or a PDF file by its path.
struct PrintPlace {
    bool pdfFile = false;
    std::string name;
};

// The place as a message names it: the printer “Office”, the PDF file “/home/me/charts.pdf”.
std::string PrintPlaceText(const PrintPlace& place);

// Where a job went wrong.
enum class PrintStep {
    FirstPage,   // the printer did not take the job at all
    NewPage,     // the printer stopped before page `page`
    LaterPage,   // page `page` could not be drawn
    EndJob,      // the finished job could not be handed over
    LostWindow,  // the chart window went away before its page was printed
};

struct PrintFailure {
    PrintStep step = PrintStep::FirstPage;
    int page = 1;
    int pageCount = 1;
    std::string cause;         // the print system's or the file's reason, when it gave one
    bool jobWithdrawn = true;  // false when part of a PDF file came out for good
};

// A job that stopped, naming where the pages were to go and why they did not.
std::string PrintFailureText(const PrintPlace& place, const PrintFailure& stop,
                             PrintedPages printed = PrintedPages::Charts);
// Why the default printer cannot take the pages; empty when it is ready.
std::string PrinterStatusText(const PrinterStatus& status, PrintedPages pages = PrintedPages::Charts);
// The question that follows it.
std::string PdfInsteadQuestion(const std::string& reason, PrintedPages pages = PrintedPages::Charts);
// Why the print system did not take a finished job.
std::string RefusedJobText(const JobAnswer& answer);
// What became of a job the print system took but did not finish; empty while it is
// waiting or printing, when it completed, and when the print system does not say.
std::string JobProgressText(const PrintPlace& place, const JobProgress& progress,
                            PrintedPages pages = PrintedPages::Charts);

// Why Save PDF… did not leave `pages` in `file`: `cause` in file words, then what became of
// the file (`touched` when some of the new content reached it).
std::string SavedPdfFailureText(PrintedPages pages, const std::string& file, const std::string& cause, bool touched);
// The cause where the pages could not be drawn for Save PDF…, at `step`.
std::string PagesNotDrawnText(PrintStep step);

}  // namespace rocket
