// The results file and the PDF file where the system is hostile: a full disk under an
// existing file, another program holding the file, a pipe nobody reads or whose reader
// stops, a copy left by a killed write, a path near the system's limit. Real files, pipes
// and (as root) a small disk of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "output/file_failure.h"
#include "output/print_test_support.h"
#include "output/print_user.h"
#include "output/qt/print_command.h"
#include "ui/charts/qt/chart_window.h"
#include "ui/layouts/window_layouts.h"
#include "ui/main/qt/qt_results_file_service.h"

#include "file_contents.h"
#include "qt_waits.h"

namespace rocket {
namespace {

using ::testing::HasSubstr;

using test::FileSizeLimit;
using test::readAll;
using test::writeFile;

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// Counts the ticks of a timer that runs while a write goes on (the event loop is alive), and
// those that found the busy pointer up.
class Heartbeat {
public:
    Heartbeat() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            ++beats;
            const QCursor* pointer = QGuiApplication::overrideCursor();
            if (pointer && pointer->shape() == Qt::BusyCursor) ++busyBeats;
        });
        timer_.start(100);
    }
    int beats = 0;
    int busyBeats = 0;

private:
    QTimer timer_;
};

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString at(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QtResultsFileService service;
};

TEST_F(HostileFiles, ASecondWriterWaitsAShortWhileThenWritesNothing) {
    // A copy swapped in, and (a hard link) the file written where it stands.
    const QString swapped = at("swapped.txt");
    const QString linked = at("linked.txt");
    ASSERT_TRUE(writeFile(swapped, "first program's\r\n"));
    ASSERT_TRUE(writeFile(linked, "first program's\r\n"));
    ASSERT_EQ(link(native(linked).constData(), native(at("link")).constData()), 0);
    for (const QString& path : {swapped, linked}) {
        // Another program writing the file holds it as this program's writer does.
        const int other = open(native(path).constData(), O_WRONLY);
        ASSERT_GE(other, 0);
        ASSERT_EQ(flock(other, LOCK_EX), 0);
        Heartbeat heartbeat;
        QElapsedTimer clock;
        clock.start();
        const auto problem = service.write(path.toStdString(), "second program's\r\n");
        const qint64 waited = clock.elapsed();
        close(other);

        ASSERT_TRUE(problem.has_value()) << path.toStdString();
        EXPECT_EQ(*problem, "another program is writing that file; try again once it has finished");
        EXPECT_EQ(readAll(path), "first program's\r\n");
        EXPECT_GE(waited, 1900);
        EXPECT_LT(waited, 15000);  // the two seconds' patience, and what a loaded machine adds to it
        EXPECT_GE(heartbeat.beats, 10) << "the windows stopped answering while the write waited";
        EXPECT_EQ(heartbeat.busyBeats, heartbeat.beats) << "no busy pointer while the write waited";
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer stayed";
        // Once the other program is done, the write goes through.
        EXPECT_EQ(service.write(path.toStdString(), "second program's\r\n"), std::nullopt);
        EXPECT_EQ(readAll(path), "second program's\r\n");
    }
    EXPECT_EQ(readAll(at("link")), "second program's\r\n");
    EXPECT_EQ(entries(dir.path()), (QStringList{"link", "linked.txt", "swapped.txt"}));
}

TEST_F(HostileFiles, ACopyLeftByAKilledWriteGoesWhenNoWriteHoldsTheFolder) {
    const QString stale = at(".rocket-results-0badf00d.tmp");
    const QString notOurs = at(".rocket-results-notours.tmp");
    ASSERT_TRUE(writeFile(stale, std::string(61145, 'x')));
    ASSERT_TRUE(writeFile(notOurs, "someone else's"));

    // While another write runs in the folder (it holds the folder shared), its copy stays.
    const int running = open(native(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_SH), 0);
    EXPECT_EQ(service.write(at("results.txt").toStdString(), "one\r\n"), std::nullopt);
    EXPECT_TRUE(QFile::exists(stale));
    close(running);

    EXPECT_EQ(service.write(at("results.txt").toStdString(), "two\r\n"), std::nullopt);
    EXPECT_EQ(readAll(at("results.txt")), "two\r\n");
    EXPECT_EQ(entries(dir.path()), (QStringList{".rocket-results-notours.tmp", "results.txt"}));
}

