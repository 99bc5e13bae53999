// The Qt print targets: PDF pages drawn for a printer and handed to the print system, or
// written to a real PDF file; what each says when the printer or the file says no; and
// the dialog that names the PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>

#include "output/qt/chart_print.h"
#include "output/qt/chart_printer.h"
#include "ui/charts/qt/chart_window.h"
#include "output/qt/print_job_watch.h"
#include "output/print_fakes.h"
#include "ui/layouts/window_layouts.h"

namespace rocket {
namespace {

// The document title as Qt writes it: UTF-16 big-endian after a byte-order mark.
QByteArray titleInPdf(const QString& title) {
    // Each UTF-16 unit gives two bytes, high byte first: "R" (U+0052) becomes 00 52, so the 15
    // characters of "Rocket Altitude" make 32 bytes with the mark. Nothing is escaped here, so a
    // title with parentheses or a backslash would not match what a PDF string holds.
    QByteArray utf16("\xFE\xFF");
    for (QChar ch : title) {
        utf16.append(static_cast<char>(ch.unicode() >> 8));
        utf16.append(static_cast<char>(ch.unicode() & 0xFF));
    }
    return "/Title (" + utf16 + ")";
}

// The width and height of every page's media box.
std::vector<std::pair<double, double>> pageSizes(const QByteArray& pdf) {
    // Finds boxes whose origin is written as 0 0 and captures the two numbers after it: "/MediaBox
    // [0 0 792 612]" gives the pair (792, 612), a landscape page.
    const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    std::vector<std::pair<double, double>> sizes;
    // Latin-1 turns each byte into one character, so the binary streams between the page entries
    // cannot upset the decoding. The sizes come out in file order.
    for (auto match = mediaBox.globalMatch(QString::fromLatin1(pdf)); match.hasNext();) {
        const auto box = match.next();
        sizes.emplace_back(box.captured(1).toDouble(), box.captured(2).toDouble());
    }
    return sizes;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives a marker text instead of empty bytes, so a comparison
    // with the expected content fails and shows why.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot be read>");
}

// Gives each test a fresh folder and two chart windows. The fixture owns the windows, but holds
// them in QPointers so that a test may delete one early to play a window that has gone.
class PrintTargetTest : public ::testing::Test {
protected:
    ~PrintTargetTest() override {
        // A QPointer clears itself when its window is deleted, so a window the test has already
        // removed is a null pointer here and deleting it does nothing.
        delete altitude.data();
        delete coast.data();
    }
    // The list is built anew at each call from the pointers as they are then, altitude first and
    // coast second, so a window deleted before the call counts as gone.
    PrintPages both() const { return PrintPagesOf({altitude, coast}); }

