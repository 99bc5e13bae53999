/*
 * Runs a print job from choosing where it goes to telling the user how it failed. The target is
 * settled first, the windows are fetched next, and each then becomes one page between the
 * landscape setting and the end of the job. The first step that fails aborts the job and ends the
 * loop; its place travels back as a PrintFailure, which is turned into a message.
 */
#include "output/chart_print.h"

#include "output/chart_window.h"

namespace rocket {

namespace {

std::optional<PrintFailure> failed(PrintTarget& target, PrintStep step, int page, std::size_t pages) {
    // The abort happens here, so a caller only returns the result. On page 1 there is no earlier
    // page that could still come out, whatever abort reports.
    const bool withdrawn = target.abort();
    return PrintFailure{step, page, static_cast<int>(pages), withdrawn || page == 1};
}

// A null result can mean that the user declined the PDF file or cancelled the file dialog;
// RunPrintCommand then ends without a message.
std::unique_ptr<PrintTarget> chooseTarget(PrintTargets& targets, PrintNotices& notices) {
    if (auto printer = targets.defaultPrinter()) return printer;
    const QString reason =
        targets.anyPrinterSetUp()
            ? QStringLiteral("No printer is chosen as the default printer on this computer, "
                             "so the charts cannot be printed.")
            : QStringLiteral("No printer is set up on this computer, so the charts cannot be "
                             "printed.");
    if (!notices.offerPdfInstead(reason)) return nullptr;
    const std::optional<QString> path = notices.choosePdfPath();
    if (!path) return nullptr;
    return targets.pdfFile(*path);
}

}  // namespace

std::optional<PrintFailure> PrintWindowImages(PrintTarget& target,
                                              const std::vector<QPointer<ChartWindow>>& pages) {
    target.setLandscape();
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const int page = static_cast<int>(index) + 1;
        // The first page comes with the job itself, so two windows give image, new page, image,
        // end of job.
        if (page > 1 && !target.newPage()) return failed(target, PrintStep::NewPage, page, pages.size());
        // The QPointer turns null when its window is destroyed, so it is read afresh for each page
        // rather than once before the loop.
        ChartWindow* window = pages[index].data();
        if (window == nullptr) return failed(target, PrintStep::LostWindow, page, pages.size());
        if (!target.printImage(*window)) {
            return failed(target, page == 1 ? PrintStep::FirstPage : PrintStep::LaterPage, page, pages.size());
        }
    }
    if (!target.endJob()) return failed(target, PrintStep::EndJob, static_cast<int>(pages.size()), pages.size());
    return std::nullopt;
}

QString PrintFailureText(const QString& destination, const PrintFailure& failure) {
    const QString cancelled =
        failure.earlierPagesWithdrawn
            ? QStringLiteral("The unfinished job was cancelled, so nothing was printed. Choose "
                             "Print again when it is ready.")
            : QStringLiteral("The job was stopped there; the pages before it may still come "
                             "out. Choose Print again when it is ready.");
    switch (failure.step) {
    case PrintStep::FirstPage:
        return QStringLiteral("Could not start printing on %1, so nothing was printed. Check "
                              "that it is ready, then choose Print again.").arg(destination);
    case PrintStep::NewPage:
        return QStringLiteral("Printing on %1 stopped before page %2 of %3. ")
                   .arg(destination).arg(failure.page).arg(failure.pageCount) + cancelled;
    // arg fills the lowest-numbered marker first, so the destination goes into %1 although it
    // stands last in the sentence.
    case PrintStep::LaterPage:
        return QStringLiteral("Page %2 of %3 could not be printed on %1. ")
                   .arg(destination).arg(failure.page).arg(failure.pageCount) + cancelled;
    case PrintStep::EndJob:
        return QStringLiteral("The finished pages could not be handed over to %1. ")
                   .arg(destination) + cancelled;
    case PrintStep::LostWindow:
        return QStringLiteral("A chart window was closed before its page was printed, so the "
                              "job was cancelled and nothing was printed. Choose Print again.");
    }
    // Reached only with a value outside the enumeration, as each step returns above.
    return QString();
}

void RunPrintCommand(PrintTargets& targets, PrintNotices& notices,
                     const std::function<std::vector<QPointer<ChartWindow>>()>& pages) {
    std::unique_ptr<PrintTarget> target = chooseTarget(targets, notices);
    if (!target) return;
    // The windows are fetched only now: choosing a PDF file runs a dialog, during which
    // the user could close a chart window.
    const std::vector<QPointer<ChartWindow>> windows = pages();
    if (const auto failure = PrintWindowImages(*target, windows)) {
        notices.tellFailure(PrintFailureText(target->destination(), *failure));
    }
}

}  // namespace rocket
