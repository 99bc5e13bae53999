// The Print command with real chart windows offscreen and a print system that keeps what it
// is handed: the pages of one job, landscape, in one PDF document; what the user is asked
// when the default printer cannot be used, and told when a job or the PDF file fails; and a
// job followed after the command. The dialogs are answered as at the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "output/print_test_support.h"
#include "output/print_user.h"
#include "output/qt/print_command.h"
#include "output/qt/print_dialogs.h"
#include "qt_waits.h"
#include "ui/charts/qt/chart_window.h"
#include "ui/layouts/window_layouts.h"

namespace rocket {
namespace {

using test::PageSizes;
using test::PageTitles;
using test::PrintUser;
using test::RecordingPrintSystem;

// The document title as Qt writes it: UTF-16 big-endian after a byte-order mark.
QByteArray titleInPdf(const QString& title) {
    QByteArray utf16("\xFE\xFF");
    for (QChar ch : title) {
        utf16.append(static_cast<char>(ch.unicode() >> 8));
        utf16.append(static_cast<char>(ch.unicode() & 0xFF));
    }
    return "/Title (" + utf16 + ")";
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot be read>");
}

// Every page wider than high, and `titles` in order.
void expectLandscapePages(const QByteArray& pdf, const QStringList& titles) {
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains(titleInPdf(QStringLiteral("Rocket Altitude"))));
    const auto sizes = PageSizes(pdf);
    ASSERT_EQ(sizes.size(), static_cast<std::size_t>(titles.size()));
    for (const auto& [width, height] : sizes) EXPECT_GT(width, height);
    EXPECT_EQ(PageTitles(pdf), titles);
}

class PrintCommandTest : public ::testing::Test {
protected:
    ~PrintCommandTest() override {
        delete altitude.data();
        delete coast.data();
    }
    PrintPages both() const { return PrintPagesOf({altitude, coast}); }
    // Runs one Print command on `pages`, counting how often it asked for them.
    void print(const std::function<PrintPages()>& pages) {
        command.run([&] {
            ++pagesAsked;
            return pages();
        });
        ASSERT_TRUE(test::WaitUntilIdle());  // a message box shown last is answered
    }

