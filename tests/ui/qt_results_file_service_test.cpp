// The results file service against real files, links, modes, devices and pipes, and its
// dialogs answered the way a user answers them.
#include "ui/main/qt/qt_results_file_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "missing_prerequisite.h"
#include "qt_patience.h"
#include "qt_waits.h"

#include "file_contents.h"

namespace rocket {
namespace {

using ::testing::HasSubstr;

using test::FileSizeLimit;
using test::readAll;
using test::writeFile;

// Each test gets a fresh temporary folder, deleted with the fixture, and a service without a
// parent window. Tests call write() with a path from at(), then check the returned problem
// (nothing means success), the content and the folder's entries.
class ResultsFileWrite : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string at(const QString& name) const { return dir.filePath(name).toStdString(); }
    // Hidden files are listed too, so a temporary file left behind under a dotted name would show
    // up. With no argument it lists the test's own folder.
    QStringList entries(const QString& folder = {}) const {
        return QDir(folder.isEmpty() ? dir.path() : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
    QtResultsFileService service;
};

TEST_F(ResultsFileWrite, SecondWriteOfTheSameNameReplacesTheWholeFile) {
    // The first content is far longer than the second, so a write that failed to cut the file
    // would leave a tail of the letter a behind the new text.
    const std::string longer(5000, 'a');
    ASSERT_EQ(service.write(at("results.txt"), longer), std::nullopt);
    EXPECT_EQ(readAll(dir.filePath("results.txt")), longer);

    ASSERT_EQ(service.write(at("results.txt"), "short\r\n"), std::nullopt);
    EXPECT_EQ(readAll(dir.filePath("results.txt")), "short\r\n");
    // No temporary file is left beside it.
    EXPECT_EQ(entries(), QStringList{"results.txt"});
}

// The prepare step runs in the empty temporary folder before the write and sets up the obstacle,
// if the case needs one.
struct BadPlace {
    const char* name;
    std::function<void(const QTemporaryDir&)> prepare;
    const char* path;        // inside the temporary folder
    const char* reasonPart;  // "%" stands for the temporary folder
};

class ResultsFileBadPlace : public ResultsFileWrite, public ::testing::WithParamInterface<BadPlace> {};

TEST_P(ResultsFileBadPlace, IsRefusedInPlainWordsAndLeavesNothing) {
    const BadPlace& place = GetParam();
    place.prepare(dir);
    // Taken after the preparation, so the obstacle itself belongs to the list and anything the
    // refused write leaves behind stands out.
    const QStringList before = entries();

    const auto problem = service.write(at(place.path), "data\r\n");

    ASSERT_TRUE(problem.has_value()) << place.path;
    std::string expected = place.reasonPart;
    // The temporary folder's name is known only at run time, so the expected words carry a mark
    // for it. Only the first mark is replaced, which is enough since no case has two.
    if (const auto mark = expected.find('%'); mark != std::string::npos)
        expected.replace(mark, 1, dir.path().toStdString());
    EXPECT_THAT(*problem, HasSubstr(expected)) << place.path;
    EXPECT_EQ(entries(), before) << place.path;
}

// The names become part of the test names, where GoogleTest accepts no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Places, ResultsFileBadPlace,
    ::testing::Values(BadPlace{"MissingFolder", [](const QTemporaryDir&) {}, "runs/june/results.txt",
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
        // An ordinary user already meets the permission checks, so nothing is changed and nothing
        // needs restoring.
        if (geteuid() != 0) {
            ok_ = true;
            return;
        }
        const passwd* nobody = getpwnam("nobody");
        // The group is changed first, since after giving up root's user id the process could no
        // longer change it. If the user nobody is missing or a step fails, ok() stays false and
        // the test must skip.
        ok_ = nobody != nullptr && setegid(nobody->pw_gid) == 0 && seteuid(nobody->pw_uid) == 0;
    }
    ~OrdinaryUser() {
        // The way back runs in the opposite order: root's user id first, because that is what
        // allows the group to be set. It runs even when the change succeeded only in part.
        if (wasRoot_) {
            [[maybe_unused]] const int u = seteuid(0);
            [[maybe_unused]] const int g = setegid(0);
        }
    }
    bool ok() const { return ok_; }

private:
    // Member initializers run before the constructor's body, so this records the identity from
    // before the switch. Asked later, geteuid() would name the ordinary user and root would never
    // be restored.
    bool wasRoot_ = geteuid() == 0;
    bool ok_ = false;
};

// lstat() does not follow a symbolic link, so a test can tell a link from the file it points to.
// If the call fails, the expectation reports it and a zeroed structure is returned.
struct stat statOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// chmod() sets exactly the bits given, whereas a mode given when a file is created is cut by the
// process's umask.
void setMode(const QString& path, mode_t mode) { ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0); }

TEST_F(ResultsFileWrite, AReplacedFileKeepsItsModeAndIsSwappedInWhole) {
    const QString path = dir.filePath("results.txt");
    ASSERT_TRUE(writeFile(path, "old\r\n"));
    setMode(path, 0640);
    const struct stat before = statOf(path);

    ASSERT_EQ(service.write(path.toStdString(), "new\r\n"), std::nullopt);

    const struct stat after = statOf(path);
    EXPECT_EQ(readAll(path), "new\r\n");
    // The mask keeps the permission bits and drops the file type, which st_mode holds as well.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // A changed inode number shows that another file now has this name. Writing into the old file
    // would have kept the number, and a reader could have met it half written.
    EXPECT_NE(after.st_ino, before.st_ino) << "a complete copy takes the old file's place";
    EXPECT_EQ(entries(), QStringList{"results.txt"});
}

TEST_F(ResultsFileWrite, EveryNameOfAHardLinkedFileShowsTheNewContent) {
    const QString path = dir.filePath("results.txt");
    ASSERT_TRUE(writeFile(path, std::string(5000, 'o')));
    // Both names now lead to one inode. Swapping in a new file would renew only one name and leave
    // the old content under the other, so this file has to be written in place.
    ASSERT_EQ(link(QFile::encodeName(path).constData(), QFile::encodeName(dir.filePath("other name")).constData()), 0);
    const struct stat before = statOf(path);

    ASSERT_EQ(service.write(path.toStdString(), "new\r\n"), std::nullopt);

    EXPECT_EQ(readAll(path), "new\r\n");
    EXPECT_EQ(readAll(dir.filePath("other name")), "new\r\n");
    // The same inode with a link count of 2 shows that the names still belong together. The 5000
    // old bytes must also have been cut to the 5 new ones.
    EXPECT_EQ(statOf(path).st_ino, before.st_ino);
    EXPECT_EQ(statOf(path).st_nlink, 2u);
}

TEST_F(ResultsFileWrite, ASymbolicLinkStaysALinkToTheRewrittenFile) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("store"));
    const QString target = dir.filePath("store/results.txt");
    ASSERT_TRUE(writeFile(target, "old\r\n"));
    setMode(target, 0600);
    // The link and its target lie in different folders, so the test can tell whether the link was
    // replaced or followed.
    ASSERT_TRUE(QFile::link(target, dir.filePath("latest.txt")));

