#include "output/qt_results_file_service.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace rocket {
namespace {

std::string text(const QString& s) { return QDir::toNativeSeparators(s).toStdString(); }

// Writing to a pipe whose reader has gone raises SIGPIPE, which would end the program.
// While a write runs the signal is held back, and one it raised is taken away unseen.
class HeldBrokenPipeSignal {
public:
    HeldBrokenPipeSignal() {
        sigemptyset(&pipeOnly_);
        sigaddset(&pipeOnly_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
    }
    ~HeldBrokenPipeSignal() {
        sigset_t pending;
        sigpending(&pending);
        if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
            const timespec noWait{0, 0};
            sigtimedwait(&pipeOnly_, nullptr, &noWait);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    HeldBrokenPipeSignal(const HeldBrokenPipeSignal&) = delete;
    HeldBrokenPipeSignal& operator=(const HeldBrokenPipeSignal&) = delete;

private:
    sigset_t pipeOnly_{};
    sigset_t previous_{};
    bool wasPending_ = false;
};

// What the system's error number means for someone saving a file.
std::string errnoWords(int error, const std::string& path) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EACCES:
    case EPERM: return "you do not have permission to write to " + path;
    case EROFS: return path + " is on a disk that can only be read";
    case ENXIO: return "no program is reading from " + path;
    case EPIPE: return "the program reading from " + path + " stopped reading";
    case EISDIR: return path + " is a folder, not a file";
    case ENOENT: return path + " does not exist";
    case EIO: return "the device behind " + path + " reported a fault";
    default: return "the system reported: " + std::string(std::strerror(error));
    }
}

// Whether this process may do `mode` on `path`, judged with its effective identity; the
// error number when it may not.
int accessError(const QString& path, int mode) {
    const QByteArray native = QFile::encodeName(path);
    return faccessat(AT_FDCWD, native.constData(), mode, AT_EACCESS) == 0 ? 0 : errno;
}

// Why a file written through a temporary file beside it could not be put in place. The
// saving itself only says that it failed, so the reason is read from the place.
std::string whySaveFailed(const QFileInfo& file, QFileDevice::FileError error,
                          const QString& reported) {
    const QString folderPath = file.absolutePath();
    const std::string folder = text(folderPath);
    const QFileInfo folderInfo(folderPath);
    if (!folderInfo.exists()) return "the folder " + folder + " does not exist";
    if (!folderInfo.isDir()) return folder + " is a file, not a folder";

    const int folderError = accessError(folderPath, W_OK | X_OK);
    if (folderError == EACCES || folderError == EPERM)
        return "you do not have permission to write in the folder " + folder;
    if (folderError == EROFS) return "the folder " + folder + " is on a disk that can only be read";
    if (file.exists()) {
        const int fileError = accessError(file.absoluteFilePath(), W_OK);
        if (fileError == EACCES || fileError == EPERM)
            return "you do not have permission to change the file " + text(file.absoluteFilePath());
    }

    struct statvfs space {};
    const QByteArray nativeFolder = QFile::encodeName(folderPath);
    const bool noRoomLeft = statvfs(nativeFolder.constData(), &space) == 0 && space.f_bavail == 0;
    if (error == QFileDevice::ResourceError || noRoomLeft) return "the disk is full";
    return "the system reported: " + reported.toStdString();
}

// A device or a pipe: there is nothing to put in its place, so the bytes go straight to it.
std::optional<std::string> writeDirectly(const QString& path, const std::string& bytes) {
    const std::string shown = text(path);
    const QByteArray native = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a pipe nobody reads would wait for ever.
    const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errnoWords(errno, shown);
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);

    HeldBrokenPipeSignal heldSignal;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return errnoWords(error, shown);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && errno != EINTR) return errnoWords(errno, shown);
    return std::nullopt;
}

}  // namespace

QtResultsFileService::QtResultsFileService(QWidget* owner) : owner_(owner) {}

std::optional<std::string> QtResultsFileService::chooseFile() {
    QFileDialog dialog(owner_);
    dialog.setObjectName(QStringLiteral("FileDialog1"));
    dialog.setWindowTitle(QStringLiteral("Rocket Altitude"));
    // Qt's own dialog looks and answers the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // An Open dialog accepts only existing files unless told otherwise; the results file
    // is usually new.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Text (*.txt)"));
    dialog.setWindowModality(Qt::ApplicationModal);

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    return text(chosen.first());
}

std::optional<std::string> QtResultsFileService::write(const std::string& path,
                                                       const std::string& bytes) {
    const QString name = QString::fromStdString(path);
    const QFileInfo file(name);
    if (file.isDir()) return text(file.absoluteFilePath()) + " is a folder, not a file";
    if (file.exists() && !file.isFile()) return writeDirectly(name, bytes);

    QSaveFile save(name);
    // Never fall back to writing the old file in place: a failure then would leave half a file.
    save.setDirectWriteFallback(false);
    if (!save.open(QIODevice::WriteOnly)) return whySaveFailed(file, save.error(), save.errorString());
    const auto size = static_cast<qint64>(bytes.size());
    if (save.write(bytes.data(), size) != size) {
        const QFileDevice::FileError error = save.error();
        const QString reported = save.errorString();
        save.cancelWriting();
        save.commit();  // removes the temporary file
        return whySaveFailed(file, error, reported);
    }
    if (!save.commit()) return whySaveFailed(file, save.error(), save.errorString());
    return std::nullopt;
}

}  // namespace rocket
