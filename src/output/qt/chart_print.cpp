/*
 * Carries out one print run through abstract targets and notices, without naming a printer or
 * dialog itself. RunPrintCommand obtains a target, fetches the pages and lets PrintWindowImages
 * drive the target in a fixed order. A failure comes back as data, is put into words and shown; a
 * job handed over is passed on to be followed. The small text functions only convert between Qt
 * strings and the std::string wording functions.
 */
#include "output/qt/chart_print.h"

#include "output/cups_library.h"

namespace rocket {

namespace {

std::optional<PrintFailure> failed(PrintTarget& target, PrintStep step, int page, std::size_t pages) {
    // The reason first: aborting may clear it.
    QString cause = target.failureCause();
    const bool withdrawn = target.abort();
    // Page 1 has no pages before it, so its flag is true even when the abort could not take
    // everything back. A failure on page 3 with `withdrawn` false sets both flags to false.
    return PrintFailure{step, page, static_cast<int>(pages), withdrawn || page == 1, std::move(cause), withdrawn};
}

std::unique_ptr<PrintTarget> chooseTarget(PrintTargets& targets, PrintNotices& notices) {
    DefaultPrinter printer = targets.defaultPrinter();
    // The move is spelled out because a plain return does not move a member of a local object, and
    // a unique_ptr cannot be copied.
    if (printer.job) return std::move(printer.job);
    if (!notices.offerPdfInstead(printer.whyNot)) return nullptr;
    const std::optional<QString> path = notices.choosePdfPath();
    if (!path) return nullptr;
    return targets.pdfFile(*path);
}

PrintPlace placeOf(const PrintDestination& destination) {
    return {destination.kind == PrintDestination::Kind::PdfFile, destination.name.toStdString()};
}

QString shown(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString DestinationText(const PrintDestination& destination) { return shown(PrintPlaceText(placeOf(destination))); }

std::optional<PrintFailure> PrintWindowImages(PrintTarget& target, const PrintPages& pages) {
    target.setLandscape();
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const int page = static_cast<int>(index) + 1;
        // The job begins with the first output, so page 1 needs no newPage: three pages make two
        // calls.
        if (page > 1 && !target.newPage()) return failed(target, PrintStep::NewPage, page, pages.size());
        PrintPage* image = pages[index].data();
        if (image == nullptr) return failed(target, PrintStep::LostWindow, page, pages.size());
        if (!target.printImage(*image)) {
            return failed(target, page == 1 ? PrintStep::FirstPage : PrintStep::LaterPage, page, pages.size());
        }
    }
    if (!target.endJob()) return failed(target, PrintStep::EndJob, static_cast<int>(pages.size()), pages.size());
    return std::nullopt;
}

QString PrintFailureText(const PrintDestination& destination, const PrintFailure& failure) {
    // Filled by position: swapping the two bools would still compile but change the message.
    const PrintStop stop{failure.step,  failure.page,          failure.pageCount, failure.earlierPagesWithdrawn,
                         failure.cause.toStdString(), failure.jobWithdrawn};
    return shown(PrintStopText(placeOf(destination), stop));
}

QString PrinterUnavailableText(const PrinterStatus& status) { return shown(PrinterStatusText(status)); }

QString RefusedJobCause(const JobAnswer& answer) { return shown(RefusedJobText(answer)); }

QString JobEndedText(const PrintDestination& destination, const JobProgress& progress) {
    return shown(JobProgressText(placeOf(destination), progress));
}

QString FileFaultCause(const FileFault& fault) { return shown(FileFaultText(fault, Written::Pages)); }

// The std::string argument selects the wording function of the same name, so this is not a
// recursion.
QString PdfInsteadQuestion(const QString& reason) { return shown(PdfInsteadQuestion(reason.toStdString())); }

void RunPrintCommand(PrintTargets& targets, PrintNotices& notices,
                     const std::function<PrintPages()>& pages) {
    std::unique_ptr<PrintTarget> target = chooseTarget(targets, notices);
    if (!target) return;
    // The windows are fetched only now: choosing a PDF file runs a dialog, during which
    // the user could close a chart window.
    const PrintPages windows = pages();
    if (const auto failure = PrintWindowImages(*target, windows)) {
        notices.tellFailure(PrintFailureText(target->destination(), *failure));
    } else if (const int job = target->handedOverJob(); job != 0) {
        // The target is destroyed when this function returns, so only its destination and job
        // number are passed on. A PDF file reports job 0 and is not followed.
        targets.followJob(target->destination(), job, notices);
    }
}

}  // namespace rocket
