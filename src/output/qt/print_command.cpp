/*
 * Carries one print request from the choice of a place, through drawing, to delivery. The default
 * printer's condition decides the place and the paper; the pages are then drawn once and the bytes
 * go either to a PDF file or to the print system. Failures of drawing, saving and submitting meet
 * in one optional, told in a single message at the end. An accepted job passes to a watch that
 * deletes itself, so the list here holds only weak pointers.
 */
#include "output/qt/print_command.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "output/cups_print_system.h"
#include "output/file_and_print_messages.h"
#include "output/qt/pdf_file.h"
#include "output/qt/print_dialogs.h"
#include "output/qt/print_document.h"
#include "output/qt/responsive_wait.h"

namespace rocket {
namespace {

// A finished document that could not be handed over; nothing of it was printed.
PrintFailure notHandedOver(int pages, std::string cause, bool withdrawn = true) {
    // Drawing was complete, so the page reached equals the page count: 3 pages give EndJob, 3, 3.
    return {PrintStep::EndJob, pages, pages, std::move(cause), withdrawn};
}

std::optional<PrintFailure> savePdf(const QString& path, const QByteArray& pdf, int pages) {
    const std::optional<PdfFailure> notWritten = WritePdfFile(path, pdf);
    if (!notWritten) return std::nullopt;
    return notHandedOver(pages, notWritten->cause, !notWritten->touchedDestination);
}

}  // namespace

// system_ refers to the object ownSystem_ holds, so ownSystem_ must stay declared before it.
PrintCommand::PrintCommand() : ownSystem_(std::make_unique<CupsPrintSystem>()), system_(*ownSystem_) {}

PrintCommand::PrintCommand(PrintSystem& system) : system_(system) {}

PrintCommand::~PrintCommand() {
    // A finished watch has its deletion pending already, and may be telling its message.
    for (const QPointer<PrintJobWatch>& watch : watches_) {
        // Done in the destructor's body, while the print system these watches poll still exists.
        if (!watch.isNull() && !watch->finished()) delete watch.data();
    }
}

void PrintCommand::run(const std::function<PrintPages()>& pages, PrintedPages what) {
    const PrinterStatus printer = system_.defaultPrinter();
    PrintPlace place{false, printer.printer};
    QString pdfPath;
    PaperSettings paper;
    if (printer.condition == PrinterCondition::Ready) {
        paper = PaperOfPrinter(printer.printer);
    } else {
        if (!AskPdfInstead(QString::fromStdString(PrinterStatusText(printer, what)), what)) return;
        const std::optional<QString> path = ChoosePdfPath(what);
        if (!path) return;
        pdfPath = *path;
        // From here the place's name is the file's path, and its flag sends the bytes to savePdf
        // below.
        place = {true, pdfPath.toStdString()};
        paper = PaperOfPdfFile();
    }

    const PrintPages windows = pages();
    const int count = static_cast<int>(windows.size());
    const QPageLayout::Orientation orientation = OrientationOf(what);
    PdfDocument document = DrawPdf(windows, paper, orientation);
    std::optional<PrintFailure> stop = std::move(document.stop);
    if (!stop && place.pdfFile) {
        stop = savePdf(pdfPath, document.bytes, count);
    } else if (!stop) {
        const JobAnswer answer =
            system_.submitPdf(place.name, BytesOf(document.bytes), kPrintJobName, JobOptionsFor(paper, orientation));
        if (answer.accepted) {
            // Watches that deleted themselves have left null pointers; dropping them here keeps
            // the list from growing with every job.
            std::erase_if(watches_, [](const QPointer<PrintJobWatch>& watch) { return watch.isNull(); });
            watches_.emplace_back(new PrintJobWatch(system_, place, answer.jobId, what));
        } else {
            stop = notHandedOver(count, RefusedJobText(answer));
        }
    }
    if (stop) TellPrintFailure(QString::fromStdString(PrintFailureText(place, *stop, what)));
}

bool PrintCommand::followingJobs() const {
    return std::any_of(watches_.begin(), watches_.end(),
                       [](const QPointer<PrintJobWatch>& watch) { return !watch.isNull() && !watch->finished(); });
}

}  // namespace rocket