    ASSERT_EQ(service.write(dir.filePath("latest.txt").toStdString(), "new\r\n"), std::nullopt);

    EXPECT_TRUE(S_ISLNK(statOf(dir.filePath("latest.txt")).st_mode));
    EXPECT_EQ(readAll(target), "new\r\n");
    EXPECT_EQ(statOf(target).st_mode & 07777, 0600u);
    // The target's folder is checked for leftovers, since the rewritten file lives there and not
    // beside the link.
    EXPECT_EQ(entries(dir.filePath("store")), QStringList{"results.txt"});
}

TEST_F(ResultsFileWrite, ExtendedAttributesOfTheFileStay) {
    const QString path = dir.filePath("results.txt");
    ASSERT_TRUE(writeFile(path, "old\r\n"));
    const QByteArray native = QFile::encodeName(path);
    // The length 10 counts the letters of "launch log" without a terminating zero. A freshly made
    // replacement file would not have this attribute unless it was carried over.
    ASSERT_EQ(setxattr(native.constData(), "user.origin", "launch log", 10, 0), 0) << std::strerror(errno);

    ASSERT_EQ(service.write(path.toStdString(), "new\r\n"), std::nullopt);

    EXPECT_EQ(readAll(path), "new\r\n");
    // The buffer starts as zeros, so the 10 bytes read back end in a zero and can be compared as a
    // C string.
    char value[32] = {};
    EXPECT_EQ(getxattr(native.constData(), "user.origin", value, sizeof value), 10);
    EXPECT_STREQ(value, "launch log");
}

