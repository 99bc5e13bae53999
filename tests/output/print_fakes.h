// Recording stand-ins for the printing service and the print message boxes.
#pragma once

#include <QChart>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "output/qt/chart_print.h"
#include "ui/charts/qt/chart_content.h"
#include "ui/charts/qt/chart_window.h"

namespace rocket::testing {

// Writes each operation into a shared log, e.g. "landscape", "image frmAltChart",
// "new page", "end", "abort"; the failing operation is logged with " (failed)".
class RecordingTarget final : public PrintTarget {
public:
    struct Faults {
        bool refuseFirstImage = false;  // the printer rejects the job at its first output
        bool refuseNewPage = false;
        bool refuseEnd = false;
        bool canWithdraw = true;        // whether abort takes back the pages sent so far
        QString cause;                  // the reason the target gives for a failure
    };

    RecordingTarget(QStringList& log, Faults faults,
                    PrintDestination destination = {PrintDestination::Kind::Printer, QStringLiteral("Desk")})
        : log_(log), faults_(std::move(faults)), destination_(std::move(destination)) {}

    PrintDestination destination() const override { return destination_; }
    void setLandscape() override { log_ << QStringLiteral("landscape"); }
    bool printImage(PrintPage& page) override {
        // A chart window's page is a child of its window.
        const auto& window = static_cast<const ChartWindow&>(*page.parent());
        const bool refused = faults_.refuseFirstImage && !imagePrinted_;
        log_ << QStringLiteral("image ") + window.objectName() + (refused ? QStringLiteral(" (failed)") : QString());
        imagePrinted_ = true;
        if (!refused) titles << window.chart().title();
        return !refused;
    }
    bool newPage() override { return record(QStringLiteral("new page"), faults_.refuseNewPage); }
    bool endJob() override { return record(QStringLiteral("end"), faults_.refuseEnd); }
    bool abort() override {
        log_ << QStringLiteral("abort");
        return faults_.canWithdraw;
    }
    QString failureCause() const override { return faults_.cause; }

    QStringList titles;  // the chart titles of the pages printed

private:
    bool record(const QString& operation, bool refused) {
        log_ << operation + (refused ? QStringLiteral(" (failed)") : QString());
        return !refused;
    }

    QStringList& log_;
    Faults faults_;
    PrintDestination destination_;
    bool imagePrinted_ = false;
};

// A computer whose default printer can or cannot be used; every job goes into `log`.
class FakeTargets final : public PrintTargets {
public:
    QString printerUnavailable;  // why the default printer cannot be used; empty when it can
    RecordingTarget::Faults faults;
    QStringList log;
    QStringList pdfPaths;
    QStringList titles;  // chart titles of every page printed, across jobs

    DefaultPrinter defaultPrinter() override {
        if (!printerUnavailable.isEmpty()) return {nullptr, printerUnavailable};
        log << QStringLiteral("job on Desk");
        return {std::make_unique<Collecting>(*this, PrintDestination{PrintDestination::Kind::Printer, "Desk"}), {}};
    }
    std::unique_ptr<PrintTarget> pdfFile(const QString& path) override {
        pdfPaths << path;
        log << QStringLiteral("job in ") + path;
        return std::make_unique<Collecting>(*this, PrintDestination{PrintDestination::Kind::PdfFile, path});
    }

private:
    // A recording target that hands its page titles back when the job is over.
    class Collecting final : public PrintTarget {
    public:
        Collecting(FakeTargets& owner, const PrintDestination& destination)
            : owner_(owner), inner_(owner.log, owner.faults, destination) {}
        ~Collecting() override { owner_.titles += inner_.titles; }
        PrintDestination destination() const override { return inner_.destination(); }
        void setLandscape() override { inner_.setLandscape(); }
        bool printImage(PrintPage& page) override { return inner_.printImage(page); }
        bool newPage() override { return inner_.newPage(); }
        bool endJob() override { return inner_.endJob(); }
        bool abort() override { return inner_.abort(); }
        QString failureCause() const override { return inner_.failureCause(); }

    private:
        FakeTargets& owner_;
        RecordingTarget inner_;
    };
};

// Answers the PDF question and the file dialog as told, and keeps every message.
class FakeNotices final : public PrintNotices {
public:
    bool acceptPdf = false;
    std::optional<QString> pdfPath;
    QStringList questions;
    QStringList failures;
    int fileDialogs = 0;

    bool offerPdfInstead(const QString& reason) override {
        questions << reason;
        return acceptPdf;
    }
    std::optional<QString> choosePdfPath() override {
        ++fileDialogs;
        return pdfPath;
    }
    void tellFailure(const QString& message) override { failures << message; }
};

}  // namespace rocket::testing
