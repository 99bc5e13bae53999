// The order of the print operations, what the user is told when one fails, and what
// happens when the default printer cannot be used.
#include <gtest/gtest.h>

#include "output/qt/chart_print.h"
#include "ui/charts/qt/chart_window.h"
#include "output/print_fakes.h"
#include "ui/layouts/window_layouts.h"

namespace rocket {
namespace {

using testing::FakeNotices;
using testing::FakeTargets;
using testing::RecordingTarget;

class PrintSequence : public ::testing::Test {
protected:
    ~PrintSequence() override {
        delete altitude.data();
        delete coast.data();
    }
    PrintPages both() const { return PrintPagesOf({altitude, coast}); }

    QPointer<ChartWindow> altitude = new ChartWindow(AltChartLayout());
    QPointer<ChartWindow> coast = new ChartWindow(CstChartLayout());
    QStringList log;
};

TEST_F(PrintSequence, LandscapeFirstThenOnePagePerWindowThenEnd) {
    RecordingTarget target(log, {});
    EXPECT_FALSE(PrintWindowImages(target, both()));
    EXPECT_EQ(log, (QStringList{"landscape", "image frmAltChart", "new page", "image frmCstChart", "end"}));

    log.clear();
    RecordingTarget single(log, {});
    EXPECT_FALSE(PrintWindowImages(single, PrintPagesOf({coast})));
    EXPECT_EQ(log, (QStringList{"landscape", "image frmCstChart", "end"}));
}

TEST_F(PrintSequence, AFailureAbortsTheJobAndSaysWhereAndWhy) {
    struct Case {
        const char* name;
        RecordingTarget::Faults faults;
        QStringList log;
        PrintStep step;
        int page;
        bool withdrawn;
    };
    const QString refused = QStringLiteral("the print system refused the job");
    const Case cases[] = {
        {"printer rejects the job", {true, false, false, true, {}},
         {"landscape", "image frmAltChart (failed)", "abort"}, PrintStep::FirstPage, 1, true},
        {"no second page", {false, true, false, true, {}},
         {"landscape", "image frmAltChart", "new page (failed)", "abort"}, PrintStep::NewPage, 2, true},
        {"second page lost, first cannot be withdrawn", {false, true, false, false, {}},
         {"landscape", "image frmAltChart", "new page (failed)", "abort"}, PrintStep::NewPage, 2, false},
        {"job refused when handed over", {false, false, true, true, refused},
         {"landscape", "image frmAltChart", "new page", "image frmCstChart", "end (failed)", "abort"},
         PrintStep::EndJob, 2, true},
    };
    for (const Case& c : cases) {
        log.clear();
        RecordingTarget target(log, c.faults);
        const auto failure = PrintWindowImages(target, both());
        ASSERT_TRUE(failure) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
        EXPECT_EQ(failure->step, c.step) << c.name;
        EXPECT_EQ(failure->page, c.page) << c.name;
        EXPECT_EQ(failure->pageCount, 2) << c.name;
        EXPECT_EQ(failure->earlierPagesWithdrawn, c.withdrawn) << c.name;
        EXPECT_EQ(failure->cause, c.faults.cause) << c.name;
    }
}

TEST_F(PrintSequence, AWindowGoneBeforeItsPageAbortsTheJob) {
    delete coast.data();
    RecordingTarget target(log, {});
    const auto failure = PrintWindowImages(target, both());
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->step, PrintStep::LostWindow);
    EXPECT_EQ(log, (QStringList{"landscape", "image frmAltChart", "new page", "abort"}));
}

TEST(PrintFailureText, NamesTheDestinationThePageAndTheCause) {
    const PrintDestination printer{PrintDestination::Kind::Printer, QStringLiteral("Office")};
    const PrintDestination file{PrintDestination::Kind::PdfFile, QStringLiteral("/home/me/charts.pdf")};
    struct Case {
        PrintDestination destination;
        PrintFailure failure;
        QString text;
    };
    const Case cases[] = {
        {printer, {PrintStep::FirstPage, 1, 2, true, {}},
         "Could not start printing on the printer \u201COffice\u201D, so nothing was printed. Check "
         "that it is ready, then choose Print again."},
        {printer, {PrintStep::NewPage, 2, 2, false, {}},
         "Printing on the printer \u201COffice\u201D stopped before page 2 of 2. The job was stopped "
         "there; the pages before it may still come out. Choose Print again when it is ready."},
        {printer, {PrintStep::EndJob, 2, 2, true, "the print system refused the job (\u201CToo many active jobs.\u201D)"},
         "Could not print on the printer \u201COffice\u201D: the print system refused the job "
         "(\u201CToo many active jobs.\u201D). Nothing was printed. Choose Print again when the "
         "printer is ready."},
        // A file's fault is told in file words, whichever step met it.
        {file, {PrintStep::NewPage, 2, 2, true, "the disk that holds the folder \u201C/home/me\u201D is full"},
         "Could not save the charts in the PDF file \u201C/home/me/charts.pdf\u201D: the disk that "
         "holds the folder \u201C/home/me\u201D is full. Nothing was saved. Choose Print again once "
         "that is put right, or choose another place for the file."},
    };
    for (const Case& c : cases) EXPECT_EQ(PrintFailureText(c.destination, c.failure), c.text);
}

TEST(PrinterUnavailableText, NamesThePrinterAndWhatIsWrongWithIt) {
    struct Case {
        PrinterStatus status;
        QString text;
    };
    const Case cases[] = {
        {{PrinterCondition::NoPrinter, {}, "/run/cups/cups.sock", {}},
         "No printer is set up on this computer, so the charts cannot be printed."},
        {{PrinterCondition::NoDefault, {}, "/run/cups/cups.sock", {}},
         "No printer is chosen as the default printer on this computer, so the charts cannot be printed."},
        {{PrinterCondition::Unreachable, {}, "/run/cups/cups.sock", {}},
         "The print system cannot be reached: no print scheduler answers at \u201C/run/cups/cups.sock\u201D, "
         "so the charts cannot be printed."},
        {{PrinterCondition::NoLibrary, {}, {}, "libcups.so.2: cannot open shared object file"},
         "The print system's library \u201Clibcups.so.2\u201D could not be loaded (\u201Clibcups.so.2: cannot "
         "open shared object file\u201D), so the charts cannot be printed."},
        {{PrinterCondition::Rejecting, "Office", "/run/cups/cups.sock", "Paper tray is being refilled"},
         "The printer \u201COffice\u201D is not accepting jobs (\u201CPaper tray is being refilled\u201D), "
         "so the charts cannot be printed."},
        {{PrinterCondition::Stopped, "Office", "/run/cups/cups.sock", {}},
         "The printer \u201COffice\u201D is stopped: the charts would wait in its queue instead of "
         "being printed."},
        {{PrinterCondition::StoppedJob, "Office", "/run/cups/cups.sock", "Filter failed"},
         "The printer \u201COffice\u201D has stopped a job that still waits in its queue (\u201CFilter "
         "failed\u201D), so the charts are not sent to it until that job is restarted or cancelled."},
    };
    for (const Case& c : cases) EXPECT_EQ(PrinterUnavailableText(c.status), c.text);
}

// The whole Print command: where the pages go and what the user is told.
class PrintCommand : public ::testing::Test {
protected:
    ~PrintCommand() override { delete window.data(); }