TEST_F(ResultsFileWrite, AnotherUsersFileKeepsItsOwnerAndGroup) {
    // Giving a file to another user takes root's rights, so the test cannot be set up otherwise.
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a file that belongs to another user";
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const QString path = dir.filePath("results.txt");
    ASSERT_TRUE(writeFile(path, "old\r\n"));
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    setMode(path, 0664);

    // Root does the writing here, so a replacement file would belong to root unless it is handed
    // back to the old owner and group.
    ASSERT_EQ(service.write(path.toStdString(), "new\r\n"), std::nullopt);

    const struct stat after = statOf(path);
    EXPECT_EQ(readAll(path), "new\r\n");
    EXPECT_EQ(after.st_uid, nobody->pw_uid);
    EXPECT_EQ(after.st_gid, nobody->pw_gid);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
}

// A read-only file is changed exactly where the system lets this user write to it: an
// ordinary user is refused, root (whom the system lets) gets it replaced, still read-only.
TEST_F(ResultsFileWrite, AReadOnlyFileIsChangedOnlyByWhoMayWriteIt) {
    setMode(dir.path(), 0777);  // the folder itself lets anyone replace what is in it
    const QString path = dir.filePath("results.txt");
    ASSERT_TRUE(writeFile(path, "old\r\n"));
    setMode(path, 0444);

    // Declared outside the block so that the result outlives the switched identity; the checks
    // below then run as the original user again.
    std::optional<std::string> asUser;
    {
        OrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << "running as root and unable to act as the user nobody";
        asUser = service.write(path.toStdString(), "new\r\n");
    }
    ASSERT_TRUE(asUser.has_value());
    EXPECT_EQ(*asUser, "you do not have permission to change the file " + path.toStdString());
    EXPECT_EQ(readAll(path), "old\r\n");
    // The refusal must come before anything is left in the folder, although its mode would have
    // allowed a new file there.
    EXPECT_EQ(entries(), QStringList{"results.txt"});

    // Root passes the permission check, so the same write succeeds, and the new file must take
    // over mode 0444.
    if (geteuid() == 0) {
        EXPECT_EQ(service.write(path.toStdString(), "new\r\n"), std::nullopt);
        EXPECT_EQ(readAll(path), "new\r\n");
        EXPECT_EQ(statOf(path).st_mode & 07777, 0444u);
    }
}

TEST_F(ResultsFileWrite, InAFolderThatCannotBeWrittenAWritableFileIsWrittenInPlace) {
    const QString folder = dir.filePath("locked");
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    ASSERT_TRUE(writeFile(folder + "/results.txt", std::string(5000, 'o')));
    // Others must be able to reach the folder when root acts as an ordinary user.
    setMode(dir.path(), 0755);
    setMode(folder + "/results.txt", 0666);
    // Mode 0555 lets the folder be entered and listed but not changed, so no copy can be made in
    // it. The file has to be in place before this.
    setMode(folder, 0555);
    const struct stat before = statOf(folder + "/results.txt");

    std::optional<std::string> newFile, oldFile;
    {
        OrdinaryUser user;
        if (!user.ok()) GTEST_SKIP() << MissingPrerequisite("running as root and unable to act as the user nobody");
        // The two writes differ only in whether the file exists: a new name needs the folder's
        // permission, while the old file needs only its own.
        newFile = service.write((folder + "/new.txt").toStdString(), "data\r\n");
        oldFile = service.write((folder + "/results.txt").toStdString(), "new data\r\n");
    }
    // The folder is opened up again before the first assertion, so that the temporary folder can
    // be deleted even if the test ends early.
    setMode(folder, 0755);

    ASSERT_TRUE(newFile.has_value());
    EXPECT_EQ(*newFile, "you do not have permission to write in the folder " + folder.toStdString());
    EXPECT_EQ(oldFile, std::nullopt);
    EXPECT_EQ(readAll(folder + "/results.txt"), "new data\r\n");
    const struct stat after = statOf(folder + "/results.txt");
    // The unchanged inode shows that the content went into the existing file, as no swap was
    // possible.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0666u);
    EXPECT_EQ(entries(folder), QStringList{"results.txt"});
}

