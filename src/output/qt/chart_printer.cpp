/*
 * Draws the chart pages with one painter into a PDF document, which is either collected in memory
 * and submitted to the print system or written through a FileWrite. PdfPagesTarget runs the
 * sequence: the first printImage opens the output and starts the painter, newPage continues, and
 * endJob or abort ends the painter before deliver or withdraw deals with the output. Its two
 * subclasses supply those output steps. SystemPrintTargets creates the targets and keeps track of
 * the watches on submitted jobs.
 */
#include "output/qt/chart_printer.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include "output/cups_print_system.h"
#include "output/qt/save_file_dialog.h"

namespace rocket {

namespace {

const QString kPrintTitle = QStringLiteral("Print");

// Null when no window of the application is active; the dialogs then open without a parent.
QWidget* dialogOwner() { return QApplication::activeWindow(); }

// Hands what the PDF writer writes to a file write, which keeps the first fault.
class FileWriteDevice final : public QIODevice {
public:
    // Keeps only a reference, so the file write must outlive every write to this device.
    explicit FileWriteDevice(FileWrite& file) : file_(file) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // All or nothing: the full size on success, otherwise -1. The reason stays in the file
        // write, where PdfFileTarget::outputIntact looks it up.
        return file_.write(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
    }

private:
    FileWrite& file_;
};

std::string sidesKeyword(QPrinter::DuplexMode duplex, QPageLayout::Orientation orientation) {
    switch (duplex) {
    case QPrinter::DuplexNone:
        return "one-sided";
    case QPrinter::DuplexAuto:
        // The automatic mode has no edge of its own, so the orientation picks it: portrait gives
        // the long edge, landscape the short one.
        return orientation == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge";
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    }
    return "one-sided";
}

}  // namespace

PdfPagesTarget::PdfPagesTarget(const QPageLayout& layout, int resolution)
    : layout_(layout), resolution_(resolution) {}

PdfPagesTarget::~PdfPagesTarget() = default;

void PdfPagesTarget::setLandscape() { layout_.setOrientation(QPageLayout::Landscape); }

// An inactive painter marks the first page. The layout is copied into the writer at that point, so
// setLandscape has to be called before it to affect the document.
bool PdfPagesTarget::printImage(PrintPage& page) {
    if (!painter_.isActive()) {
        QIODevice* output = openOutput();
        if (output == nullptr) return false;
        writer_ = std::make_unique<QPdfWriter>(output);
        writer_->setTitle(QString::fromLatin1(kPrintJobName));
        writer_->setCreator(QString::fromLatin1(kPrintJobName));
        writer_->setResolution(resolution_);
        writer_->setPageLayout(layout_);
        if (!painter_.begin(writer_.get())) return false;
    }
    // The painter's origin is the printable area's top-left corner, in device pixels.
    const QRect area = layout_.paintRectPixels(resolution_);
    // Only the area's size is used; keeping its offset would apply the margins twice. An area of
    // 3000 x 2000 at (200, 200) is painted as 3000 x 2000 at (0, 0). The output is checked as
    // well, because a failed write need not show in the result of painting.
    return page.paint(painter_, QRect(QPoint(0, 0), area.size())) && outputIntact();
}

// Without a first page there is no writer yet, and the answer is false.
bool PdfPagesTarget::newPage() { return writer_ && writer_->newPage() && outputIntact(); }

bool PdfPagesTarget::endJob() {
    // Ending the painter writes the rest of the PDF, so the output can only be judged afterwards.
    // With no page drawn, end() returns false and nothing is delivered.
    if (!painter_.end() || !outputIntact()) return false;
    return deliver();
}

bool PdfPagesTarget::abort() {
    // Ending the painter may still write to the device, so it comes before withdraw drops the
    // output. After a failed endJob the painter is already inactive and only withdraw is left to
    // do.
    if (painter_.isActive()) painter_.end();
    return withdraw();
}

PrinterSettings SettingsOfPrinter(const std::string& printer) {
    // This QPrinter is only queried; nothing is painted on it, as the job itself goes through the
    // PrintSystem.
    const QPrinter qtPrinter(QPrinterInfo::printerInfo(QString::fromStdString(printer)), QPrinter::HighResolution);
    return {qtPrinter.pageLayout(), qtPrinter.resolution(),
            sidesKeyword(qtPrinter.duplex(), qtPrinter.pageLayout().orientation())};
}

PrinterJobTarget::PrinterJobTarget(PrintSystem& system, std::string printer, const PrinterSettings& settings)
    : PdfPagesTarget(settings.layout, settings.resolution),
      system_(system),
      printer_(std::move(printer)),
      sides_(settings.sides) {}

PrinterJobTarget::~PrinterJobTarget() {
    // This cannot be left to the base destructor: by then document_ is gone and withdraw no longer
    // resolves to this class.
    if (jobOpen()) abort();
}

PrintDestination PrinterJobTarget::destination() const {
    return {PrintDestination::Kind::Printer, QString::fromStdString(printer_)};
}

std::vector<JobOption> PrinterJobTarget::jobOptions() const {
    // An A4 job in landscape, printed on one side, gives media=A4, sides=one-sided and landscape
    // with an empty value.
    std::vector<JobOption> options{{"media", pageLayout().pageSize().key().toStdString()}, {"sides", sides_}};
    // The pages are drawn landscape; the option lets the printer's filters turn them so.
    if (pageLayout().orientation() == QPageLayout::Landscape) options.push_back({"landscape", ""});
    return options;
}

QIODevice* PrinterJobTarget::openOutput() {
    document_.open(QIODevice::WriteOnly);
    return &document_;
}

bool PrinterJobTarget::deliver() {
    const QByteArray& pdf = document_.data();
    // The view borrows document_'s bytes without copying them, so the buffer must stay unchanged
    // during the call.
    const JobAnswer answer = system_.submitPdf(
        printer_, std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())), kPrintJobName, jobOptions());
    if (!answer.accepted) setCause(RefusedJobCause(answer));
    // A refused job leaves the number at 0, which handedOverJob reports as nothing handed over.
    jobId_ = answer.accepted ? answer.jobId : 0;
    return answer.accepted;
}

