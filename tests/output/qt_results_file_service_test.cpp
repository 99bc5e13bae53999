// The results file service against real files, devices and pipes, and its Open dialog
// answered the way a user answers it.
#include "output/qt_results_file_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "missing_prerequisite.h"

namespace rocket {
namespace {

using ::testing::HasSubstr;

// An unreadable file yields a marker text instead of a failure here, so the caller's comparison
// fails and prints the marker.
std::string readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<cannot be read>";
    return file.readAll().toStdString();
}

// True only when the file opened and the whole length was taken; a short count is a failure like
// any other.
bool writeFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// Each test gets its own temporary folder, removed with the fixture, and a service with no parent
// window.
class ResultsFileWrite : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string at(const QString& name) const { return dir.filePath(name).toStdString(); }
    // An empty argument means the temporary folder itself. Hidden entries are listed too, so a
    // leftover temporary file with a leading dot would still show.
    QStringList entries(const QString& folder = {}) const {
        return QDir(folder.isEmpty() ? dir.path() : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    QtResultsFileService service;
};

// The second text is far shorter than the first, 7 bytes after 5000, so a write that overwrote in
// place without truncating would leave a tail of 'a' behind.
TEST_F(ResultsFileWrite, SecondWriteOfTheSameNameReplacesTheWholeFile) {
    const std::string longer(5000, 'a');
    ASSERT_EQ(service.write(at("results.txt"), longer), std::nullopt);
    EXPECT_EQ(readAll(dir.filePath("results.txt")), longer);

    ASSERT_EQ(service.write(at("results.txt"), "short\r\n"), std::nullopt);
    EXPECT_EQ(readAll(dir.filePath("results.txt")), "short\r\n");
    // No temporary file is left beside it.
    EXPECT_EQ(entries(), QStringList{"results.txt"});
}

struct BadPlace {
    const char* name;
    // Runs before the write, to put in the folder whatever makes the path a bad one.
    std::function<void(const QTemporaryDir&)> prepare;
    const char* path;        // inside the temporary folder
    const char* reasonPart;  // "%" stands for the temporary folder
};

class ResultsFileBadPlace : public ResultsFileWrite, public ::testing::WithParamInterface<BadPlace> {};

TEST_P(ResultsFileBadPlace, IsRefusedInPlainWordsAndLeavesNothing) {
    const BadPlace& place = GetParam();
    place.prepare(dir);
    // Taken after prepare has run, so the folder or file it made counts as already there and only
    // what the write itself adds or removes can differ.
    const QStringList before = entries();

    const auto problem = service.write(at(place.path), "data\r\n");

    ASSERT_TRUE(problem.has_value()) << place.path;
    std::string expected = place.reasonPart;
    // The folder's path is known only at run time, so the table carries a mark for it. With the
    // folder /tmp/x, "%/notes.txt is a file" becomes "/tmp/x/notes.txt is a file". Only the first
    // mark is replaced.
    if (const auto mark = expected.find('%'); mark != std::string::npos)
        expected.replace(mark, 1, dir.path().toStdString());
    EXPECT_THAT(*problem, HasSubstr(expected)) << place.path;
    EXPECT_EQ(entries(), before) << place.path;
}

// The last argument names each case after its name field, which must therefore be unique and hold
// only letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Places, ResultsFileBadPlace,
    ::testing::Values(
        BadPlace{"MissingFolder", [](const QTemporaryDir&) {}, "runs/june/results.txt",
                 "the folder %/runs/june does not exist"},
        BadPlace{"NameOfAFolder", [](const QTemporaryDir& d) { QDir(d.path()).mkdir("results.txt"); },
                 "results.txt", "%/results.txt is a folder, not a file"},
        BadPlace{"FolderThatIsAFile",
                 [](const QTemporaryDir& d) { writeFile(d.filePath("notes.txt"), "keep"); },
                 "notes.txt/results.txt", "%/notes.txt is a file, not a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// Permissions bind root only once it takes on an ordinary user's identity for a while.
class OrdinaryUser {
public:
    OrdinaryUser() {
        if (geteuid() != 0) {
            ok_ = true;
            return;
        }
        const passwd* nobody = getpwnam("nobody");
        // The group goes first: once the effective user is no longer root, the process may not
        // change its group. The chain stops at the first failure, so ok() is true only when both
        // changes took.
        ok_ = nobody != nullptr && setegid(nobody->pw_gid) == 0 && seteuid(nobody->pw_uid) == 0;
    }
    // The reverse order of the constructor: root must be the effective user again before the group
    // can be set back. Only the effective ids were changed, which is why the way back is open.
    ~OrdinaryUser() {
        if (wasRoot_) {
            [[maybe_unused]] const int u = seteuid(0);
            [[maybe_unused]] const int g = setegid(0);
        }
    }
    bool ok() const { return ok_; }

private:
    // Initialised before the constructor's body runs, so it records the identity from before the
    // change; the destructor relies on that.
    bool wasRoot_ = geteuid() == 0;
    bool ok_ = false;
};

TEST_F(ResultsFileWrite, ReadOnlyFolderIsRefusedAndAnOldFileThereStaysWhole) {
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    ASSERT_TRUE(writeFile(folder + "/results.txt", "old complete file\r\n"));
    // Others must be able to reach the folder when root acts as an ordinary user.
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    // The old file is writable by everyone, so only the folder's mode can be the cause of a
    // refusal. An explicit chmod also keeps the umask out of it.
    ASSERT_EQ(chmod(QFile::encodeName(folder + "/results.txt").constData(), 0666), 0);
    // Comes after the file is made, since an ordinary user could not create it in a folder with
    // mode 0555.
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0555), 0);

    // Declared outside the block so that the checks run once the process has its own identity
    // back.
    std::optional<std::string> newFile, oldFile;
    {
        OrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << MissingPrerequisite("running as root and unable to act as the user nobody");
        newFile = service.write((folder + "/new.txt").toStdString(), "data\r\n");
        oldFile = service.write((folder + "/results.txt").toStdString(), "new data\r\n");
    }
    // Without write permission on the folder, an ordinary user's temporary folder could not be
    // removed at the end.
    chmod(QFile::encodeName(folder).constData(), 0755);

    ASSERT_TRUE(newFile.has_value());
    EXPECT_THAT(*newFile, HasSubstr("you do not have permission to write in the folder " +
                                    folder.toStdString()));
    ASSERT_TRUE(oldFile.has_value());
    EXPECT_THAT(*oldFile, HasSubstr("you do not have permission"));
    EXPECT_EQ(readAll(folder + "/results.txt"), "old complete file\r\n");
    EXPECT_EQ(entries(folder), QStringList{"results.txt"});
}

TEST_F(ResultsFileWrite, FullDiskIsReportedAndTheDeviceIsNotReplaced) {
    struct stat before {};
    if (stat("/dev/full", &before) != 0 || !S_ISCHR(before.st_mode))
        GTEST_SKIP() << MissingPrerequisite("this system has no /dev/full device");

    // Every write to /dev/full fails with the error for a full disk, so no real disk has to be
    // filled.
    const auto problem = service.write("/dev/full", std::string(100000, 'x'));

    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, "the disk is full");
    struct stat after {};
    ASSERT_EQ(stat("/dev/full", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    // The same device numbers before and after show that the node was written to and not swapped
    // for another file.
    EXPECT_EQ(after.st_rdev, before.st_rdev);
}

TEST_F(ResultsFileWrite, PipeIsWrittenStraightThroughAndStaysAPipe) {
    const QByteArray fifo = QFile::encodeName(dir.filePath("pipe"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);

    // Nobody reading: refused at once instead of waiting for a reader.
    const auto unread = service.write(fifo.toStdString(), "data\r\n");
    ASSERT_TRUE(unread.has_value());
    EXPECT_THAT(*unread, HasSubstr("no program is reading from"));

    // Non-blocking, so the open returns without waiting for a writer. It must come before the
    // write, which would otherwise meet a pipe with no reader again.
    const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // These 16 bytes fit in the pipe's buffer, so the write can finish although this same thread
    // reads them only afterwards.
    EXPECT_EQ(service.write(fifo.toStdString(), "line 1\r\nline 2\r\n"), std::nullopt);
    char received[64] = {};
    const ssize_t n = read(reader, received, sizeof received);
    close(reader);
    // A failed read returns -1, which would turn into a huge length if it were cast unchecked.
    EXPECT_EQ(std::string(received, n > 0 ? std::size_t(n) : 0), "line 1\r\nline 2\r\n");

    struct stat after {};
    ASSERT_EQ(stat(fifo.constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
}

// Writing to a pipe whose reader has gone raises SIGPIPE, which ends a process by default;
// reaching the checks at all is part of what is tested.
TEST_F(ResultsFileWrite, ReaderThatStopsReadingIsReportedWithoutEndingTheProgram) {
    const QByteArray fifo = QFile::encodeName(dir.filePath("pipe"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    // More than a pipe holds, so the write is still going when the reader leaves.
    std::optional<std::string> problem;
    // Closes the only reading end after 0.1 s without having read a byte, while the 1048576 bytes
    // below are still on their way.
    std::thread closer([reader] {
        usleep(100000);
        close(reader);
    });
    problem = service.write(fifo.toStdString(), std::string(1 << 20, 'x'));
    // Joined before any ASSERT can return from the test, since destroying a thread that is still
    // joinable ends the program.
    closer.join();

    ASSERT_TRUE(problem.has_value());
    EXPECT_THAT(*problem, HasSubstr("stopped reading"));
}

// Runs `answer` on the modal dialog once it is up, then returns what chooseFile returned.
std::optional<std::string> chooseWith(QtResultsFileService& service,
                                      std::function<void(QFileDialog&)> answer) {
    // Declared before it is assigned so that the lambda can schedule itself again by reference.
    std::function<void()> poll;
    int tries = 0;
    poll = [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            answer(*dialog);
            return;
        }
        // Gives up after 500 looks 10 ms apart, about 5 s.
        if (++tries < 500) QTimer::singleShot(10, poll);
    };
    // Queued before chooseFile, which does not return until the dialog closes; the timer fires
    // from the dialog's own event loop.
    QTimer::singleShot(0, poll);
    return service.chooseFile();
}

TEST(ResultsFileDialog, IsAnOpenDialogForTextFilesThatTakesANewTypedName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget mainWindow;
    mainWindow.show();
    QtResultsFileService service(&mainWindow);

    // The checks sit inside the callback and would pass unnoticed if no dialog came up; this flag
    // shows that they ran.
    bool seen = false;
    const auto chosen = chooseWith(service, [&](QFileDialog& dialog) {
        seen = true;
        EXPECT_EQ(dialog.objectName(), "FileDialog1");
        EXPECT_EQ(dialog.windowTitle(), "Rocket Altitude");
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Text (*.txt)"});
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
        // Qt's own dialog is needed here: a native one would not offer the file name box as a
        // child widget to type into.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_TRUE(dialog.defaultSuffix().isEmpty());
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.parentWidget(), &mainWindow);

        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(name->text().isEmpty());
        // Set before typing, so that the bare name is taken as one in the temporary folder.
        dialog.setDirectory(dir.path());
        QTest::keyClicks(name, "results");
        QTest::keyClick(name, Qt::Key_Return);
    });

    EXPECT_TRUE(seen);
    // The name comes back as typed, with no ".txt" added, and choosing it creates no file.
    EXPECT_EQ(chosen, std::optional<std::string>(dir.filePath("results").toStdString()));
    EXPECT_FALSE(QFile::exists(dir.filePath("results")));
}

TEST(ResultsFileDialog, CancelChoosesNothing) {
    QtResultsFileService service;
    bool seen = false;
    const auto chosen = chooseWith(service, [&](QFileDialog& dialog) {
        seen = true;
        // A name is selected first, so the empty result must come from the rejection and not from
        // an empty name box.
        dialog.selectFile("ignored.txt");
        dialog.reject();
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(chosen, std::nullopt);
}

}  // namespace
}  // namespace rocket