    QTemporaryDir dir;
    QPointer<ChartWindow> altitude = new ChartWindow(AltChartLayout());
    QPointer<ChartWindow> coast = new ChartWindow(CstChartLayout());
    RecordingPrintSystem system;
    PrintCommand command{system};
    PrintUser user;
    int pagesAsked = 0;
};

using PrinterJob = PrintCommandTest;

TEST_F(PrinterJob, TheDefaultPrinterGetsOneLandscapeJobOfTwoPagesOrOne) {
    print([this] { return both(); });
    print([this] { return PrintPagesOf({coast}); });
    ASSERT_EQ(system.documents.size(), 2u);
    expectLandscapePages(system.documents[0], {"Altitude Chart", "Coast Time"});
    expectLandscapePages(system.documents[1], {"Coast Time"});
    EXPECT_EQ(system.printer, "Office");
    EXPECT_EQ(system.title, "Rocket Altitude");
    // The printer is told the paper the pages were drawn on, one-sided and landscape.
    const auto [width, height] = PageSizes(system.documents[1]).front();
    const QPageSize drawnOn(QSize(qRound(height), qRound(width)));
    EXPECT_EQ(system.option("media"), drawnOn.key().toStdString());
    EXPECT_EQ(system.option("sides"), "one-sided");
    EXPECT_EQ(system.option("landscape"), "");
    EXPECT_TRUE(user.questions.isEmpty());
    EXPECT_TRUE(user.failures.isEmpty());
}

TEST_F(PrinterJob, AJobThePrintSystemRefusesIsToldWithItsReason) {
    struct Case {
        JobAnswer answer;
        const char* reason;
    };
    const Case cases[] = {
        {{false, 0, "Too many active jobs."}, "the print system refused the job (\u201CToo many active jobs.\u201D)"},
        // A printer removed meanwhile is called that, not by the library's words for it.
        {{false, 0, "No such file or directory", true}, "the printer no longer exists in the print system"},
        {{false, 0, {}, false, true},
         "the print system refused the job (\u201Cthe print system no longer answers\u201D)"},
    };
    for (const Case& c : cases) {
        system.answer = c.answer;
        user.failures.clear();
        print([this] { return both(); });
        EXPECT_EQ(user.failures,
                  QStringList{QStringLiteral("Could not print on the printer \u201COffice\u201D: ") + c.reason +
                              ". Nothing was printed. Choose Print again when the printer is ready."});
        EXPECT_FALSE(command.followingJobs());
    }
}

TEST_F(PrinterJob, AWindowGoneBeforeItsPageCancelsTheJobUnsent) {
    print([this] {
        delete coast.data();
        return both();
    });
    EXPECT_TRUE(system.documents.empty());
    EXPECT_EQ(user.failures, QStringList{"A chart window was closed before its page was printed, so the job was "
                                         "cancelled and nothing was printed. Choose Print again."});
}

// The command returns at once, and what the scheduler does with the job within the next few
// seconds is told, or not, from the event loop.
TEST_F(PrinterJob, AJobIsFollowedAfterTheCommandAndAStopIsToldWithThePrintersMessage) {
    using namespace std::chrono;
    const JobProgress waiting{JobState::Waiting, {}};
    struct Case {
        const char* name;
        std::vector<JobProgress> progress;
        QStringList told;
    };
    const Case cases[] = {
        {"stopped by a failing filter",
         {waiting, waiting, {JobState::Stopped, "Filter failed"}},
         {"The print system stopped the job on the printer \u201COffice\u201D (\u201CFilter failed\u201D): "
          "the charts have not been printed, or not completely. The job waits in the printer's queue until "
          "it is restarted or cancelled there."}},
        {"aborted",
         {waiting, {JobState::Aborted, "Filter failed"}},
         {"The print system gave up the job on the printer \u201COffice\u201D (\u201CFilter failed\u201D): "
          "the charts have not been printed, or not completely."}},
        {"cancelled",
         {{JobState::Cancelled, {}}},
         {"The job on the printer \u201COffice\u201D was cancelled: the charts have not been printed, or "
          "not completely."}},
        {"printed", {waiting, {JobState::Completed, {}}}, {}},
        // A question left unanswered while the scheduler starts the filters is asked again.
        {"stopped after a moment without answer",
         {waiting, {JobState::Unknown, {}}, {JobState::Stopped, "Filter failed"}},
         {"The print system stopped the job on the printer \u201COffice\u201D (\u201CFilter failed\u201D): "
          "the charts have not been printed, or not completely. The job waits in the printer's queue until "
          "it is restarted or cancelled there."}},
        {"the scheduler no longer answers", {{JobState::Unknown, {}}}, {}},
        // A printer that is only slow is not waited for.
        {"slow", {waiting}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system.progress = c.progress;
        system.progressAsked = 0;
        user.failures.clear();
        // The event loop keeps turning while the job is followed: a heartbeat of its own
        // (which beats inside a message box's loop too) ticks between every two questions.
        int beats = 0;
        std::vector<int> beatsAtQuestion;
        system.asked = [&] { beatsAtQuestion.push_back(beats); };
        auto lastBeat = steady_clock::now();
        milliseconds longestPause{0};
        QTimer heartbeat;
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            ++beats;
            longestPause = std::max(longestPause, duration_cast<milliseconds>(steady_clock::now() - lastBeat));
            lastBeat = steady_clock::now();
        });
        const auto start = steady_clock::now();
        command.run([this] { return both(); });
        EXPECT_TRUE(user.failures.isEmpty()) << "told before the scheduler said anything";
        EXPECT_TRUE(command.followingJobs());
        lastBeat = steady_clock::now();
        heartbeat.start(10);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !command.followingJobs(); }, test::kPatienceMs));
        const auto followed = steady_clock::now() - start;
        ASSERT_TRUE(test::WaitUntilIdle());  // the message, if any, is answered
        heartbeat.stop();
        system.asked = nullptr;
        EXPECT_FALSE(command.followingJobs());
        EXPECT_EQ(user.failures, c.told);
        for (std::size_t question = 1; question < beatsAtQuestion.size(); ++question)
            EXPECT_LT(beatsAtQuestion[question - 1], beatsAtQuestion[question]) << "question " << question;
        // One question a poll interval, until the first past the watch time.
        EXPECT_LE(system.progressAsked, PrintJobWatch::kWatchTime / PrintJobWatch::kPollInterval + 3);
        // The margin is what a loaded machine's late timers add to the watch time.
        EXPECT_LT(followed, PrintJobWatch::kWatchTime + seconds(15));
        // Half the watch standing still is waiting on the scheduler; a loaded machine pauses far less.
        EXPECT_LT(longestPause, PrintJobWatch::kWatchTime / 2);
        const JobState last = c.progress.back().state;
        if (last != JobState::Waiting && last != JobState::Unknown) {
            EXPECT_EQ(system.progressAsked, static_cast<int>(c.progress.size())) << "asked again after the end";
        } else {
            EXPECT_GE(followed, PrintJobWatch::kWatchTime);
        }
    }
}