bool PrinterJobTarget::withdraw() {
    // Closed first, because QBuffer does not accept setData while it is open.
    document_.close();
    document_.setData(QByteArray());
    return true;
}

namespace {

// The paper, margins and resolution Qt gives a PDF printer.
PrinterSettings settingsOfPdfPrinter() {
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    // The sides stay empty, since PdfFileTarget reads only the layout and the resolution.
    return {pdf.pageLayout(), pdf.resolution(), {}};
}

}  // namespace

// Delegates so that one settings query serves both the layout and the resolution.
PdfFileTarget::PdfFileTarget(const QString& path) : PdfFileTarget(path, settingsOfPdfPrinter()) {}

// The initializer of file_ calls answering_, so answering_ must stay declared before file_; this
// order also destroys the file write first.
PdfFileTarget::PdfFileTarget(const QString& path, const PrinterSettings& settings)
    : PdfPagesTarget(settings.layout, settings.resolution),
      path_(path),
      file_(std::make_unique<FileWrite>(QFile::encodeName(path).toStdString(), answering_.whileWaiting())) {}

PdfFileTarget::~PdfFileTarget() {
    if (jobOpen()) abort();
}

PrintDestination PdfFileTarget::destination() const { return {PrintDestination::Kind::PdfFile, path_}; }

QIODevice* PdfFileTarget::openOutput() {
    if (!file_ || !file_->begin()) {
        outputIntact();  // sets the cause
        return nullptr;
    }
    device_ = std::make_unique<FileWriteDevice>(*file_);
    device_->open(QIODevice::WriteOnly);
    return device_.get();
}

bool PdfFileTarget::outputIntact() {
    if (file_ && file_->fault().kind == FileFaultKind::None) return true;
    // Once withdraw has dropped the file there is no fault to ask for, and the cause set earlier
    // stands.
    if (file_) setCause(FileFaultCause(file_->fault()));
    return false;
}