    QTemporaryDir dir;
    QPointer<ChartWindow> altitude = new ChartWindow(AltChartLayout());
    QPointer<ChartWindow> coast = new ChartWindow(CstChartLayout());
};

using PdfFile = PrintTargetTest;

TEST_F(PdfFile, HoldsOneLandscapePagePerWindowUnderTheJobName) {
    // Both rounds write to the same path: two pages first, then the coast window alone. The second
    // count must be 1, which shows that the earlier file is replaced and not added to.
    for (const auto& pages : {both(), PrintPagesOf({coast})}) {
        const QString path = dir.filePath(QStringLiteral("charts.pdf"));
        PdfFileTarget target(path);
        // An empty result means success. The file is read while the target still exists, so the
        // job itself must finish the file and not leave that to the target's destructor.
        ASSERT_FALSE(PrintWindowImages(target, pages));
        const QByteArray pdf = contentOf(path);
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        const auto sizes = pageSizes(pdf);
        ASSERT_EQ(sizes.size(), pages.size());
        for (const auto& [width, height] : sizes) EXPECT_GT(width, height);
        // The title is the job's name and not the window's: it is the same when only the coast
        // chart is printed.
        EXPECT_TRUE(pdf.contains(titleInPdf(QStringLiteral("Rocket Altitude"))));
    }
}

// Runs the job, as an ordinary user when the test runs as root (who may write anywhere).
std::optional<PrintFailure> printAsUser(PrintTarget& target, const PrintPages& pages) {
    // Permission bits do not stop root, so the refusals expected from them would not occur.
    // Changing the effective user alone keeps root as the real user, which is what allows the
    // change back after the job.
    const bool root = geteuid() == 0;
    if (root && seteuid(65534) != 0) ADD_FAILURE() << "cannot act as an ordinary user";
    auto failure = PrintWindowImages(target, pages);
    if (root && seteuid(0) != 0) ADD_FAILURE() << "cannot become root again";
    return failure;
}

TEST_F(PdfFile, ItsFaultsAreToldInFileWordsAndTouchNothingElse) {
    // The temporary folder is created for its owner only. Without search permission for others,
    // the ordinary user could not reach the folders inside, and each case would fail for the wrong
    // reason.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    // Mode 0555 lets the user enter and list the folder but create nothing in it, so it is the
    // folder that refuses the new file.
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0555), 0);
    const QString open = dir.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("open")));
    // This folder accepts writing from anyone, so in the third case only the mode of the file
    // itself, 0444, can be the reason for the refusal. chmod is used because mkdir's mode is cut
    // by the umask.
    ASSERT_EQ(chmod(QFile::encodeName(open).constData(), 0777), 0);
    const QString readOnly = open + QStringLiteral("/kept.pdf");
    {
        // The block closes the file, and so writes out its content, before its mode is changed.
        QFile file(readOnly);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("OLD");
    }
    ASSERT_EQ(chmod(QFile::encodeName(readOnly).constData(), 0444), 0);

    struct Case {
        QString path;
        PrintStep step;
        QString cause;
    };
    // One path for each cause. All of them must come up at the first page, before any later step
    // is tried, and the message must name the folder or the file that is to blame.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("gone/charts.pdf")), PrintStep::FirstPage,
         QStringLiteral("the folder \u201C%1\u201D does not exist").arg(dir.filePath(QStringLiteral("gone")))},
        {locked + QStringLiteral("/charts.pdf"), PrintStep::FirstPage,
         QStringLiteral("you do not have permission to write in the folder \u201C%1\u201D").arg(locked)},
        {readOnly, PrintStep::FirstPage,
         QStringLiteral("you do not have permission to change the file \u201C%1\u201D").arg(readOnly)},
        // Every write to /dev/full fails as on a disk with no room left.
        {QStringLiteral("/dev/full"), PrintStep::FirstPage,
         QStringLiteral("the disk that holds the folder \u201C/dev\u201D is full")},
    };
    for (const Case& c : cases) {
        PdfFileTarget target(c.path);
        const auto failure = printAsUser(target, both());
        ASSERT_TRUE(failure) << c.path.toStdString();
        EXPECT_EQ(failure->step, c.step) << c.path.toStdString();
        EXPECT_EQ(failure->cause, c.cause);
        EXPECT_TRUE(PrintFailureText(target.destination(), *failure).contains(QStringLiteral("Nothing was saved")));
    }
    // A failed job must leave the disk as it was: no missing folder created, no remains in the
    // locked one, and the old content kept.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("gone"))));
    EXPECT_TRUE(QDir(locked).isEmpty());
    EXPECT_EQ(contentOf(readOnly), "OLD");
    // Clearing up after a failure must not remove a path that is no ordinary file, so the device
    // has to be there still, as a character device.
    struct stat device {};
    EXPECT_TRUE(stat("/dev/full", &device) == 0 && S_ISCHR(device.st_mode));
}

