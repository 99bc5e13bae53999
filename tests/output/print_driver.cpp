// Runs the real Print commands against the system's default printer (the private print
// server of print_cups_test.sh), or shows the chart windows for a look at them.
//
//   print_driver print-new                 main window's Print before any Chart
//   print-charted [thrust prop burn eng]   Chart, then the main window's Print
//   print-window  [...]                    Chart, then the altitude window's own Print
//   pdf PATH      [...]                    Chart, then both pages into a PDF file (a
//                                          print system without printers stands in)
//   fallback PATH [...]                    Chart, then the main window's Print, saving the
//                                          PDF file PATH when the printer cannot be used
//   show          [...]                    Chart, and stay until the windows are closed
//
// The engine defaults to the worked example's: thrust 20, propellant 0.5, burn 1.5,
// engine weight 1. Exits 0 when the command went through, 1 when it was told a failure or
// the printer could not be used (and no PDF file was asked for), also when a job handed
// over stopped within the few seconds it is followed. The dialogs are answered as at the
// keyboard; every question and message goes to the standard error.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

#include <cstdio>
#include <exception>

#include "output/cups_print_system.h"
#include "output/print_user.h"
#include "ui/charts/chart_test_plans.h"
#include "ui/charts/qt/chart_windows.h"
#include "ui/layouts/qt/layout_builder.h"

namespace {

using namespace rocket;

// A computer without printers: the Print command offers the PDF file at once.
class NoPrinters final : public PrintSystem {
public:
    PrinterStatus defaultPrinter() override { return {PrinterCondition::NoPrinter, {}, {}, {}}; }
    JobAnswer submitPdf(const std::string&, std::string_view, const std::string&,
                        const std::vector<JobOption>&) override {
        return {};
    }
    JobProgress jobProgress(const std::string&, int) override { return {}; }
};

// A job handed to a printer is followed for a few seconds after the command: the event loop
// runs meanwhile, as in the program, and a heartbeat shows how long it ever stood still.
void followHandedOverJobs(const PrintCommand& system) {
    if (!system.followingJobs()) return;
    QElapsedTimer followed;
    QElapsedTimer sinceBeat;
    qint64 longestPause = 0;
    QTimer heartbeat;
    heartbeat.setInterval(20);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        longestPause = std::max(longestPause, sinceBeat.restart());
        // A watch that has ended may still be telling its message: quitting now would close
        // that message box before the user had read it.
        if (!system.followingJobs() && QApplication::activeModalWidget() == nullptr) QApplication::quit();
    });
    followed.start();
    sinceBeat.start();
    heartbeat.start();
    QApplication::exec();
    std::fprintf(stderr, "followed the job for %lld ms; the event loop stood still for %lld ms at most\n",
                 static_cast<long long>(followed.elapsed()), static_cast<long long>(longestPause));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(DefaultUiFont());
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: print_driver print-new|print-charted|print-window|pdf PATH|fallback PATH|show [engine]\n");
        return 2;
    }
    const QString mode = args[1];
    const bool namesFile = mode == QLatin1String("pdf") || mode == QLatin1String("fallback");
    const QString path = namesFile && args.size() > 2 ? args[2] : QString();
    const int engineAt = namesFile ? 3 : 2;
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

    CupsPrintSystem cups;
    NoPrinters noPrinters;
    PrintSystem& system = mode == QLatin1String("pdf") ? static_cast<PrintSystem&>(noPrinters) : cups;
    ChartWindows windows(system);
    if (mode == QLatin1String("show")) {
        windows.present(plans);
        return QApplication::exec();
    }
    // A PDF file instead (replacing one that is there) when a path was named; no otherwise.
    test::PrintUser user;
    user.acceptPdf = namesFile;
    user.pdfPath = path;

    if (mode == QLatin1String("print-new")) {
        windows.printBoth();
    } else if (mode == QLatin1String("print-charted") || namesFile) {
        windows.present(plans);
        windows.printBoth();
    } else if (mode == QLatin1String("print-window")) {
        windows.present(plans);
        windows.altitudeWindow()->printAction().trigger();
    } else {
        std::fprintf(stderr, "unknown mode %s\n", qPrintable(mode));
        return 2;
    }
    followHandedOverJobs(windows.printCommand());
    for (const QString& question : user.questions) std::fprintf(stderr, "%s\n", qPrintable(question));
    for (const QString& failure : user.failures) std::fprintf(stderr, "%s\n", qPrintable(failure));
    const bool declined = !user.questions.isEmpty() && !namesFile;
    return declined || !user.failures.isEmpty() ? 1 : 0;
}