TEST_F(ResultsFileWrite, NewContentThatDoesNotFitLeavesTheOldFileWhole) {
    // Swapped in whole, and (a hard link) written in place.
    const QString swapped = dir.filePath("swapped.txt");
    // The hard link forces the second file onto the in-place path, where no separate copy protects
    // the old content.
    const QString linked = dir.filePath("linked.txt");
    ASSERT_TRUE(writeFile(swapped, "old complete file\r\n"));
    ASSERT_TRUE(writeFile(linked, "old complete file\r\n"));
    ASSERT_EQ(link(QFile::encodeName(linked).constData(), QFile::encodeName(dir.filePath("link")).constData()), 0);
    const QStringList before = entries();

    for (const QString& path : {swapped, linked}) {
        std::optional<std::string> problem;
        {
            // The limit lasts only for this block, so the checks below run without it. The 5000
            // bytes exceed the 1000 allowed, while the old 19 bytes are well within it.
            FileSizeLimit limit(1000);
            ASSERT_TRUE(limit.ok());
            problem = service.write(path.toStdString(), std::string(5000, 'x'));
        }
        ASSERT_TRUE(problem.has_value()) << path.toStdString();
        EXPECT_EQ(*problem, "the file would be larger than this system allows");
        EXPECT_EQ(readAll(path), "old complete file\r\n");
        // Neither way of writing may leave a partial or temporary file behind.
        EXPECT_EQ(entries(), before);
    }
}

