/*
 * Gathers the paper of a printer or of a PDF file and draws a job's pages with it into PDF bytes
 * in memory. The same settings serve twice for a printed job: DrawPdf takes the layout and
 * resolution, JobOptionsFor the page size and sides. Drawing stops at the first failure and
 * reports the step and page instead of bytes.
 */
#include "output/qt/print_document.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace rocket {
namespace {

// Automatic duplex follows the orientation: portrait turns on the long edge, landscape on the
// short one.
std::string sidesKeyword(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation) {
    switch (duplex) {
    case QPrinter::DuplexNone: return "one-sided";
    case QPrinter::DuplexAuto:
        return orientation == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge";
    case QPrinter::DuplexLongSide: return "two-sided-long-edge";
    case QPrinter::DuplexShortSide: return "two-sided-short-edge";
    }
    // Reached only by a value outside the enumerators above.
    return "one-sided";
}

// Nothing of a job that stopped while it was drawn has left the program.
PdfDocument stopped(PrintStep step, int page, std::size_t pages) {
    return {{}, PrintFailure{step, page, static_cast<int>(pages), {}, true}};
}

}  // namespace

PaperSettings PaperOfPrinter(const std::string& printer) {
    const QPrinter qtPrinter(QPrinterInfo::printerInfo(QString::fromStdString(printer)), QPrinter::HighResolution);
    return {qtPrinter.pageLayout(), qtPrinter.resolution(),
            sidesKeyword(qtPrinter.duplex(), qtPrinter.pageLayout().orientation())};
}

PaperSettings PaperOfPdfFile() {
    QPrinter pdf(QPrinter::HighResolution);
    // Set before the layout is read, so that the values are those for PDF output; sides stays
    // empty because no printer is involved.
    pdf.setOutputFormat(QPrinter::PdfFormat);
    return {pdf.pageLayout(), pdf.resolution(), {}};
}

QPageLayout::Orientation OrientationOf(PrintedPages pages) {
    return pages == PrintedPages::FlightCard ? QPageLayout::Portrait : QPageLayout::Landscape;
}

std::vector<JobOption> JobOptionsFor(const PaperSettings& paper, QPageLayout::Orientation orientation) {
    std::vector<JobOption> options{{"media", paper.layout.pageSize().key().toStdString()}, {"sides", paper.sides}};
    // An option without a value: a landscape job carries three options, a portrait one two.
    if (orientation == QPageLayout::Landscape) options.push_back({"landscape", ""});
    return options;
}

PdfDocument DrawPdf(const PrintPages& pages, const PaperSettings& paper, QPageLayout::Orientation orientation) {
    // A copy, so the caller's settings keep their own orientation.
    QPageLayout layout = paper.layout;
    layout.setOrientation(orientation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(QString::fromLatin1(kPrintJobName));
    writer.setCreator(QString::fromLatin1(kPrintJobName));
    writer.setResolution(paper.resolution);
    writer.setPageLayout(layout);
    // The painter's origin is the printable area's top-left corner, in device pixels.
    const QRect area(QPoint(0, 0), layout.paintRectPixels(paper.resolution).size());
    // Declared after the writer and buffer, so on an early return it is destroyed first, while
    // both still exist.
    QPainter painter;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const int page = static_cast<int>(index) + 1;
        // The writer starts with its first page in place, so a new one is asked for only from page
        // 2 on.
        if (page > 1 && !writer.newPage()) return stopped(PrintStep::NewPage, page, pages.size());
        PrintPage* image = pages[index].data();
        if (image == nullptr) return stopped(PrintStep::LostWindow, page, pages.size());
        // Begun once, at the first page, after its window is known to exist.
        if (!painter.isActive() && !painter.begin(&writer)) return stopped(PrintStep::FirstPage, page, pages.size());
        if (!image->paint(painter, area)) {
            return stopped(page == 1 ? PrintStep::FirstPage : PrintStep::LaterPage, page, pages.size());
        }
    }
    // Ending the painter completes the document, so the bytes are whole only after it. With no
    // pages it was never begun, and this returns EndJob at page 0 of 0.
    if (!painter.end()) return stopped(PrintStep::EndJob, static_cast<int>(pages.size()), pages.size());
    buffer.close();
    return {bytes, std::nullopt};
}

}  // namespace rocket