TEST_F(PdfFile, AFileCutShortOnTheWayIsNotLeftBehind) {
    // The system lets the file grow to 2,000 bytes only: the pages stop part way.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // A write beyond the limit raises SIGXFSZ, which would end the whole test program by default.
    // With the signal ignored, the write fails with EFBIG instead, and the target can report it.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without special rights.
    small.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString path = dir.filePath(QStringLiteral("charts.pdf"));
    PdfFileTarget target(path);
    const auto failure = PrintWindowImages(target, both());
    // Limit and signal handling belong to the whole process. They are put back before the first
    // check on the result, because a failing ASSERT leaves the test at once and later tests would
    // inherit them.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(failure);
    // There is no wording of its own for this error, so the cause quotes the system's text for
    // EFBIG.
    EXPECT_EQ(failure->cause, QStringLiteral("the system reported \u201C%1\u201D").arg(QString::fromLocal8Bit(strerror(EFBIG))));
    EXPECT_FALSE(QFile::exists(path));
}

// A print system that keeps what it is handed, and accepts or refuses it; a job it took
// goes through `progress`, one entry for each question, staying at the last.
class RecordingPrintSystem final : public PrintSystem {
public:
    PrinterStatus status{PrinterCondition::Ready, "Office", "/run/cups/cups.sock", {}};
    bool refuse = false;
    bool gone = false;  // the printer was removed after the readiness check
    // Must hold at least one entry, since jobProgress takes its last index from size() - 1.
    std::vector<JobProgress> progress{{JobState::Completed, {}}};
    int progressAsked = 0;
    int submitted = 0;
    std::string printer;
    QByteArray document;
    std::string title;
    std::vector<JobOption> options;

    PrinterStatus defaultPrinter() override { return status; }
    JobAnswer submitPdf(const std::string& to, std::string_view pdf, const std::string& name,
                        const std::vector<JobOption>& jobOptions) override {
        // The call is recorded before it is answered, so refused jobs count too. The bytes are
        // copied, because the view is not known to outlive the call.
        ++submitted;
        printer = to;
        document = QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size()));
        title = name;
        options = jobOptions;
        // Checked before `refuse`, so it wins if both are set. The last field marks the printer as
        // missing, which lets the message say so in its own words instead of quoting the
        // library's.
        if (gone) return {false, 0, "No such file or directory", true};
        if (refuse) return {false, 0, "Too many active jobs."};
        return {true, 7, {}};
    }
    JobProgress jobProgress(const std::string& of, int jobId) override {
        EXPECT_EQ(of, printer);
        EXPECT_EQ(jobId, 7);
        // With three entries, successive questions read the indices 0, 1, 2, 2 and so on. The
        // counter itself keeps rising, so a test can see questions asked after the end.
        const std::size_t at = std::min(static_cast<std::size_t>(progressAsked++), progress.size() - 1);
        return progress[at];
    }
};

class PrinterJob : public PrintTargetTest {
protected:
    PrinterJob() {
        // Portrait on purpose: the wide pages expected below can then come only from the job
        // turning the layout itself. The margins are in points, the default unit.
        settings.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(6, 6, 6, 6));
        settings.resolution = 600;
    }
    RecordingPrintSystem system;
    PrinterSettings settings;
};

TEST_F(PrinterJob, TheFinishedPagesGoToThePrinterAsOneLandscapeJob) {
    PrinterJobTarget target(system, "Office", settings);
    ASSERT_FALSE(PrintWindowImages(target, both()));
    // Two pages but one submission: the windows travel as a single document.
    EXPECT_EQ(system.submitted, 1);
    EXPECT_EQ(system.printer, "Office");
    EXPECT_EQ(system.title, "Rocket Altitude");
    ASSERT_TRUE(system.document.startsWith("%PDF"));
    const auto sizes = pageSizes(system.document);
    ASSERT_EQ(sizes.size(), 2u);
    for (const auto& [width, height] : sizes) EXPECT_GT(width, height);
    // An option that was not sent gives nullopt, which equals no string, so each comparison below
    // also proves that the option was there.
    const auto option = [&](const std::string& name) -> std::optional<std::string> {
        for (const JobOption& o : system.options) {
            if (o.name == name) return o.value;
        }
        return std::nullopt;
    };
    EXPECT_EQ(option("media"), "Letter");
    EXPECT_EQ(option("landscape"), "");
    EXPECT_EQ(option("sides"), "one-sided");
}

