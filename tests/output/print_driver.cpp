// Runs the real Print commands against the system's default printer (the private print
// server of print_cups_test.sh), or shows the chart windows for a look at them.
//
//   print_driver print-card [crowded]      the flight card's Print, of the example card or
//                                          of one with 12 delays and 4 flags
//   save-card PATH [crowded]               the flight card's Save PDF…, into PATH
//   print-new                              main window's Print before any Chart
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
// keyboard; every question and message goes to the standard error. The cards are the
// made-up ones of the card's tests.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

#include <cstdio>
#include <exception>

#include "output/cups_print_system.h"
#include "output/print_user.h"
#include "output/qt/pdf_file.h"
#include "output/qt/print_command.h"
#include "ui/card/card_test_cards.h"
#include "ui/card/qt/flight_card_page.h"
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

// Tells what the user was asked and told; the command's status as main() returns it.
int toldAndStatus(const test::PrintUser& user, bool declined) {
    for (const QString& question : user.questions) std::fprintf(stderr, "%s\n", qPrintable(question));
    for (const QString& failure : user.failures) std::fprintf(stderr, "%s\n", qPrintable(failure));
    return declined || !user.failures.isEmpty() ? 1 : 0;
}

// The flight card's Print or Save PDF…, on a page that is a child of a window, as the card
// window's is.
int runCard(const QStringList& args) {
    const bool save = args[1] == QLatin1String("save-card");
    const QString path = save && args.size() > 2 ? args[2] : QString();
    const bool crowded = args.size() > (save ? 3 : 2) && args.back() == QLatin1String("crowded");
    QWidget window;
    auto* page = new FlightCardPage(&window);
    page->setCard(crowded ? testing::CrowdedCard() : testing::ExampleCard(), QStringLiteral("2027-05-14"));
    const auto pages = [page] { return PrintPages{page}; };
    test::PrintUser user;
    user.pdfPath = path;
    if (save) {
        const bool saved = SavePagesAsPdf(pages, PrintedPages::FlightCard);
        return toldAndStatus(user, !saved);
    }
    PrintCommand command;
    command.run(pages, PrintedPages::FlightCard);
    followHandedOverJobs(command);
    return toldAndStatus(user, !user.questions.isEmpty());
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(DefaultUiFont());
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: print_driver print-card|save-card PATH [crowded], or "
                     "print-new|print-charted|print-window|pdf PATH|fallback PATH|show [engine]\n");
        return 2;
    }
    const QString& mode = args[1];
    if (mode == QLatin1String("print-card") || mode == QLatin1String("save-card")) return runCard(args);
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
    return toldAndStatus(user, !user.questions.isEmpty() && !namesFile);
}