TEST_F(ResultsFileWrite, FullDiskIsReportedAndTheDeviceIsNotReplaced) {
    struct stat before {};
    // On Linux this device answers every write with "no space left", which stands in for a full
    // disk. It must really be a character device, or an ordinary file of that name would be
    // written to.
    if (stat("/dev/full", &before) != 0 || !S_ISCHR(before.st_mode))
        GTEST_SKIP() << MissingPrerequisite("this system has no /dev/full device");

    const auto problem = service.write("/dev/full", std::string(100000, 'x'));

    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, "the disk is full");
    struct stat after {};
    ASSERT_EQ(stat("/dev/full", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    // The device number tells that it is still the same device and not another one under the same
    // path.
    EXPECT_EQ(after.st_rdev, before.st_rdev);
}

TEST_F(ResultsFileWrite, PipeIsWrittenStraightThroughAndStaysAPipe) {
    const QByteArray fifo = QFile::encodeName(dir.filePath("pipe"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);

    // Nobody reading: refused at once instead of waiting for a reader.
    const auto unread = service.write(fifo.toStdString(), "data\r\n");
    ASSERT_TRUE(unread.has_value());
    EXPECT_THAT(*unread, HasSubstr("no program is reading from"));

    // Without O_NONBLOCK this open would itself wait for a writer, which comes only on a later
    // line of the same thread.
    const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The 16 bytes fit into the pipe's buffer, so the write can finish before anything is read.
    EXPECT_EQ(service.write(fifo.toStdString(), "line 1\r\nline 2\r\n"), std::nullopt);
    char received[64] = {};
    const ssize_t n = read(reader, received, sizeof received);
    close(reader);
    // read() returns -1 on failure, which must not become a length; the text is then empty and the
    // comparison fails.
    EXPECT_EQ(std::string(received, n > 0 ? std::size_t(n) : 0), "line 1\r\nline 2\r\n");

    struct stat after {};
    ASSERT_EQ(stat(fifo.constData(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode));
}

TEST_F(ResultsFileWrite, ReaderThatStopsReadingIsReportedWithoutEndingTheProgram) {
    const QByteArray fifo = QFile::encodeName(dir.filePath("pipe"));
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    const int reader = open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);

    // More than a pipe holds, so the write is still going when the reader leaves, which it
    // does once the write has filled the pipe.
    std::optional<std::string> problem;
    // The write blocks this thread, so the reader has to be closed from another one.
    std::thread closer([reader] {
        const int capacity = fcntl(reader, F_GETPIPE_SZ);
        const auto givenUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(test::kPatienceMs);
        int held = 0;
        // FIONREAD tells how many unread bytes the pipe holds. Waiting until it is full makes sure
        // the writer is under way, and the time limit closes the reader even if that never
        // happens, so the write cannot block forever.
        while (ioctl(reader, FIONREAD, &held) == 0 && held < capacity && std::chrono::steady_clock::now() < givenUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        close(reader);
    });
    // This is 1,048,576 bytes, against a usual pipe capacity of 65,536. By default, writing to a
    // pipe without a reader ends the process with SIGPIPE, so getting a message back shows that
    // the service prevents this.
    problem = service.write(fifo.toStdString(), std::string(1 << 20, 'x'));
    // Joined before the assertion, because leaving the test with a thread still joinable would end
    // the whole program.
    closer.join();

    ASSERT_TRUE(problem.has_value());
    EXPECT_THAT(*problem, HasSubstr("stopped reading"));
}

// Runs `answer` on the modal window of type W once it is up, then returns what `open`
// returned; `answered` tells whether one came up.
template <class W, class Result>
Result answerModal(std::function<Result()> open, std::function<void(W&)> answer, bool& answered) {
    answered = false;
    std::function<void()> poll;
    int tries = 0;
    poll = [&] {
        // A dialog can be the active modal window before it is shown, so visibility is checked
        // too. A modal window of another type is not answered.
        if (auto* modal = qobject_cast<W*>(QApplication::activeModalWidget()); modal && modal->isVisible()) {
            answered = true;
            answer(*modal);
            return;
        }
        // It looks again every 10 ms, up to about 3 seconds in all.
        if (++tries < 300) QTimer::singleShot(10, poll);
    };
    // The timer is set before open() is called, since that call returns only after the dialog is
    // answered. The dialog's own event loop runs the timer.
    QTimer::singleShot(0, poll);
    return open();
}

std::optional<std::string> chooseWith(QtResultsFileService& service, const std::function<void(QFileDialog&)>& answer,
                                      bool& seen) {
    // The template types are spelled out because they cannot be deduced from a lambda passed as a
    // std::function.
    return answerModal<QFileDialog, std::optional<std::string>>([&] { return service.chooseFile(); }, answer, seen);
}

TEST(ResultsFileDialog, IsASaveDialogForTextFilesThatTakesANewTypedName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QWidget mainWindow;
    mainWindow.show();
    QtResultsFileService service(&mainWindow);

    bool seen = false;
    const auto chosen = chooseWith(
        service,
        [&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), "FileDialog1");
            EXPECT_EQ(dialog.windowTitle(), "Rocket Altitude");
            EXPECT_EQ(dialog.nameFilters(), QStringList{"Text (*.txt)"});
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            // Qt's own dialog is needed for the steps below: a native one would have no Qt buttons
            // or name field to find.
            EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
            EXPECT_TRUE(dialog.defaultSuffix().isEmpty());
            EXPECT_TRUE(dialog.isModal());
            EXPECT_EQ(dialog.parentWidget(), &mainWindow);
            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            ASSERT_NE(buttons->button(QDialogButtonBox::Save), nullptr);
            // The ampersand marks the access key in the button's text and is not shown, so it is
            // removed before comparing.
            EXPECT_EQ(buttons->button(QDialogButtonBox::Save)->text().remove('&'), "Save");
            EXPECT_EQ(buttons->button(QDialogButtonBox::Open), nullptr);

            auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            EXPECT_TRUE(name->text().isEmpty());
            dialog.setDirectory(dir.path());
            QTest::keyClicks(name, "results");
            QTest::keyClick(name, Qt::Key_Return);
        },
        seen);

    EXPECT_TRUE(seen);
    // The name comes back as typed, without ".txt", in keeping with the empty default suffix.
    EXPECT_EQ(chosen, std::optional<std::string>(dir.filePath("results").toStdString()));
    // Choosing a name creates no file.
    EXPECT_FALSE(QFile::exists(dir.filePath("results")));
}

// Built in the idle moments after the main window's first paint, the dialog waits
// unseen, and at the first Chart it comes up at once as one built there and then looks once
// it has read its folder.
TEST(ResultsFileDialog, IsBuiltUnseenAfterTheOwnersFirstPaintAndComesUpReady) {
    // As the program has it: no history kept from earlier runs.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    QWidget mainWindow;
    mainWindow.resize(400, 300);
    QtResultsFileService prepared(&mainWindow);
    // The steps as the program runs them, noting when the last is done and when the dialog,
    // made by the first, has read its folder (in a thread of its list's own).
    AheadSteps steps = prepared.stepsAhead();
    bool stepsDone = false;
    bool folderRead = false;
    // The first step is wrapped so that the signal is connected as soon as the dialog exists;
    // connected later, the folder might already have been read. Loads of other folders do not
    // count.
    steps.front() = [make = steps.front(), &mainWindow, &folderRead] {
        make();
        auto* dialog = mainWindow.findChild<QFileDialog*>("FileDialog1");
        QObject::connect(dialog->findChild<QFileSystemModel*>(), &QFileSystemModel::directoryLoaded, dialog,
                         [dialog, &folderRead](const QString& folder) {
                             if (QDir(folder) == dialog->directory()) folderRead = true;
                         });
    };
    // Appended last, so the flag is set only after all the service's own steps have run.
    steps.push_back([&stepsDone] { stepsDone = true; });
    RunAfterFirstPaint(mainWindow, std::move(steps));
    EXPECT_EQ(mainWindow.findChild<QFileDialog*>("FileDialog1"), nullptr) << "before the first paint";
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return mainWindow.findChild<QFileDialog*>("FileDialog1") != nullptr; },
                                test::kPatienceMs));
    EXPECT_FALSE(mainWindow.findChild<QFileDialog*>("FileDialog1")->isVisible());
    // The user presses Chart once the idle moments have prepared the dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stepsDone && folderRead; }, test::kPatienceMs));
    ASSERT_TRUE(test::WaitUntilIdle());

    // The name field loses its focus first, since a cursor caught on or off would make two equal
    // dialogs differ.
    const auto look = [](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>("fileNameEdit")->clearFocus();  // no blinking cursor
        return dialog.grab().toImage();
    };
    bool came = false;
    QRect readyPlace;
    QImage readyLook;
    chooseWith(
        prepared,
        [&](QFileDialog& dialog) {
            // Place and look are taken at once, without waiting, because the prepared dialog is
            // meant to be complete at its first showing.
            readyPlace = dialog.geometry();
            readyLook = look(dialog);
            dialog.reject();
        },
        came);
    ASSERT_TRUE(came);

    // This service is given no steps ahead, so it has to build its dialog within chooseFile().
    QtResultsFileService atOnce(&mainWindow);
    chooseWith(
        atOnce,
        [&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.geometry(), readyPlace);
            // The place must agree at once, but the look may take time, as this dialog still has
            // to read its folder. The picture is therefore taken again until it matches or
            // patience runs out.
            EXPECT_TRUE(QTest::qWaitFor([&] { return look(dialog) == readyLook; }, test::kPatienceMs))
                << "the dialog built at once never looks as the prepared one did at its first showing";
            dialog.reject();
        },
        came);
    ASSERT_TRUE(came);
}