TEST_F(PrinterJob, AJobThePrintSystemRefusesIsAFailureWithItsAnswer) {
    // Exactly one flag is set in each round: first the refusal with the system's answer, then the
    // printer that has disappeared.
    for (const bool gone : {false, true}) {
        system.refuse = !gone;
        system.gone = gone;
        PrinterJobTarget target(system, "Office", settings);
        const auto failure = PrintWindowImages(target, both());
        ASSERT_TRUE(failure);
        // The document is handed over only once it is finished, so a refusal shows up at the end
        // of the job. Nothing has reached the printer by then, which is why the earlier pages
        // count as withdrawn.
        EXPECT_EQ(failure->step, PrintStep::EndJob);
        EXPECT_TRUE(failure->earlierPagesWithdrawn);
        // Zero stands for no job, so there is nothing to follow afterwards.
        EXPECT_EQ(target.handedOverJob(), 0);
        // A printer removed meanwhile is called that, not by the library's words for it.
        EXPECT_EQ(PrintFailureText(target.destination(), *failure),
                  QStringLiteral("Could not print on the printer \u201COffice\u201D: ") +
                      (gone ? QStringLiteral("the printer no longer exists in the print system")
                            : QStringLiteral("the print system refused the job (\u201CToo many active jobs.\u201D)")) +
                      QStringLiteral(". Nothing was printed. Choose Print again when the printer is ready."));
    }
}

TEST_F(PrinterJob, AnAbortedJobNeverReachesThePrintSystem) {
    // Must come before both() builds the list, so that the run meets a cleared pointer and fails
    // before the hand-over.
    delete coast.data();  // the second page's window is gone
    PrinterJobTarget target(system, "Office", settings);
    EXPECT_TRUE(PrintWindowImages(target, both()));
    EXPECT_EQ(system.submitted, 0);
}

TEST_F(PrinterJob, OnlyAReadyDefaultPrinterGetsAJob) {
    SystemPrintTargets targets(system);
    EXPECT_TRUE(targets.defaultPrinter().job);
    // The same targets object is asked again after the status changes, so it has to read the
    // status anew at each call. The refusal carries no job, just the reason.
    system.status = {PrinterCondition::Rejecting, "Office", "/run/cups/cups.sock", {}};
    const DefaultPrinter rejecting = targets.defaultPrinter();
    EXPECT_FALSE(rejecting.job);
    EXPECT_EQ(rejecting.whyNot, PrinterUnavailableText(system.status));
}