bool PdfFileTarget::deliver() {
    if (device_) device_->close();
    // outputIntact is reached only when the commit did not succeed, and turns the recorded fault
    // into the cause.
    const bool delivered = (file_ && file_->commit()) || outputIntact();
    answering_.writeOver();
    return delivered;
}

bool PdfFileTarget::withdraw() {
    // The device refers to *file_, so it is closed before the file write is destroyed below.
    if (device_) device_->close();
    // An existing file stays as it was and a copy begun is removed, unless the pages went
    // straight to a pipe or the file was already being written where it stands.
    const bool nothingCameOut = !file_ || !file_->touchedDestination();
    file_.reset();
    answering_.writeOver();
    return nothingCameOut;
}

// ownSystem_ must stay declared before system_, which is bound to the object it holds. With the
// other constructor ownSystem_ is null and the caller's print system has to outlive this object.
SystemPrintTargets::SystemPrintTargets()
    : ownSystem_(std::make_unique<CupsPrintSystem>()), system_(*ownSystem_) {}

SystemPrintTargets::~SystemPrintTargets() {
    // A finished watch has its deletion pending already, and may be telling its message.
    for (const QPointer<PrintJobWatch>& watch : watches_) {
        // A running watch was given system_, so it is deleted here, before the members and with
        // them an owned print system are destroyed.
        if (!watch.isNull() && !watch->finished()) delete watch.data();
    }
}

DefaultPrinter SystemPrintTargets::defaultPrinter() {
    const PrinterStatus status = system_.defaultPrinter();
    if (status.condition != PrinterCondition::Ready) return {nullptr, PrinterUnavailableText(status)};
    return {std::make_unique<PrinterJobTarget>(system_, status.printer, SettingsOfPrinter(status.printer)), {}};
}

std::unique_ptr<PrintTarget> SystemPrintTargets::pdfFile(const QString& path) {
    return std::make_unique<PdfFileTarget>(path);
}

void SystemPrintTargets::followJob(const PrintDestination& destination, int jobId, PrintNotices& notices) {
    // Watches delete themselves, which turns their pointers null; dropping these keeps the list
    // from growing with each job.
    std::erase_if(watches_, [](const QPointer<PrintJobWatch>& watch) { return watch.isNull(); });
    // The callback holds `notices` by reference, so it must outlive the watch, which goes on after
    // the print command has returned.
    watches_.emplace_back(new PrintJobWatch(system_, destination, jobId,
                                            [&notices](const QString& text) { notices.tellFailure(text); }));
}

bool SystemPrintTargets::followingJobs() const {
    // A finished watch can exist a little longer until its deletion runs, so a pointer that is not
    // null does not prove that a job is still followed.
    return std::any_of(watches_.begin(), watches_.end(),
                       [](const QPointer<PrintJobWatch>& watch) { return !watch.isNull() && !watch->finished(); });
}

bool MessageBoxPrintNotices::offerPdfInstead(const QString& reason) {
    const QString question = PdfInsteadQuestion(reason);
    // Yes is preselected; an answer other than Yes counts as a refusal.
    return QMessageBox::question(dialogOwner(), kPrintTitle, question,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
           QMessageBox::Yes;
}

std::optional<QString> MessageBoxPrintNotices::choosePdfPath() {
    const auto chosen = ChooseFileToSave(dialogOwner(), QStringLiteral("Save Charts as PDF"),
                                         {{QStringLiteral("PDF files (*.pdf)"), QStringLiteral("pdf")}},
                                         QStringLiteral("charts.pdf"));
    if (!chosen) return std::nullopt;
    return chosen->path;
}

void MessageBoxPrintNotices::tellFailure(const QString& message) {
    // Blocks its caller until the box is closed, while events are still handled; a watch's
    // callback can therefore be inside this call when other code runs.
    QMessageBox::warning(dialogOwner(), QStringLiteral("Cannot print"), message);
}

}  // namespace rocket
