// The printing service with Qt Print Support: the system's default printer, or a PDF file
// where no printer can be used, and the message boxes that go with them.
#pragma once

#include <QString>

#include <memory>

#include "output/chart_print.h"

class QPainter;
class QPrinter;
class QPrinterInfo;
class QWidget;

namespace rocket {

// One job on a QPrinter. The painter begins with the first page; each window's image is
// drawn at the printer's resolution, scaled to fit the printable area and centred.
class PrinterTarget final : public PrintTarget {
public:
    // A job on a system printer.
    explicit PrinterTarget(const QPrinterInfo& printer);
    // A job written to a PDF file.
    explicit PrinterTarget(const QString& pdfPath);
    ~PrinterTarget() override;

    QString destination() const override { return destination_; }
    void setLandscape() override;
    bool printImage(ChartWindow& window) override;
    bool newPage() override;
    bool endJob() override;
    bool abort() override;

    QPrinter& printer() const { return *printer_; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    QString destination_;
};

// The name every print job carries in the printer's queue.
inline constexpr const char* kPrintJobName = "Rocket Altitude";

class SystemPrintTargets final : public PrintTargets {
public:
    std::unique_ptr<PrintTarget> defaultPrinter() override;
    bool anyPrinterSetUp() override;
    std::unique_ptr<PrintTarget> pdfFile(const QString& path) override;
};

// Message boxes and the file dialog, over the window the user printed from.
class MessageBoxPrintNotices final : public PrintNotices {
public:
    bool offerPdfInstead(const QString& reason) override;
    std::optional<QString> choosePdfPath() override;
    void tellFailure(const QString& message) override;
};

}  // namespace rocket
