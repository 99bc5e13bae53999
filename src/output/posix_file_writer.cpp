// The file writer on POSIX systems.
#include "output/file_writer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace rocket {
namespace {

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

// An open file, closed when it goes out of scope unless closed before.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // 0, or the error number of a write the system reports only at closing.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 || errno == EINTR ? 0 : errno;
    }

private:
    int fd_ = -1;
};

// What the system's error number means for someone saving a file.
std::string errnoWords(int error, const std::string& path) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EFBIG: return "the file would be larger than this system allows";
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

// Why an existing file could not be opened for writing.
std::string existingFileWords(int error, const std::string& path) {
    if (error == EACCES || error == EPERM) return "you do not have permission to change the file " + path;
    return errnoWords(error, path);
}

// Why no file could be made in a folder.
std::string folderWords(int error, const std::string& folder) {
    switch (error) {
    case ENOENT: return "the folder " + folder + " does not exist";
    case ENOTDIR: return folder + " is a file, not a folder";
    case EACCES:
    case EPERM: return "you do not have permission to write in the folder " + folder;
    case EROFS: return "the folder " + folder + " is on a disk that can only be read";
    default: return errnoWords(error, folder);
    }
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// 0 once every byte is written from the file's current offset, or the error number.
int writeAll(int fd, const std::string& bytes) {
    HeldBrokenPipeSignal heldSignal;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return ENOSPC;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

// A new, empty file in `folder` under a name nobody else uses, removed again unless kept.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& folder) {
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            char name[40];
            std::snprintf(name, sizeof name, "/.rocket-results-%08x.tmp", static_cast<unsigned>(random()));
            path_ = folder + name;
            // Made as any new file is, with the mode the user's file-creation mask leaves.
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        error_ = fd_ < 0 ? errno : 0;
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (error_ == 0 && !kept_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    int error() const { return error_; }  // why it could not be made
    const std::string& path() const { return path_; }
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 || errno == EINTR ? 0 : errno;
    }
    void keep() { kept_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    bool kept_ = false;
};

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

// Access lists and other extended attributes would not come over to a new copy.
bool hasExtendedAttributes(int fd) { return flistxattr(fd, nullptr, 0) > 0; }

struct Replacement {
    bool possible = true;                // false: nothing was changed, write in place instead
    std::optional<std::string> problem;  // why it failed, where possible
};

// Writes a complete copy beside `target` and renames it over `target`, which then is either
// the old file or the new one whatever fails. `old` is the file there now, if any. The copy's
// content is on the disk before the rename, so that not even a power cut can leave a name
// on a part of it; the folder itself is not flushed: a cut before the system writes it back
// leaves the old, complete file, which is all the promise needs.
Replacement replaceWithCompleteCopy(const std::string& target, const struct stat* old, const std::string& bytes) {
    const std::string folder = folderOf(target);
    TemporaryFile copy(folder);
    if (copy.fd() < 0) {
        const int error = copy.error();
        if (old && (error == EACCES || error == EPERM || error == EROFS)) return {false, {}};
        return {true, folderWords(error, folder)};
    }
    if (old && !takeOver(copy.fd(), *old)) return {false, {}};
    if (const int error = writeAll(copy.fd(), bytes)) return {true, errnoWords(error, target)};
    if (fdatasync(copy.fd()) != 0) return {true, errnoWords(errno, target)};
    if (const int error = copy.close()) return {true, errnoWords(error, target)};
    if (::rename(copy.path().c_str(), target.c_str()) != 0) {
        const int error = errno;
        // A folder that lets only a file's owner replace it.
        if (old && (error == EACCES || error == EPERM)) return {false, {}};
        return {true, errnoWords(error, target)};
    }
    copy.keep();
    return {};
}

// Overwrites the open file from its start and cuts it to the new length. Room for the whole
// content is taken first, so that a full disk leaves the old content as it was.
std::optional<std::string> writeInPlace(OpenFile& file, const struct stat& old, const std::string& path,
                                        const std::string& bytes) {
    const auto size = static_cast<off_t>(bytes.size());
    if (size > 0) {
        const int error = posix_fallocate(file.fd(), 0, size);
        if (error == ENOSPC || error == EDQUOT || error == EFBIG) {
            [[maybe_unused]] const int cut = ftruncate(file.fd(), old.st_size);
            return errnoWords(error, path);
        }
    }
    const std::string partly = "; the file now holds only part of the results";
    if (const int error = writeAll(file.fd(), bytes)) return errnoWords(error, path) + partly;
    if (ftruncate(file.fd(), size) != 0) return errnoWords(errno, path) + partly;
    if (fdatasync(file.fd()) != 0) return errnoWords(errno, path) + partly;
    if (const int error = file.close()) return errnoWords(error, path) + partly;
    return std::nullopt;
}

// A device or a pipe: there is nothing to put in its place, so the bytes go straight to it.
std::optional<std::string> writeDirectly(OpenFile& file, const std::string& path, const std::string& bytes) {
    const int flags = fcntl(file.fd(), F_GETFL);
    if (flags >= 0) fcntl(file.fd(), F_SETFL, flags & ~O_NONBLOCK);
    if (const int error = writeAll(file.fd(), bytes)) return errnoWords(error, path);
    if (const int error = file.close()) return errnoWords(error, path);
    return std::nullopt;
}

// The file a symbolic link leads to, so that the link itself stays; empty where unknown.
std::string linkTarget(const std::string& path) {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string target = resolved;
    std::free(resolved);
    return target;
}

}  // namespace

std::optional<std::string> WriteWholeFile(const std::string& path, const std::string& bytes) {
    struct stat named {};
    if (lstat(path.c_str(), &named) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return replaceWithCompleteCopy(path, nullptr, bytes).problem;
        return errnoWords(errno, path);
    }
    // Opening decides, as for any program, whether this user may change the file. Without
    // O_NONBLOCK, opening a pipe nobody reads would wait for ever; O_CREAT only matters for a
    // link to a missing file, which is then made where the link points.
    OpenFile file(::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file.isOpen()) return existingFileWords(errno, path);
    struct stat old {};
    if (fstat(file.fd(), &old) != 0) return errnoWords(errno, path);
    if (!S_ISREG(old.st_mode)) return writeDirectly(file, path, bytes);

    // Renaming a copy into place would split other names off, drop extended attributes, or
    // replace the link instead of the file it leads to.
    if (old.st_nlink == 1 && !hasExtendedAttributes(file.fd())) {
        const std::string target = S_ISLNK(named.st_mode) ? linkTarget(path) : path;
        if (!target.empty()) {
            Replacement replaced = replaceWithCompleteCopy(target, &old, bytes);
            if (replaced.possible) return replaced.problem;
        }
    }
    return writeInPlace(file, old, path, bytes);
}

}  // namespace rocket