TEST(ResultsFileDialog, CancelChoosesNothing) {
    QtResultsFileService service;
    bool seen = false;
    const auto chosen = chooseWith(
        service,
        [&](QFileDialog& dialog) {
            // A name is selected first, so the test shows that cancelling discards it.
            dialog.selectFile("ignored.txt");
            dialog.reject();
        },
        seen);
    EXPECT_TRUE(seen);
    EXPECT_EQ(chosen, std::nullopt);
}

// The dialog is a control of the main window: the same one at every Chart, back in the
// folder where the user left it and proposing the name last chosen, not one cancelled.
TEST(ResultsFileDialog, ReopensWhereItWasLeftWithTheNameLastChosen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("june"));
    QWidget mainWindow;
    mainWindow.show();
    QtResultsFileService service(&mainWindow);
    // The last key decides how the typing ends: Return accepts the name or enters a folder, Escape
    // cancels.
    const auto typeInto = [](QFileDialog& dialog, const QString& keys, Qt::Key last) {
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &dialog; }, test::kPatienceMs));
        // The field may already hold the name last chosen; selecting it all lets the typed keys
        // replace it instead of adding to it.
        name->selectAll();
        QTest::keyClicks(name, keys);
        // A completion list that came up takes the first key; the dialog takes the next.
        if (QWidget* list = QApplication::activePopupWidget()) QTest::keyClick(list, Qt::Key_Escape);
        QTest::keyClick(name, last);
    };

    // Remembers the first dialog's address, so the later calls can check that the very same object
    // comes up again.
    QFileDialog* first = nullptr;
    bool seen = false;
    auto chosen = chooseWith(
        service,
        [&](QFileDialog& dialog) {
            first = &dialog;
            dialog.setDirectory(dir.path());
            typeInto(dialog, "flight", Qt::Key_Return);
        },
        seen);
    ASSERT_TRUE(seen);
    EXPECT_EQ(chosen, std::optional<std::string>(dir.filePath("flight").toStdString()));

    // Into a folder by its typed name, then another name typed and the dialog cancelled.
    chosen = chooseWith(
        service,
        [&](QFileDialog& dialog) {
            EXPECT_EQ(&dialog, first);
            EXPECT_EQ(dialog.directory().path(), dir.path());
            EXPECT_EQ(dialog.findChild<QLineEdit*>("fileNameEdit")->text(), "flight");
            typeInto(dialog, "june", Qt::Key_Return);
            // Return on a folder's name enters it and does not accept it as a file, so the dialog
            // must still be open for the next name.
            EXPECT_TRUE(dialog.isVisible());
            typeInto(dialog, "other", Qt::Key_Escape);
        },
        seen);
    ASSERT_TRUE(seen);
    EXPECT_EQ(chosen, std::nullopt);

    chosen = chooseWith(
        service,
        [&](QFileDialog& dialog) {
            EXPECT_EQ(&dialog, first);
            // The folder entered before cancelling is kept, while the name typed then is not: the
            // field shows "flight" and not "other".
            EXPECT_EQ(dialog.directory().path(), dir.filePath("june"));
            EXPECT_EQ(dialog.findChild<QLineEdit*>("fileNameEdit")->text(), "flight");
            // Nothing is typed this time, so the proposed name in the kept folder gives
            // june/flight.
            QTest::keyClick(dialog.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
        },
        seen);
    ASSERT_TRUE(seen);
    EXPECT_EQ(chosen, std::optional<std::string>(dir.filePath("june/flight").toStdString()));
}

