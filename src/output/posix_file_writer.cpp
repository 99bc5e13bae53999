// The file writer on POSIX systems.
#include "output/file_and_print_messages.h"
#include "output/file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <utility>

namespace rocket {
namespace {

using Clock = std::chrono::steady_clock;

// How long a second writer waits for the first to finish before it gives up.
constexpr auto kLockPatience = std::chrono::seconds(2);
constexpr auto kStallLimit = std::chrono::seconds(kStalledReaderSeconds);
constexpr int kWaitStepMs = 50;
// A copy's name while it is made: the prefix, eight hexadecimal digits, the suffix.
constexpr std::string_view kCopyPrefix = ".rocket-results-";
constexpr std::string_view kCopySuffix = ".tmp";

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

// An open file or folder, closed when it goes out of scope.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    // 0, or the error number of a write the system reports only at closing.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int fd_ = -1;
};

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameIn(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileFailure faultOf(FileFailureKind kind, const std::string& file, const std::string& folder, int error) {
    return {kind, file, folder, error != 0 ? std::strerror(error) : std::string(), false};
}

// What the system's error number means wherever it was met.
FileFailure systemFailure(int error, const std::string& file, const std::string& folder) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return faultOf(FileFailureKind::DiskFull, file, folder, error);
    case EFBIG: return faultOf(FileFailureKind::TooLarge, file, folder, error);
    case EACCES:
    case EPERM: return faultOf(FileFailureKind::NoPermission, file, folder, error);
    case EROFS: return faultOf(FileFailureKind::ReadOnlyFile, file, folder, error);
    case ENXIO: return faultOf(FileFailureKind::NoReader, file, folder, error);
    case EPIPE: return faultOf(FileFailureKind::ReaderStopped, file, folder, error);
    case EISDIR: return faultOf(FileFailureKind::IsFolder, file, folder, error);
    case ENOENT: return faultOf(FileFailureKind::Missing, file, folder, error);
    case EIO: return faultOf(FileFailureKind::DeviceFault, file, folder, error);
    default: return faultOf(FileFailureKind::Other, file, folder, error);
    }
}

FileFailure systemFailure(int error, const std::string& file) { return systemFailure(error, file, folderOf(file)); }

// Why an existing file could not be opened for writing.
FileFailure existingFileFailure(int error, const std::string& file) {
    if (error == EACCES || error == EPERM) return faultOf(FileFailureKind::FileLocked, file, folderOf(file), error);
    return systemFailure(error, file);
}

// Why no file could be made in a folder.
FileFailure folderFailure(int error, const std::string& folder) {
    switch (error) {
    case ENOENT: return faultOf(FileFailureKind::FolderMissing, folder, folder, error);
    case ENOTDIR: return faultOf(FileFailureKind::NotAFolder, folder, folder, error);
    case EACCES:
    case EPERM: return faultOf(FileFailureKind::FolderLocked, folder, folder, error);
    case EROFS: return faultOf(FileFailureKind::ReadOnlyDisk, folder, folder, error);
    default: return systemFailure(error, folder, folder);
    }
}

// The faults of a folder that still let an existing file be written where it stands.
bool leavesWritingInPlace(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// 0 once every byte is written from the file's current offset, or the error number.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// Gives the new copy the old file's owner, group and mode; false where this process may not.
bool takeOver(int fd, const struct stat& old) {
    struct stat mine {};
    if (fstat(fd, &mine) != 0) return false;
    if ((mine.st_uid != old.st_uid || mine.st_gid != old.st_gid) && fchown(fd, old.st_uid, old.st_gid) != 0)
        return false;
    // After the owner: changing it clears the set-user and set-group bits.
    if (fchmod(fd, old.st_mode & 07777) != 0 || fstat(fd, &mine) != 0) return false;
    return mine.st_uid == old.st_uid && mine.st_gid == old.st_gid && (mine.st_mode & 07777) == (old.st_mode & 07777);
}

// The file a symbolic link leads to, so that the link itself stays; empty where unknown.
std::string linkTarget(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string target = resolved;
    std::free(resolved);
    return target;
}

bool isCopyName(std::string_view name) {
    if (name.size() != kCopyPrefix.size() + 8 + kCopySuffix.size()) return false;
    if (name.substr(0, kCopyPrefix.size()) != kCopyPrefix ||
        name.substr(name.size() - kCopySuffix.size()) != kCopySuffix)
        return false;
    const std::string_view digits = name.substr(kCopyPrefix.size(), 8);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string newCopyName(std::random_device& random) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(random()));
    return std::string(kCopyPrefix) + digits + std::string(kCopySuffix);
}