    // Counts how often the command asked for its windows.
    PrintPages pages() {
        ++pagesAsked;
        return PrintPagesOf({window});
    }
    void run() {
        RunPrintCommand(targets, notices, [this] { return pages(); });
    }

    FakeTargets targets;
    FakeNotices notices;
    QPointer<ChartWindow> window = new ChartWindow(AltChartLayout());
    int pagesAsked = 0;
};

TEST_F(PrintCommand, DefaultPrinterGetsTheJobWithoutQuestions) {
    run();
    EXPECT_EQ(targets.log, (QStringList{"job on Desk", "landscape", "image frmAltChart", "end"}));
    EXPECT_TRUE(notices.questions.isEmpty());
    EXPECT_TRUE(notices.failures.isEmpty());
}

TEST_F(PrintCommand, AnUnusablePrinterIsExplainedAndAPdfFileOffered) {
    targets.printerUnavailable = QStringLiteral("The printer \u201CDesk\u201D is stopped.");
    notices.acceptPdf = true;
    notices.pdfPath = QStringLiteral("/tmp/charts.pdf");
    run();
    EXPECT_EQ(notices.questions, QStringList{targets.printerUnavailable});
    EXPECT_EQ(targets.log, (QStringList{"job in /tmp/charts.pdf", "landscape", "image frmAltChart", "end"}));
}

TEST_F(PrintCommand, DecliningThePdfPrintsNothingAndCreatesNoWindow) {
    targets.printerUnavailable = QStringLiteral("No printer is chosen as the default printer.");
    for (bool accept : {false, true}) {
        notices.acceptPdf = accept;
        notices.pdfPath.reset();  // the file dialog is cancelled when asked
        run();
    }
    EXPECT_EQ(notices.fileDialogs, 1);
    EXPECT_TRUE(targets.log.isEmpty());
    EXPECT_EQ(pagesAsked, 0);
    EXPECT_TRUE(notices.failures.isEmpty());
}

TEST_F(PrintCommand, ARefusedJobIsToldWithItsCause) {
    targets.faults.refuseEnd = true;
    targets.faults.cause = QStringLiteral("the print system refused the job (\u201CToo many active jobs.\u201D)");
    run();
    ASSERT_EQ(notices.failures.size(), 1);
    EXPECT_TRUE(notices.failures.front().startsWith(
        QStringLiteral("Could not print on the printer \u201CDesk\u201D: ") + targets.faults.cause));
    EXPECT_EQ(targets.log.back(), QStringLiteral("abort"));
}

}  // namespace
}  // namespace rocket