// Before a stored file is replaced the user is asked as Qt's file dialog asks, and a key
// press answers; a new name, a device or a pipe asks nothing.
TEST(ResultsFileQuestion, AStoredFileIsReplacedOnlyOnYes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(writeFile(dir.filePath("flight.txt"), "OLD\n"));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    QWidget mainWindow;
    mainWindow.show();
    QtResultsFileService service(&mainWindow);

    // Escape counts as No, so dismissing the question never allows the replacement.
    const std::pair<Qt::Key, bool> answers[] = {{Qt::Key_Y, true}, {Qt::Key_N, false}, {Qt::Key_Escape, false}};
    for (const auto& [key, replace] : answers) {
        bool asked = false;
        // The key is copied into the lambda under its own name, because not every compiler lets a
        // lambda capture a structured binding directly.
        const bool mayReplace = answerModal<QMessageBox, bool>(
            [&] { return service.mayReplace(dir.filePath("flight.txt").toStdString()); },
            [&, key = key](QMessageBox& box) {
                EXPECT_EQ(box.windowTitle(), "Rocket Altitude");
                // The question names the file without its folder.
                EXPECT_EQ(box.text(), "flight.txt already exists.\nDo you want to replace it?");
                EXPECT_EQ(box.icon(), QMessageBox::Warning);
                EXPECT_EQ(box.parentWidget(), &mainWindow);
                EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
                // The box's Y and N keys work once the box is the active window.
                EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; }, test::kPatienceMs));
                QTest::keyClick(&box, key);
            },
            asked);
        EXPECT_TRUE(asked) << key;
        EXPECT_EQ(mayReplace, replace) << key;
    }

    for (const QString& path : {dir.filePath("new.txt"), dir.filePath("pipe"), QString("/dev/null")}) {
        bool asked = false;
        // No box should appear here. If one does, it is dismissed so that the test fails on the
        // flag instead of hanging.
        const bool mayReplace = answerModal<QMessageBox, bool>([&] { return service.mayReplace(path.toStdString()); },
                                                               [](QMessageBox& box) { box.reject(); }, asked);
        EXPECT_FALSE(asked) << path.toStdString();
        EXPECT_TRUE(mayReplace) << path.toStdString();
    }
    // Even after Yes the content is untouched: mayReplace() only asks, and the writing is a
    // separate call.
    EXPECT_EQ(readAll(dir.filePath("flight.txt")), "OLD\n");
}

}  // namespace
}  // namespace rocket
