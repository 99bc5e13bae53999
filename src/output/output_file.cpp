#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace rocket {

namespace {

std::string folderOf(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::filesystem::current_path().string() : folder.string();
}

}  // namespace

FileFault FileFaultOf(int error, const std::string& path) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return {FileFaultKind::FolderMissing, folderOf(path), {}};
    case EACCES:
    case EPERM: {
        // A file that is there but may not be changed, or a folder that may not be written in.
        struct stat existing {};
        const bool fileThere = ::stat(path.c_str(), &existing) == 0;
        if (fileThere) return {FileFaultKind::FileLocked, path, {}};
        return {FileFaultKind::FolderLocked, folderOf(path), {}};
    }
    case EROFS:
        return {FileFaultKind::ReadOnlyDisk, folderOf(path), {}};
    case ENOSPC:
    case EDQUOT:
        return {FileFaultKind::DiskFull, folderOf(path), {}};
    case EISDIR:
        return {FileFaultKind::IsFolder, path, {}};
    default:
        return {FileFaultKind::Other, path, std::strerror(error)};
    }
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::failed(int error) {
    if (fault_.kind == FileFaultKind::None) fault_ = FileFaultOf(error, path_);
    return false;
}

bool OutputFile::open() {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    opened_ = fd_ >= 0;
    return opened_ || failed(errno);
}

bool OutputFile::write(std::string_view bytes) {
    if (fd_ < 0 || fault_.kind != FileFaultKind::None) return false;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // A write that takes nothing means no room is left.
        if (written <= 0) return failed(written < 0 ? errno : ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool OutputFile::close() {
    if (fd_ < 0) return false;
    const int fd = fd_;
    fd_ = -1;
    // Some file systems tell of a full disk only when the file is closed.
    if (::close(fd) != 0 && errno != EINTR) return failed(errno);
    return fault_.kind == FileFaultKind::None;
}

void OutputFile::discard() {
    // A file this never opened is someone else's, whatever its state.
    if (!opened_) return;
    struct stat opened {};
    const bool regular = fd_ >= 0 ? ::fstat(fd_, &opened) == 0 && S_ISREG(opened.st_mode)
                                  : ::stat(path_.c_str(), &opened) == 0 && S_ISREG(opened.st_mode);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (regular) ::unlink(path_.c_str());
}

}  // namespace rocket