using UnusablePrinter = PrintCommandTest;

TEST_F(UnusablePrinter, IsExplainedAndThePagesSavedAsAPdfFileInstead) {
    system.status = {PrinterCondition::Stopped, "Office", "/run/cups/cups.sock", {}};
    user.acceptPdf = true;
    user.pdfPath = dir.filePath(QStringLiteral("flight"));  // the extension is added
    print([this] { return both(); });
    EXPECT_EQ(user.questions, QStringList{"The printer \u201COffice\u201D is stopped: the charts would wait in its "
                                          "queue instead of being printed.\n\nSave the chart pages as a PDF file "
                                          "instead?"});
    EXPECT_TRUE(system.documents.empty());
    expectLandscapePages(contentOf(dir.filePath(QStringLiteral("flight.pdf"))), {"Altitude Chart", "Coast Time"});
    EXPECT_TRUE(user.failures.isEmpty());
}

TEST_F(UnusablePrinter, DecliningOrCancellingPrintsNothingAndAsksForNoWindow) {
    system.status = {PrinterCondition::NoDefault, {}, "/run/cups/cups.sock", {}};
    for (bool accept : {false, true}) {
        user.acceptPdf = accept;  // and the file dialog is cancelled
        print([this] { return both(); });
    }
    EXPECT_EQ(user.questions.size(), 2);
    EXPECT_EQ(user.fileDialogs, 1);
    EXPECT_EQ(pagesAsked, 0);
    EXPECT_TRUE(user.failures.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// As an ordinary user when the test runs as root (who may write anywhere).
TEST_F(UnusablePrinter, APdfFilesFaultsAreToldInFileWordsAndTouchNothingElse) {
    system.status = {PrinterCondition::NoPrinter, {}, "/run/cups/cups.sock", {}};
    user.acceptPdf = true;
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0555), 0);
    const QString open = dir.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("open")));
    ASSERT_EQ(chmod(QFile::encodeName(open).constData(), 0777), 0);
    const QString readOnly = open + QStringLiteral("/kept.pdf");
    {
        QFile file(readOnly);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("OLD");
    }
    ASSERT_EQ(chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    const QString full = dir.filePath(QStringLiteral("full.pdf"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), full));

    struct Case {
        QString path;
        QString cause;
    };
    const Case cases[] = {
        {dir.filePath(QStringLiteral("gone/charts.pdf")),
         QStringLiteral("the folder \u201C%1\u201D does not exist").arg(dir.filePath(QStringLiteral("gone")))},
        {locked + QStringLiteral("/charts.pdf"),
         QStringLiteral("you do not have permission to write in the folder \u201C%1\u201D").arg(locked)},
        {readOnly, QStringLiteral("you do not have permission to change the file \u201C%1\u201D").arg(readOnly)},
        // Every write to /dev/full fails as on a disk with no room left; the dialog would add
        // ".pdf" to its name, so a link of that name leads to it.
        {full, QStringLiteral("the disk that holds the folder \u201C%1\u201D is full").arg(dir.path())},
    };
    const bool root = geteuid() == 0;
    for (const Case& c : cases) {
        user.pdfPath = c.path;
        user.failures.clear();
        if (root) {
            ASSERT_EQ(seteuid(65534), 0) << "cannot act as an ordinary user";
        }
        print([this] { return both(); });
        if (root) {
            ASSERT_EQ(seteuid(0), 0) << "cannot become root again";
        }
        EXPECT_EQ(user.failures.join(QLatin1Char('\n')).toStdString(),
                  QStringLiteral("Could not save the charts in the PDF file \u201C%1\u201D: %2. Nothing was saved. "
                                 "Choose Print again once that is put right, or choose another place for the file.")
                      .arg(c.path, c.cause)
                      .toStdString());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone"))));
    EXPECT_TRUE(QDir(locked).isEmpty());
    EXPECT_EQ(contentOf(readOnly), "OLD");
    struct stat device {};
    EXPECT_TRUE(stat("/dev/full", &device) == 0 && S_ISCHR(device.st_mode));
}

