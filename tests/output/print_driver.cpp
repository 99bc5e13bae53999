// Runs the real Print commands against the system's default printer (the private print
// server of print_cups_test.sh), or shows the chart windows for a look at them.
//
//   print_driver print-new                 main window's Print before any Chart
//   print-charted [thrust prop burn eng]   Chart, then the main window's Print
//   print-window  [...]                    Chart, then the altitude window's own Print
//   pdf PATH      [...]                    Chart, then both pages into a PDF file
//   show          [...]                    Chart, and stay until the windows are closed
//
// The engine defaults to the worked example's: thrust 20, propellant 0.5, burn 1.5,
// engine weight 1. Exits 0 when the command went through, 1 when it was told a failure.
#include <QAction>
#include <QApplication>

#include <cstdio>
#include <exception>

#include "output/chart_printer.h"
#include "output/chart_test_plans.h"
#include "output/chart_windows.h"
#include "ui/layouts/layout_builder.h"

namespace {

using namespace rocket;

// Instead of message boxes, which would wait for a user: every question is answered no.
class ConsoleNotices final : public PrintNotices {
public:
    bool failed = false;
    bool offerPdfInstead(const QString& reason) override {
        std::fprintf(stderr, "%s\n", qPrintable(reason));
        failed = true;
        return false;
    }
    std::optional<QString> choosePdfPath() override { return std::nullopt; }
    void tellFailure(const QString& message) override {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        failed = true;
    }
};

// A PDF file stands in for the default printer.
class PdfTargets final : public PrintTargets {
public:
    explicit PdfTargets(QString path) : path_(std::move(path)) {}
    std::unique_ptr<PrintTarget> defaultPrinter() override { return std::make_unique<PrinterTarget>(path_); }
    bool anyPrinterSetUp() override { return true; }
    std::unique_ptr<PrintTarget> pdfFile(const QString& path) override { return std::make_unique<PrinterTarget>(path); }

private:
    QString path_;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(DefaultUiFont());
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: print_driver print-new|print-charted|print-window|pdf PATH|show [engine]\n");
        return 2;
    }
    const QString mode = args[1];
    const int engineAt = mode == QLatin1String("pdf") ? 3 : 2;
    QList<QByteArray> engine{"20", "0.5", "1.5", "1"};
    for (int i = 0; i < 4 && engineAt + i < args.size(); ++i) engine[i] = args[engineAt + i].toLatin1();
    ChartPlans plans;
    try {
        plans = testing::PlansForEngine(
            {engine[0].constData(), engine[1].constData(), engine[2].constData(), engine[3].constData()});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }

    SystemPrintTargets system;
    PdfTargets pdf(mode == QLatin1String("pdf") && args.size() > 2 ? args[2] : QString());
    PrintTargets& targets = mode == QLatin1String("pdf") ? static_cast<PrintTargets&>(pdf) : system;
    ConsoleNotices notices;
    ChartWindows windows(targets, notices);

    if (mode == QLatin1String("print-new")) {
        windows.printBoth();
    } else if (mode == QLatin1String("print-charted") || mode == QLatin1String("pdf")) {
        windows.present(plans);
        windows.printBoth();
    } else if (mode == QLatin1String("print-window")) {
        windows.present(plans);
        windows.altitudeWindow()->printAction().trigger();
    } else if (mode == QLatin1String("show")) {
        windows.present(plans);
        return QApplication::exec();
    } else {
        std::fprintf(stderr, "unknown mode %s\n", qPrintable(mode));
        return 2;
    }
    return notices.failed ? 1 : 0;
}
