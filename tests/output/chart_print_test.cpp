// The order of the print operations, and what happens when a printer cannot be used.
#include <gtest/gtest.h>

#include "output/chart_print.h"
#include "output/chart_window.h"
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
    std::vector<QPointer<ChartWindow>> both() const { return {altitude, coast}; }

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
    EXPECT_FALSE(PrintWindowImages(single, {coast}));
    EXPECT_EQ(log, (QStringList{"landscape", "image frmCstChart", "end"}));
}

TEST_F(PrintSequence, AFailureAbortsTheJobAndSaysWhere) {
    struct Case {
        const char* name;
        RecordingTarget::Faults faults;
        QStringList log;
        PrintStep step;
        int page;
        bool withdrawn;
    };
    const Case cases[] = {
        {"printer rejects the job", {true, false, false, true},
         {"landscape", "image frmAltChart (failed)", "abort"}, PrintStep::FirstPage, 1, true},
        {"no second page", {false, true, false, true},
         {"landscape", "image frmAltChart", "new page (failed)", "abort"}, PrintStep::NewPage, 2, true},
        {"second page lost, first cannot be withdrawn", {false, true, false, false},
         {"landscape", "image frmAltChart", "new page (failed)", "abort"}, PrintStep::NewPage, 2, false},
        {"job not handed over", {false, false, true, true},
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

TEST(PrintFailureText, NamesThePrinterAndThePage) {
    const QString printer = QStringLiteral("the printer \u201COffice\u201D");
    EXPECT_EQ(PrintFailureText(printer, {PrintStep::FirstPage, 1, 2, true}),
              QStringLiteral("Could not start printing on the printer \u201COffice\u201D, so nothing was "
                             "printed. Check that it is ready, then choose Print again."));
    const QString stopped = PrintFailureText(printer, {PrintStep::NewPage, 2, 2, true});
    EXPECT_TRUE(stopped.startsWith(QStringLiteral("Printing on the printer \u201COffice\u201D stopped before page 2 of 2.")));
    EXPECT_TRUE(stopped.contains(QStringLiteral("nothing was printed")));
    const QString partly = PrintFailureText(printer, {PrintStep::NewPage, 2, 2, false});
    EXPECT_TRUE(partly.contains(QStringLiteral("pages before it may still come out")));
}

// The whole Print command: where the pages go and what the user is told.
class PrintCommand : public ::testing::Test {
protected:
    ~PrintCommand() override { delete window.data(); }

    // Counts how often the command asked for its windows.
    std::vector<QPointer<ChartWindow>> pages() {
        ++pagesAsked;
        return {window};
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

TEST_F(PrintCommand, NoPrinterAtAllOffersAPdfFile) {
    targets.hasDefault = false;
    targets.anyPrinter = false;
    notices.acceptPdf = true;
    notices.pdfPath = QStringLiteral("/tmp/charts.pdf");
    run();
    ASSERT_EQ(notices.questions.size(), 1);
    EXPECT_TRUE(notices.questions.front().startsWith(QStringLiteral("No printer is set up")));
    EXPECT_EQ(targets.log, (QStringList{"job in /tmp/charts.pdf", "landscape", "image frmAltChart", "end"}));
}

TEST_F(PrintCommand, DecliningThePdfPrintsNothingAndCreatesNoWindow) {
    targets.hasDefault = false;
    for (bool accept : {false, true}) {
        notices.acceptPdf = accept;
        notices.pdfPath.reset();  // the file dialog is cancelled when asked
        run();
    }
    EXPECT_TRUE(notices.questions.front().startsWith(QStringLiteral("No printer is chosen as the default")));
    EXPECT_EQ(notices.fileDialogs, 1);
    EXPECT_TRUE(targets.log.isEmpty());
    EXPECT_EQ(pagesAsked, 0);
    EXPECT_TRUE(notices.failures.isEmpty());
}

TEST_F(PrintCommand, ARejectedJobIsToldInPlainWords) {
    targets.faults.refuseFirstImage = true;
    run();
    ASSERT_EQ(notices.failures.size(), 1);
    EXPECT_TRUE(notices.failures.front().contains(QStringLiteral("\u201CDesk\u201D")));
    EXPECT_EQ(targets.log.back(), QStringLiteral("abort"));
}

}  // namespace
}  // namespace rocket