// Runs `answer` on the modal file dialog once it is up, then returns the chosen path.
std::optional<QString> choosePdfWith(const std::function<void(QFileDialog&)>& answer) {
    std::function<void()> poll;
    int tries = 0;
    poll = [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer(*dialog);
            return;
        }
        if (++tries < 500) QTimer::singleShot(10, poll);
    };
    QTimer::singleShot(0, poll);
    return ChoosePdfPath();
}

// Presses the button `which` of the next message box and keeps its text.
class MessageBoxAnswer {
public:
    explicit MessageBoxAnswer(QMessageBox::StandardButton which) {
        poll_ = [this, which] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                box->button(which)->click();
                return;
            }
            if (++tries_ < 500) QTimer::singleShot(10, &alive_, poll_);
        };
        QTimer::singleShot(0, &alive_, poll_);
    }
    QString text;

private:
    QObject alive_;  // its end cancels the polls still waiting
    std::function<void()> poll_;
    int tries_ = 0;
};

TEST(PdfFileDialog, ATypedNameWithoutExtensionGetsPdf) {
    QTemporaryDir dir;
    const auto chosen = choosePdfWith([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        dialog.setDirectory(dir.path());
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->clear();
        QTest::keyClicks(name, QStringLiteral("flight"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("flight.pdf")));
}

TEST(PdfFileDialog, ReplacingAFileAsksFirstAndNoKeepsIt) {
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("flight.pdf"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("OLD");
    }
    QString question;
    bool stillOpen = false;
    const auto chosen = choosePdfWith([&](QFileDialog& dialog) {
        dialog.setDirectory(dir.path());
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->clear();
        QTest::keyClicks(name, QStringLiteral("flight"));  // the extension is added before the question
        const MessageBoxAnswer no(QMessageBox::No);
        QTest::keyClick(name, Qt::Key_Return);
        question = no.text;
        stillOpen = dialog.isVisible();
        dialog.reject();
    });
    EXPECT_TRUE(question.contains(QStringLiteral("flight.pdf")));
    EXPECT_TRUE(question.contains(QStringLiteral("replace")));
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(chosen, std::nullopt);
    EXPECT_EQ(contentOf(existing), "OLD");
}

}  // namespace
}  // namespace rocket
