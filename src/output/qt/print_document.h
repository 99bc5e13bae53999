// The pages of one job drawn into a PDF document in memory, whichever way it leaves the
// program: each page the image of one window (print_page.h), drawn at the job's resolution
// into the printable area, the sheets turned the way the pages stand.
#pragma once

#include <QByteArray>
#include <QPageLayout>

#include <optional>
#include <string>
#include <vector>

#include "output/file_and_print_messages.h"
#include "output/print_system.h"
#include "output/qt/print_page.h"

namespace rocket {

// The name every print job carries in the printer's queue, and the PDF's title.
inline constexpr const char* kPrintJobName = "Rocket Altitude";

// How the paper of a job is laid out.
struct PaperSettings {
    QPageLayout layout;
    int resolution = 1200;
    std::string sides = "one-sided";  // the IPP keyword of the printer's default duplex mode
};

// The printer's paper, margins, resolution and sides as Qt's printer support gives them.
PaperSettings PaperOfPrinter(const std::string& printer);
// The paper, margins and resolution Qt gives a PDF file.
PaperSettings PaperOfPdfFile();

// The way the sheets of a job stand: the chart windows are wider than high, the flight card
// is higher than wide.
QPageLayout::Orientation OrientationOf(PrintedPages pages);

// What the job asks of the printer besides the document: the paper, the sides, and for
// landscape sheets landscape, which lets the printer's filters turn the pages so.
std::vector<JobOption> JobOptionsFor(const PaperSettings& paper, QPageLayout::Orientation orientation);

struct PdfDocument {
    QByteArray bytes;
    std::optional<PrintFailure> stop;  // where drawing stopped; then `bytes` is of no use
};

// Draws `pages` in order on `paper` turned to `orientation`.
PdfDocument DrawPdf(const PrintPages& pages, const PaperSettings& paper, QPageLayout::Orientation orientation);

}  // namespace rocket