// An unnamed file is given a name through its entry in /proc; without /proc it would take
// a privilege an ordinary user lacks, so the copies are then named from the start.
bool unnamedCopiesCanBeNamed() { return ::access("/proc/self/fd", X_OK) == 0; }

int linkUnnamed(int fd, int folder, const std::string& name) {
    char entry[48];
    std::snprintf(entry, sizeof entry, "/proc/self/fd/%d", fd);
    return ::linkat(AT_FDCWD, entry, folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

}  // namespace

class FileWrite::Work {
public:
    Work(std::string path, WhileWaiting whileWaiting) : path_(std::move(path)), waiting_(std::move(whileWaiting)) {}
    ~Work() { dropCopy(); }
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

    bool begin();
    bool write(std::string_view bytes);
    bool commit();

    FileFailure fault;
    bool touched = false;

private:
    enum class Way { None, Copy, InPlace, Stream };
    enum class Lock { Taken, Busy, NotOffered };
    enum class Copy { Ready, Failed, NotPossible };

    bool failed(FileFailure problem) {
        if (fault.kind == FileFailureKind::None) fault = std::move(problem);
        return false;
    }
    bool usable() const { return fault.kind == FileFailureKind::None && way_ != Way::None && !committed_; }
    void pause() const {
        ::poll(nullptr, 0, kWaitStepMs);
        if (waiting_) waiting_();
    }
    Lock take(int fd, int how) const;
    Copy prepareCopy(const std::string& target, const struct stat* old);
    void holdFolderAndClean();
    void removeStaleCopies();
    int makeCopy();
    int nameCopy();
    void dropCopy();
    bool commitCopy();
    bool commitInPlace();
    bool send(std::string_view bytes);

    std::string path_;
    WhileWaiting waiting_;
    Way way_ = Way::None;
    bool committed_ = false;
    Descriptor file_;  // the file there now, locked; or the device or pipe
    struct stat old_ {};
    bool hadOld_ = false;
    std::string target_;  // the file a copy replaces: the path, or where its link leads
    Descriptor folder_;   // the target's folder
    std::string name_;    // the target's name in it
    Descriptor copy_;
    std::string copyName_;  // the copy's name in the folder, while it has one
    std::string content_;
};

FileWrite::Work::Lock FileWrite::Work::take(int fd, int how) const {
    const auto start = Clock::now();
    for (;;) {
        if (::flock(fd, how | LOCK_NB) == 0) return Lock::Taken;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return Lock::NotOffered;
        if (Clock::now() - start >= kLockPatience) return Lock::Busy;
        pause();
    }
}

bool FileWrite::Work::begin() {
    if (way_ != Way::None || fault.kind != FileFailureKind::None) return false;
    // The name may pass to a new file while this waits for the old one's lock: then again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        struct stat named {};
        if (lstat(path_.c_str(), &named) != 0) {
            const int error = errno;
            if (error != ENOENT && error != ENOTDIR) return failed(systemFailure(error, path_));
            return prepareCopy(path_, nullptr) == Copy::Ready;
        }
        // Opening decides, as for any program, whether this user may change the file. With
        // O_NONBLOCK a pipe nobody reads is refused instead of waited for; O_CREAT only
        // matters for a link to a missing file, which is then made where the link points.
        Descriptor file(::open(path_.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
        if (!file) return failed(existingFileFailure(errno, path_));
        if (fstat(file.get(), &old_) != 0) return failed(systemFailure(errno, path_));
        if (!S_ISREG(old_.st_mode)) {
            way_ = Way::Stream;
            file_ = std::move(file);
            return true;
        }
        if (take(file.get(), LOCK_EX) == Lock::Busy) {
            return failed(faultOf(FileFailureKind::BeingWritten, path_, folderOf(path_), 0));
        }
        struct stat now {};
        if (stat(path_.c_str(), &now) != 0 || now.st_dev != old_.st_dev || now.st_ino != old_.st_ino) continue;
        if (fstat(file.get(), &old_) != 0) return failed(systemFailure(errno, path_));
        file_ = std::move(file);
        hadOld_ = true;
        // Renaming a copy into place would split other names off, drop extended
        // attributes, or replace the link instead of the file it leads to.
        if (old_.st_nlink == 1 && flistxattr(file_.get(), nullptr, 0) <= 0) {
            const std::string target = S_ISLNK(named.st_mode) ? linkTarget(path_) : path_;
            if (!target.empty()) {
                const Copy copy = prepareCopy(target, &old_);
                if (copy != Copy::NotPossible) return copy == Copy::Ready;
            }
        }
        way_ = Way::InPlace;
        return true;
    }
    return failed(faultOf(FileFailureKind::BeingWritten, path_, folderOf(path_), 0));
}

// Opens the target's folder and begins the copy there, with the old file's owner and mode.
// Everything is done relative to the open folder, so that a path the system takes for the
// file is never too long for the copy beside it.
FileWrite::Work::Copy FileWrite::Work::prepareCopy(const std::string& target, const struct stat* old) {
    const std::string folder = folderOf(target);
    folder_ = Descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that may be entered but not listed still takes a copy by name.
    if (!folder_ && errno == EACCES) folder_ = Descriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    int error = folder_ ? 0 : errno;
    if (error == 0) {
        holdFolderAndClean();
        error = makeCopy();
    }
    if (error != 0) {
        folder_.reset();
        if (old && leavesWritingInPlace(error)) return Copy::NotPossible;
        failed(folderFailure(error, folder));
        return Copy::Failed;
    }
    if (old && !takeOver(copy_.get(), *old)) {
        dropCopy();
        folder_.reset();
        return Copy::NotPossible;
    }
    target_ = target;
    name_ = nameIn(target);
    way_ = Way::Copy;
    return Copy::Ready;
}

// Every copy is made with the folder held shared. Whoever gets the folder to itself knows
// that no write runs there, so every copy named there is left over from one that was killed.
void FileWrite::Work::holdFolderAndClean() {
    if (::flock(folder_.get(), LOCK_EX | LOCK_NB) == 0) removeStaleCopies();
    // A folder that offers no locks, or one held for long, is written all the same.
    take(folder_.get(), LOCK_SH);
}

void FileWrite::Work::removeStaleCopies() {
    const int listing = ::openat(folder_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        if (!isCopyName(entry->d_name)) continue;
        struct stat st {};
        if (fstatat(folder_.get(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(folder_.get(), entry->d_name, 0);
    }
    closedir(entries);
}

// 0 once the copy is open: unnamed where the system can, so that a write killed on the
// way leaves nothing behind; otherwise under a name of its own.
int FileWrite::Work::makeCopy() {
#ifdef O_TMPFILE
    if (unnamedCopiesCanBeNamed()) {
        // Made as any new file is, with the mode the user's file-creation mask leaves.
        copy_ = Descriptor(::openat(folder_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        if (copy_) return 0;
        // A refusal for want of permission or room meets a named copy just as well.
    }
#endif
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = newCopyName(random);
        copy_ =
            Descriptor(::openat(folder_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
        if (copy_) {
            copyName_ = name;
            return 0;
        }
        if (errno != EEXIST) return errno;
    }
    return EEXIST;
}

// Gives the unnamed copy a name beside the target, for the rename.
int FileWrite::Work::nameCopy() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = newCopyName(random);
        const int error = linkUnnamed(copy_.get(), folder_.get(), name);
        if (error == 0) copyName_ = name;
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

void FileWrite::Work::dropCopy() {
    copy_.reset();
    if (!copyName_.empty() && folder_) ::unlinkat(folder_.get(), copyName_.c_str(), 0);
    copyName_.clear();
}

bool FileWrite::Work::write(std::string_view bytes) {
    if (!usable()) return false;
    if (way_ == Way::Stream) return send(bytes);
    content_.append(bytes);
    return true;
}

bool FileWrite::Work::commit() {
    if (!usable()) return false;
    bool done = false;
    switch (way_) {
    case Way::Copy: done = commitCopy(); break;
    case Way::InPlace: done = commitInPlace(); break;
    case Way::Stream: {
        const int error = file_.close();
        done = error == 0 || failed(systemFailure(error, path_));
        break;
    }
    case Way::None: break;
    }
    committed_ = done;
    if (!done) dropCopy();
    // The locks go with the descriptors.
    file_.reset();
    folder_.reset();
    return done;
}

// The copy takes the target's name only once complete, so that the name is either the
// old file or the new one whatever fails. Its content is on the disk before that, so that
// not even a power cut can leave a name on a part of it; the folder itself is not flushed:
// a cut before the system writes it back leaves the old, complete file.
bool FileWrite::Work::commitCopy() {
    if (const int error = writeAll(copy_.get(), content_)) return failed(systemFailure(error, target_));
    if (fdatasync(copy_.get()) != 0) return failed(systemFailure(errno, target_));
    if (copyName_.empty()) {
        // An unnamed copy takes a new file's name at once; one that replaces a file is
        // named beside it first, as a rename needs.
        if (!hadOld_) {
            const int error = linkUnnamed(copy_.get(), folder_.get(), name_);
            if (error == 0) return true;
            if (error != EEXIST) return failed(systemFailure(error, target_));
        }
        if (const int error = nameCopy()) return failed(systemFailure(error, target_));
    }
    if (const int error = copy_.close()) return failed(systemFailure(error, target_));
    if (::renameat(folder_.get(), copyName_.c_str(), folder_.get(), name_.c_str()) != 0) {
        const int error = errno;
        // A folder that lets only a file's owner replace it.
        if (hadOld_ && (error == EACCES || error == EPERM)) {
            dropCopy();
            way_ = Way::InPlace;
            return commitInPlace();
        }
        return failed(systemFailure(error, target_));
    }
    copyName_.clear();
    return true;
}

// Overwrites the file from its start, then sets its length. Room for the whole content is
// taken first, without changing the length, so that a full disk leaves the old content as
// it was; the new bytes come before the length, so that a kill or a crash on the way leaves
// new bytes followed by old ones, never a stretch of zeros.
bool FileWrite::Work::commitInPlace() {
    const int fd = file_.get();
    const auto size = static_cast<off_t>(content_.size());
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(size) > limit.rlim_cur)
        return failed(systemFailure(EFBIG, path_));
#ifdef FALLOC_FL_KEEP_SIZE
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0) {
        const int error = errno;
        if (error == ENOSPC || error == EDQUOT || error == EFBIG) return failed(systemFailure(error, path_));
        // A file system that cannot take room ahead is written all the same.
    }
#endif
    const auto partly = [this](int error) {
        FileFailure problem = systemFailure(error, path_);
        problem.partial = touched;
        return failed(std::move(problem));
    };
    std::string_view rest = content_;
    off_t offset = 0;
    while (!rest.empty()) {
        const ssize_t n = ::pwrite(fd, rest.data(), rest.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return partly(n < 0 ? errno : ENOSPC);
        touched = true;
        rest.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    touched = true;
    if (::ftruncate(fd, size) != 0) return partly(errno);
    if (fdatasync(fd) != 0) return partly(errno);
    if (const int error = file_.close()) return partly(error);
    return true;
}

// A device or a pipe: there is nothing to put in its place, so the bytes go straight to it,
// without ever blocking: while it takes nothing, the windows are kept answering, and once it
// has taken nothing for a while the write is given up.
bool FileWrite::Work::send(std::string_view bytes) {
    HeldBrokenPipeSignal heldSignal;
    auto lastProgress = Clock::now();
    while (!bytes.empty()) {
        const ssize_t n = ::write(file_.get(), bytes.data(), bytes.size());
        if (n > 0) {
            touched = true;
            bytes.remove_prefix(static_cast<std::size_t>(n));
            lastProgress = Clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (Clock::now() - lastProgress >= kStallLimit)
                return failed(faultOf(FileFailureKind::ReaderStalled, path_, folderOf(path_), 0));
            pollfd ready{file_.get(), POLLOUT, 0};
            ::poll(&ready, 1, kWaitStepMs);
            if (waiting_) waiting_();
            continue;
        }
        return failed(systemFailure(n < 0 ? errno : ENOSPC, path_));
    }
    return true;
}

FileWrite::FileWrite(std::string path, WhileWaiting whileWaiting)
    : work_(std::make_unique<Work>(std::move(path), std::move(whileWaiting))) {}

FileWrite::~FileWrite() = default;

bool FileWrite::begin() { return work_->begin(); }
bool FileWrite::write(std::string_view bytes) { return work_->write(bytes); }
bool FileWrite::commit() { return work_->commit(); }
const FileFailure& FileWrite::fault() const { return work_->fault; }
bool FileWrite::touchedDestination() const { return work_->touched; }

std::optional<std::string> WriteWholeFile(const std::string& path, const std::string& bytes,
                                          WhileWaiting whileWaiting) {
    FileWrite write(path, std::move(whileWaiting));
    if (write.begin() && write.write(bytes) && write.commit()) return std::nullopt;
    return FileFailureText(write.fault(), Written::Results);
}

}  // namespace rocket