TEST_F(HostileFiles, APathNearTheSystemsLimitIsWrittenAndReplaced) {
    // Folders of 200 characters down to a results file "a.txt" whose path is 4,080 bytes
    // long: a copy's name beside it would pass the limit.
    QString folder = dir.path();
    const int nameLength = 5;
    while (folder.size() + 1 + 200 + 1 + nameLength <= 4080) {
        folder += QLatin1Char('/') + QString(200, QLatin1Char('d'));
        ASSERT_EQ(mkdir(native(folder).constData(), 0755), 0) << std::strerror(errno);
    }
    // The last folder takes up the rest.
    const int fill = 4080 - int(folder.size()) - 1 - 1 - nameLength;
    ASSERT_GT(fill, 0);
    folder += QLatin1Char('/') + QString(fill, QLatin1Char('e'));
    ASSERT_EQ(mkdir(native(folder).constData(), 0755), 0) << std::strerror(errno);
    const QString path = folder + QStringLiteral("/a.txt");
    ASSERT_EQ(native(path).size(), 4080);

    EXPECT_EQ(service.write(path.toStdString(), "new file\r\n"), std::nullopt);
    EXPECT_EQ(service.write(path.toStdString(), "replaced\r\n"), std::nullopt);
    EXPECT_EQ(readAll(path), "replaced\r\n");
    EXPECT_EQ(entries(folder), QStringList{path.section('/', -1)});
}

// The chart pages saved as a PDF file by the Print command, where no printer can be used.
class PdfPages : public HostileFiles {
protected:
    PdfPages() {
        system.status.condition = PrinterCondition::NoPrinter;
        user.acceptPdf = true;
    }
    ~PdfPages() override {
        delete altitude.data();
        delete coast.data();
    }
    // The cause the user was told, empty when the file was saved; `text` gets the message.
    QString saveAs(const QString& path, QString* text = nullptr) {
        user.pdfPath = path;
        user.failures.clear();
        command.run([this] { return PrintPagesOf({altitude, coast}); });
        EXPECT_TRUE(test::WaitUntilIdle());  // the message is answered
        QString told = user.failures.value(0);
        if (text) *text = told;
        const QString opening = QStringLiteral("Could not save the charts in the PDF file \u201C%1\u201D: ").arg(path);
        if (!told.startsWith(opening)) return told;
        return told.mid(opening.size()).section(QStringLiteral(". "), 0, 0);
    }

    QPointer<ChartWindow> altitude = new ChartWindow(AltChartLayout());
    QPointer<ChartWindow> coast = new ChartWindow(CstChartLayout());
    test::RecordingPrintSystem system;
    PrintCommand command{system};
    test::PrintUser user;
};

// A small disk of the test's own, mounted over a folder while the case runs.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder) : folder_(native(folder)) {
        mounted_ = mount("tmpfs", folder_.constData(), "tmpfs", 0, "size=256k") == 0;
        error_ = mounted_ ? 0 : errno;
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const char* why() const { return std::strerror(error_); }

private:
    QByteArray folder_;
    bool mounted_ = false;
    int error_ = 0;
};

