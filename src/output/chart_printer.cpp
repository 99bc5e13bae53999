/*
 * Carries out print jobs with QPrinter and QPainter and asks the user through Qt's dialogs. A job
 * begins when the first image activates the painter, and the same painter serves later pages until
 * endJob or abort ends it. An active painter is therefore the mark of an unfinished job, which the
 * destructor relies on.
 */
#include "output/chart_printer.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "output/chart_window_image.h"

namespace rocket {

namespace {

const QString kPrintTitle = QStringLiteral("Print");

// Null when no window of the program is active; the dialogs then open without a parent.
QWidget* dialogOwner() { return QApplication::activeWindow(); }

}  // namespace

PrinterTarget::PrinterTarget(const QPrinterInfo& printer)
    : printer_(std::make_unique<QPrinter>(printer, QPrinter::HighResolution)),
      painter_(std::make_unique<QPainter>()),
      destination_(QStringLiteral("the printer \u201C%1\u201D").arg(printer.printerName())) {
    printer_->setDocName(QString::fromLatin1(kPrintJobName));
}

PrinterTarget::PrinterTarget(const QString& pdfPath)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      painter_(std::make_unique<QPainter>()),
      destination_(QStringLiteral("the PDF file \u201C%1\u201D").arg(pdfPath)) {
    // Set explicitly so that a path without the .pdf suffix still gives a PDF file.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(pdfPath);
    printer_->setDocName(QString::fromLatin1(kPrintJobName));
}

PrinterTarget::~PrinterTarget() {
    if (painter_->isActive()) abort();
}

void PrinterTarget::setLandscape() { printer_->setPageOrientation(QPageLayout::Landscape); }

bool PrinterTarget::printImage(ChartWindow& window) {
    // Begins on the first page only. A printer that refuses the job, or a PDF path that cannot be
    // written, makes begin return false here.
    if (!painter_->isActive() && !painter_->begin(printer_.get())) return false;
    // The painter's origin is the printable area's top-left corner, in printer pixels.
    const QRect area = printer_->pageLayout().paintRectPixels(printer_->resolution());
    // Only the size is used: the rectangle's position is the margin, which the origin already
    // includes.
    return PaintWindowImage(window, *painter_, QRect(QPoint(0, 0), area.size()));
}

bool PrinterTarget::newPage() { return printer_->newPage(); }

bool PrinterTarget::endJob() { return painter_->end(); }

bool PrinterTarget::abort() {
    // Has to come before the painter ends, because ending it would finish the job and hand it
    // over.
    const bool withdrawn = printer_->abort();
    if (painter_->isActive()) painter_->end();
    return withdrawn;
}

std::unique_ptr<PrintTarget> SystemPrintTargets::defaultPrinter() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // Null here sends chooseTarget on to the PDF offer.
    if (printer.isNull()) return nullptr;
    return std::make_unique<PrinterTarget>(printer);
}

bool SystemPrintTargets::anyPrinterSetUp() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

std::unique_ptr<PrintTarget> SystemPrintTargets::pdfFile(const QString& path) {
    return std::make_unique<PrinterTarget>(path);
}

bool MessageBoxPrintNotices::offerPdfInstead(const QString& reason) {
    const QString question = reason + QStringLiteral("\n\nSave the chart pages as a PDF file instead?");
    // Anything but Yes, including closing the box, counts as a refusal.
    return QMessageBox::question(dialogOwner(), kPrintTitle, question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

std::optional<QString> MessageBoxPrintNotices::choosePdfPath() {
    QString path = QFileDialog::getSaveFileName(dialogOwner(), QStringLiteral("Save Charts as PDF"),
                                                QStringLiteral("charts.pdf"),
                                                QStringLiteral("PDF files (*.pdf)"));
    // getSaveFileName gives an empty path when the user cancels.
    if (path.isEmpty()) return std::nullopt;
    return path;
}

void MessageBoxPrintNotices::tellFailure(const QString& message) {
    QMessageBox::warning(dialogOwner(), QStringLiteral("Cannot print"), message);
}

}  // namespace rocket