// The whole command on a printer that takes the job: it returns at once, and what the
// scheduler does with the job within the next few seconds is told, or not, from the event loop.
TEST_F(PrinterJob, AJobIsFollowedAfterTheCommandAndAStopIsToldWithThePrintersMessage) {
    using namespace std::chrono;
    const JobProgress waiting{JobState::Waiting, {}};
    struct Case {
        const char* name;
        std::vector<JobProgress> progress;
        QStringList told;
    };
    // Each list is what the scheduler answers, question by question, with the last entry repeated.
    // An empty `told` means the user must hear nothing.
    const Case cases[] = {
        {"stopped by a failing filter", {waiting, waiting, {JobState::Stopped, "Filter failed"}},
         {"The print system stopped the job on the printer \u201COffice\u201D (\u201CFilter failed\u201D): "
          "the charts have not been printed, or not completely. The job waits in the printer's queue until "
          "it is restarted or cancelled there."}},
        {"aborted", {waiting, {JobState::Aborted, "Filter failed"}},
         {"The print system gave up the job on the printer \u201COffice\u201D (\u201CFilter failed\u201D): "
          "the charts have not been printed, or not completely."}},
        {"cancelled", {{JobState::Cancelled, {}}},
         {"The job on the printer \u201COffice\u201D was cancelled: the charts have not been printed, or "
          "not completely."}},
        {"printed", {waiting, {JobState::Completed, {}}}, {}},
        {"the scheduler no longer answers", {{JobState::Unknown, {}}}, {}},
        // A printer that is only slow is not waited for.
        {"slow", {waiting}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system.progress = c.progress;
        // The print system is shared by the cases, so its counter starts again for each. Targets
        // and notices are new each time, and no watch or message carries over.
        system.progressAsked = 0;
        SystemPrintTargets targets(system);
        testing::FakeNotices notices;
        const auto start = steady_clock::now();
        RunPrintCommand(targets, notices, [this] { return both(); });
        EXPECT_TRUE(notices.failures.isEmpty()) << "told before the scheduler said anything";
        EXPECT_TRUE(targets.followingJobs());
        // The event loop keeps turning while the job is followed.
        auto lastTurn = steady_clock::now();
        milliseconds longestPause{0};
        // The 30 seconds only keep a watch that never ends from hanging the test; the check after
        // the loop then reports it.
        while (targets.followingJobs() && steady_clock::now() - start < seconds(30)) {
            // qWait runs the event loop, which the watch needs to ask its questions. A turn
            // normally takes little more than 10 ms, so a pause near 500 ms means that something
            // blocked the loop.
            QTest::qWait(10);
            longestPause = std::max(longestPause, duration_cast<milliseconds>(steady_clock::now() - lastTurn));
            lastTurn = steady_clock::now();
        }
        const auto followed = steady_clock::now() - start;
        EXPECT_FALSE(targets.followingJobs());
        EXPECT_EQ(notices.failures, c.told);
        EXPECT_LT(followed, PrintJobWatch::kWatchTime + seconds(2));
        EXPECT_LT(longestPause, milliseconds(500));
        // Every case but "slow" ends in a final or unknown state, so the number of questions must
        // equal the number of entries: three for the failing filter, one for the cancelled job.
        // "Slow" has the single entry Waiting and must be followed for the full watch time.
        if (c.progress.size() > 1 || c.progress[0].state != JobState::Waiting) {
            EXPECT_EQ(system.progressAsked, static_cast<int>(c.progress.size())) << "asked again after the end";
        } else {
            EXPECT_GE(followed, PrintJobWatch::kWatchTime);
        }
    }
}

// Runs `answer` on the modal file dialog once it is up, then returns the chosen path.
std::optional<QString> choosePdfWith(const std::function<void(QFileDialog&)>& answer) {
    // The file dialog blocks its caller in an event loop of its own, so the answer has to come
    // from a timer running inside that loop. `answer` must close the dialog, or choosePdfPath does
    // not return.
    std::function<void()> poll;
    int tries = 0;
    poll = [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer(*dialog);
            return;
        }
        // Looks again every 10 ms and gives up after 500 tries, about five seconds.
        if (++tries < 500) QTimer::singleShot(10, poll);
    };
    // The timer is set before the dialog opens and fires once the dialog's event loop runs. This
    // function's locals stay alive meanwhile, because the call below blocks.
    QTimer::singleShot(0, poll);
    MessageBoxPrintNotices notices;
    return notices.choosePdfPath();
}

// Presses the button `which` of the next message box and keeps its text.
class MessageBoxAnswer {
public:
    // Create it before the action that opens the box, since that action blocks until the box is
    // answered. The object must also stay alive until then, as the poll works on its members.
    explicit MessageBoxAnswer(QMessageBox::StandardButton which) {
        poll_ = [this, which] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // The text is taken before the click, which closes the box.
                text = box->text();
                box->button(which)->click();
                return;
            }
            if (++tries_ < 500) QTimer::singleShot(10, &alive_, poll_);
        };
        QTimer::singleShot(0, &alive_, poll_);
    }
    // Stays empty when no message box came up.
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
        // The line edit is found by the object name it has in Qt's own file dialog; a native
        // dialog of the platform would not have it.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // Any suggested name is removed first, so that the result comes from the typed text alone.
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
        // Must exist before Return is pressed: the key press does not come back until the question
        // about replacing the file has been answered from inside it.
        const MessageBoxAnswer no(QMessageBox::No);
        QTest::keyClick(name, Qt::Key_Return);
        question = no.text;
        // Read before reject() closes the dialog. "No" must lead back to the open dialog so that
        // another name can be chosen; rejecting it then gives no path at all.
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
