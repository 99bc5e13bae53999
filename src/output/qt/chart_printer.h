// The printing service with Qt: the chart pages drawn into a PDF document, which goes to
// the default printer through the print system, or into a PDF file where no printer can
// be used; and the message boxes that go with them.
#pragma once

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QString>

#include <memory>
#include <string>
#include <vector>

#include "output/qt/chart_print.h"
#include "output/qt/print_job_watch.h"
#include "output/qt/windows_keep_answering.h"
#include "output/file_writer.h"
#include "output/print_system.h"

class QPdfWriter;

namespace rocket {

// The name every print job carries in the printer's queue, and the PDF's title.
inline constexpr const char* kPrintJobName = "Rocket Altitude";

// One job drawn as a PDF document. The painter begins with the first page; each page is
// drawn at the job's resolution, scaled to fit the printable area and centred.
// Where the document goes is the subclass's.
class PdfPagesTarget : public PrintTarget {
public:
    ~PdfPagesTarget() override;

    void setLandscape() override;
    bool printImage(PrintPage& page) override;
    bool newPage() override;
    bool endJob() override;
    // Nothing of an aborted job comes out: the document is only handed on once complete.
    bool abort() override;
    QString failureCause() const override { return cause_; }

    const QPageLayout& pageLayout() const { return layout_; }

protected:
    PdfPagesTarget(const QPageLayout& layout, int resolution);

    // The device the document is written to; nothing, with the cause set, when it cannot
    // be opened.
    virtual QIODevice* openOutput() = 0;
    // False, with the cause set, when what was written so far did not arrive.
    virtual bool outputIntact() { return true; }
    // The document is complete: hands it on; false, with the cause set, when that failed.
    virtual bool deliver() = 0;
    // The job is given up: whatever the output holds is dropped. False when part of it
    // has already come out and cannot be taken back.
    virtual bool withdraw() = 0;

    void setCause(QString cause) { cause_ = std::move(cause); }
    // Whether pages have been begun and neither ended nor aborted. The subclasses abort
    // such a job while their output still exists.
    bool jobOpen() const { return painter_.isActive(); }

private:
    QPageLayout layout_;
    int resolution_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    QString cause_;
};

// How a printer lays out a job.
struct PrinterSettings {
    QPageLayout layout;
    int resolution = 1200;
    std::string sides = "one-sided";  // the IPP keyword of its default duplex mode
};

// The printer's paper, margins, resolution and sides as Qt's printer support gives them.
PrinterSettings SettingsOfPrinter(const std::string& printer);

// A job for a printer: the document is built in memory and handed to the print system
// when it is complete, and the print system's answer decides whether it printed.
class PrinterJobTarget final : public PdfPagesTarget {
public:
    PrinterJobTarget(PrintSystem& system, std::string printer, const PrinterSettings& settings);
    ~PrinterJobTarget() override;

    PrintDestination destination() const override;
    int handedOverJob() const override { return jobId_; }
    // What the job asks of the printer besides the document.
    std::vector<JobOption> jobOptions() const;

private:
    QIODevice* openOutput() override;
    bool deliver() override;
    bool withdraw() override;

    PrintSystem& system_;
    std::string printer_;
    std::string sides_;
    QBuffer document_;
    int jobId_ = 0;
};

// A job written to a PDF file as the results file is written: an existing file is replaced
// only by the complete document, or written where it stands once the document is complete.
class PdfFileTarget final : public PdfPagesTarget {
public:
    explicit PdfFileTarget(const QString& path);
    ~PdfFileTarget() override;

    PrintDestination destination() const override;

private:
    PdfFileTarget(const QString& path, const PrinterSettings& settings);
    QIODevice* openOutput() override;
    bool outputIntact() override;
    bool deliver() override;
    bool withdraw() override;

    QString path_;
    WindowsKeepAnswering answering_;
    std::unique_ptr<FileWrite> file_;
    std::unique_ptr<QIODevice> device_;
};

class SystemPrintTargets final : public PrintTargets {
public:
    // The print system of this computer.
    SystemPrintTargets();
    explicit SystemPrintTargets(PrintSystem& system) : system_(system) {}
    ~SystemPrintTargets() override;

    DefaultPrinter defaultPrinter() override;
    std::unique_ptr<PrintTarget> pdfFile(const QString& path) override;
    void followJob(const PrintDestination& destination, int jobId, PrintNotices& notices) override;

    // Whether a job handed over is still being followed.
    bool followingJobs() const;

private:
    std::unique_ptr<PrintSystem> ownSystem_;
    PrintSystem& system_;
    std::vector<QPointer<PrintJobWatch>> watches_;
};

// Message boxes and the file dialog, over the window the user printed from.
class MessageBoxPrintNotices final : public PrintNotices {
public:
    bool offerPdfInstead(const QString& reason) override;
    std::optional<QString> choosePdfPath() override;
    void tellFailure(const QString& message) override;
};

}  // namespace rocket
