#include "output/qt/chart_print.h"

#include "output/cups_library.h"

namespace rocket {

namespace {

QString quoted(const QString& text) { return QStringLiteral("\u201C%1\u201D").arg(text); }
QString quoted(const std::string& text) { return quoted(QString::fromStdString(text)); }

std::optional<PrintFailure> failed(PrintTarget& target, PrintStep step, int page, std::size_t pages) {
    // The reason first: aborting may clear it.
    QString cause = target.failureCause();
    const bool withdrawn = target.abort();
    return PrintFailure{step, page, static_cast<int>(pages), withdrawn || page == 1, std::move(cause), withdrawn};
}

std::unique_ptr<PrintTarget> chooseTarget(PrintTargets& targets, PrintNotices& notices) {
    DefaultPrinter printer = targets.defaultPrinter();
    if (printer.job) return std::move(printer.job);
    if (!notices.offerPdfInstead(printer.whyNot)) return nullptr;
    const std::optional<QString> path = notices.choosePdfPath();
    if (!path) return nullptr;
    return targets.pdfFile(*path);
}

// The failure when the target said why: what went wrong and where, then what became of it.
QString explainedFailureText(const PrintDestination& destination, const PrintFailure& failure) {
    const QString where = DestinationText(destination);
    if (destination.kind == PrintDestination::Kind::PdfFile) {
        const QString outcome = failure.jobWithdrawn ? QStringLiteral("Nothing was saved.")
                                                     : QStringLiteral("The file now holds only part of the pages.");
        return QStringLiteral("Could not save the charts in %1: %2. %3 Choose Print again once that is "
                              "put right, or choose another place for the file.")
            .arg(where, failure.cause, outcome);
    }
    const QString outcome =
        failure.earlierPagesWithdrawn
            ? QStringLiteral("Nothing was printed. Choose Print again when the printer is ready.")
            : QStringLiteral("The pages before page %1 may still come out. Choose Print again when "
                             "the printer is ready.").arg(failure.page);
    return QStringLiteral("Could not print on %1: %2. ").arg(where, failure.cause) + outcome;
}

}  // namespace

QString DestinationText(const PrintDestination& destination) {
    return destination.kind == PrintDestination::Kind::Printer
               ? QStringLiteral("the printer ") + quoted(destination.name)
               : QStringLiteral("the PDF file ") + quoted(destination.name);
}

std::optional<PrintFailure> PrintWindowImages(PrintTarget& target, const PrintPages& pages) {
    target.setLandscape();
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const int page = static_cast<int>(index) + 1;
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
    if (failure.step == PrintStep::LostWindow) {
        return QStringLiteral("A chart window was closed before its page was printed, so the job "
                              "was cancelled and nothing was printed. Choose Print again.");
    }
    if (!failure.cause.isEmpty()) return explainedFailureText(destination, failure);
    const QString where = DestinationText(destination);
    const QString cancelled =
        failure.earlierPagesWithdrawn
            ? QStringLiteral("The unfinished job was cancelled, so nothing was printed. Choose "
                             "Print again when it is ready.")
            : QStringLiteral("The job was stopped there; the pages before it may still come "
                             "out. Choose Print again when it is ready.");
    switch (failure.step) {
    case PrintStep::FirstPage:
        return QStringLiteral("Could not start printing on %1, so nothing was printed. Check "
                              "that it is ready, then choose Print again.").arg(where);
    case PrintStep::NewPage:
        return QStringLiteral("Printing on %1 stopped before page %2 of %3. ")
                   .arg(where).arg(failure.page).arg(failure.pageCount) + cancelled;
    case PrintStep::LaterPage:
        return QStringLiteral("Page %2 of %3 could not be printed on %1. ")
                   .arg(where).arg(failure.page).arg(failure.pageCount) + cancelled;
    case PrintStep::EndJob:
        return QStringLiteral("The finished pages could not be handed over to %1. ").arg(where) + cancelled;
    case PrintStep::LostWindow:
        break;
    }
    return QString();
}

QString PrinterUnavailableText(const PrinterStatus& status) {
    const QString printer = quoted(status.printer);
    // The printer's own state message, where its operator or the scheduler left one.
    const QString because = status.detail.empty() ? QString() : QStringLiteral(" (%1)").arg(quoted(status.detail));
    switch (status.condition) {
    case PrinterCondition::Ready:
        break;
    case PrinterCondition::NoPrinter:
        return QStringLiteral("No printer is set up on this computer, so the charts cannot be printed.");
    case PrinterCondition::NoDefault:
        return QStringLiteral("No printer is chosen as the default printer on this computer, so the "
                              "charts cannot be printed.");
    case PrinterCondition::Unreachable:
        return QStringLiteral("The print system cannot be reached: no print scheduler answers at %1, "
                              "so the charts cannot be printed.")
            .arg(quoted(status.server));
    case PrinterCondition::NoLibrary:
        return QStringLiteral("The print system's library %1 could not be loaded (%2), so the charts "
                              "cannot be printed.")
            .arg(quoted(QString::fromLatin1(kCupsLibrary)), quoted(status.detail));
    case PrinterCondition::Rejecting:
        return QStringLiteral("The printer %1 is not accepting jobs%2, so the charts cannot be printed.")
            .arg(printer, because);
    case PrinterCondition::Stopped:
        return QStringLiteral("The printer %1 is stopped%2: the charts would wait in its queue "
                              "instead of being printed.")
            .arg(printer, because);
    case PrinterCondition::StoppedJob:
        return QStringLiteral("The printer %1 has stopped a job that still waits in its queue%2, so "
                              "the charts are not sent to it until that job is restarted or cancelled.")
            .arg(printer, because);
    }
    return QString();
}

QString RefusedJobCause(const JobAnswer& answer) {
    if (answer.printerGone) return QStringLiteral("the printer no longer exists in the print system");
    return QStringLiteral("the print system refused the job (%1)").arg(quoted(answer.detail));
}

QString JobEndedText(const PrintDestination& destination, const JobProgress& progress) {
    const QString where = DestinationText(destination);
    const QString because =
        progress.detail.empty() ? QString() : QStringLiteral(" (%1)").arg(quoted(progress.detail));
    const QString outcome = QStringLiteral("the charts have not been printed, or not completely.");
    switch (progress.state) {
    case JobState::Waiting:
    case JobState::Completed:
    case JobState::Unknown:
        break;
    case JobState::Stopped:
        return QStringLiteral("The print system stopped the job on %1%2: ").arg(where, because) + outcome +
               QStringLiteral(" The job waits in the printer's queue until it is restarted or cancelled there.");
    case JobState::Aborted:
        return QStringLiteral("The print system gave up the job on %1%2: ").arg(where, because) + outcome;
    case JobState::Cancelled:
        return QStringLiteral("The job on %1 was cancelled%2: ").arg(where, because) + outcome;
    }
    return QString();
}

QString FileFaultCause(const FileFault& fault) {
    const QString file = quoted(fault.file);
    const QString folder = quoted(fault.folder);
    switch (fault.kind) {
    case FileFaultKind::None:
        break;
    case FileFaultKind::FolderMissing:
    case FileFaultKind::NotAFolder:
    case FileFaultKind::Missing:
        return QStringLiteral("the folder %1 does not exist").arg(folder);
    case FileFaultKind::FolderLocked:
        return QStringLiteral("you do not have permission to write in the folder %1").arg(folder);
    case FileFaultKind::FileLocked:
        return QStringLiteral("you do not have permission to change the file %1").arg(file);
    case FileFaultKind::NoPermission:
        return QStringLiteral("you do not have permission to write to %1").arg(file);
    case FileFaultKind::ReadOnlyDisk:
    case FileFaultKind::ReadOnlyFile:
        return QStringLiteral("the folder %1 is on a disk that can only be read").arg(folder);
    case FileFaultKind::DiskFull:
        return QStringLiteral("the disk that holds the folder %1 is full").arg(folder);
    case FileFaultKind::IsFolder:
        return QStringLiteral("%1 is a folder").arg(file);
    case FileFaultKind::NoReader:
        return QStringLiteral("no program is reading from %1").arg(file);
    case FileFaultKind::ReaderStopped:
        return QStringLiteral("the program reading from %1 stopped reading").arg(file);
    case FileFaultKind::ReaderStalled:
        return QStringLiteral("the program reading from %1 has stopped reading: it took nothing for %2 seconds")
            .arg(file)
            .arg(kStalledReaderSeconds);
    case FileFaultKind::BeingWritten:
        return QStringLiteral("another program is writing that file");
    case FileFaultKind::TooLarge:
    case FileFaultKind::DeviceFault:
    case FileFaultKind::Other:
        return QStringLiteral("the system reported \u201C%1\u201D").arg(QString::fromStdString(fault.systemText));
    }
    return QString();
}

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
        targets.followJob(target->destination(), job, notices);
    }
}

}  // namespace rocket