TEST_F(PdfPages, APdfThatDoesNotFitLeavesTheOldFileExactlyAsItWas) {
    // As root, a small disk of the test's own, filled to the last byte; where none can be
    // mounted, a file size limit below the PDF's size stands in for it.
    const QString disk = at("disk");
    ASSERT_TRUE(QDir(dir.path()).mkdir("disk"));
    std::optional<SmallDisk> small;
    if (geteuid() == 0) small.emplace(disk);
    const bool diskFull = small && small->mounted();
    if (!diskFull) {
        std::printf("note: no small disk could be mounted (%s); a file size limit stands in for it\n",
                    small ? small->why() : "not root");
    }
    // Two old PDF files, one with a second name (written where it stands).
    const std::string old = "%PDF-1.4 the old charts\n";
    ASSERT_TRUE(writeFile(disk + "/old.pdf", old));
    ASSERT_TRUE(writeFile(disk + "/linked.pdf", old));
    ASSERT_EQ(link(native(disk + "/linked.pdf").constData(), native(disk + "/other name.pdf").constData()), 0);
    if (diskFull) {
        const int filler = open(native(disk + "/filler").constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(filler, 0);
        const std::string block(4096, 'f');
        while (write(filler, block.data(), block.size()) > 0) {}
        const char byte = 'f';
        while (write(filler, &byte, 1) > 0) {}
        close(filler);
    }
    const QStringList before = entries(disk);
    const QString cause = diskFull ? QStringLiteral("the disk that holds the folder \u201C%1\u201D is full").arg(disk)
                                   : QStringLiteral("the system reported \u201C%1\u201D").arg(std::strerror(EFBIG));

    for (const QString& name : {QStringLiteral("old.pdf"), QStringLiteral("linked.pdf"), QStringLiteral("new.pdf")}) {
        QString text;
        QString told;
        {
            FileSizeLimit limit(diskFull ? RLIM_INFINITY : 2000);
            ASSERT_TRUE(limit.ok());
            told = saveAs(disk + "/" + name, &text);
        }
        EXPECT_EQ(told, cause) << name.toStdString();
        EXPECT_THAT(text.toStdString(), HasSubstr("Nothing was saved.")) << name.toStdString();
    }
    EXPECT_EQ(readAll(disk + "/old.pdf"), old);
    EXPECT_EQ(readAll(disk + "/linked.pdf"), old);
    EXPECT_EQ(readAll(disk + "/other name.pdf"), old);
    EXPECT_EQ(entries(disk), before);
}

TEST_F(PdfPages, APipeNeverFreezesTheWindow) {
    const QString fifo = at("pipe.pdf");
    ASSERT_EQ(mkfifo(native(fifo).constData(), 0600), 0);

    // No program reading: told at once.
    QElapsedTimer clock;
    clock.start();
    QString text;
    QString told = saveAs(fifo, &text);
    EXPECT_LT(clock.elapsed(), kStalledReaderSeconds * 1000);  // a wait for a reader would take the stall limit
    EXPECT_EQ(told, QStringLiteral("no program is reading from \u201C%1\u201D").arg(fifo));
    EXPECT_THAT(text.toStdString(), HasSubstr("Nothing was saved."));

    // A reader that takes a little (a small pipe) and then nothing more: given up after
    // five seconds, with the window answering meanwhile.
    const int reader = open(native(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GT(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
    Heartbeat heartbeat;
    clock.restart();
    told = saveAs(fifo, &text);
    const qint64 waited = clock.elapsed();
    close(reader);
    EXPECT_EQ(told, QStringLiteral("the program reading from \u201C%1\u201D has stopped reading: it "
                                   "took nothing for 5 seconds")
                        .arg(fifo));
    EXPECT_THAT(text.toStdString(), HasSubstr("The file now holds only part of the pages."));
    EXPECT_GE(waited, 4900);
    EXPECT_LT(waited, 20000);  // the stall limit, and what a loaded machine adds to it
    // The beats count the dialogs' time too; those with the busy pointer are the stall's.
    EXPECT_GE(heartbeat.busyBeats, 30) << "the window stopped answering, or showed no busy pointer, while the "
                                          "pipe took nothing";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer stayed";
    struct stat after {};
    ASSERT_EQ(stat(native(fifo).constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
}

TEST_F(HostileFiles, AResultsPipeWhoseReaderStopsIsGivenUpWithTheWindowAnswering) {
    const QString fifo = at("pipe");
    ASSERT_EQ(mkfifo(native(fifo).constData(), 0600), 0);
    const int reader = open(native(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    Heartbeat heartbeat;
    QElapsedTimer clock;
    clock.start();
    const auto problem = service.write(fifo.toStdString(), std::string(1 << 20, 'x'));
    const qint64 waited = clock.elapsed();
    close(reader);

    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem,
              "the program reading from " + fifo.toStdString() + " has stopped reading: it took nothing for 5 seconds");
    EXPECT_GE(waited, 4900);
    EXPECT_LT(waited, 20000);  // the stall limit, and what a loaded machine adds to it
    EXPECT_GE(heartbeat.beats, 30) << "the window stopped answering while the pipe took nothing";
    EXPECT_GE(heartbeat.busyBeats, heartbeat.beats - 1) << "no busy pointer while the pipe took nothing";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer stayed";
}

}  // namespace
}  // namespace rocket
