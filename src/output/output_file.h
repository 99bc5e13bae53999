// A file written in place, which says in file terms why it could not be: the folder is
// missing, the disk is full, the user may not write there.
#pragma once

#include <string>
#include <string_view>

namespace rocket {

enum class FileFaultKind {
    None,
    FolderMissing,  // the folder to hold the file does not exist
    FolderLocked,   // the user may not write in the folder
    FileLocked,     // the file is there, and the user may not change it
    ReadOnlyDisk,   // the folder is on a disk that can only be read
    DiskFull,       // no room left on the disk (or the user's quota)
    IsFolder,       // the name is a folder's
    Other,          // anything else the system reported
};

struct FileFault {
    FileFaultKind kind = FileFaultKind::None;
    std::string place;       // the file or folder the fault concerns
    std::string systemText;  // the system's own words, for Other
};

// What the system's error number `error`, met while writing `path`, means.
FileFault FileFaultOf(int error, const std::string& path);

class OutputFile {
public:
    explicit OutputFile(std::string path) : path_(std::move(path)) {}
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the file, or empties the one there; false with fault() set when it cannot.
    bool open();
    bool write(std::string_view bytes);
    // True when everything written reached the file.
    bool close();
    // Closes and removes the file this opened, left incomplete; a device such as /dev/full
    // stays.
    void discard();

    const std::string& path() const { return path_; }
    const FileFault& fault() const { return fault_; }

private:
    bool failed(int error);

    std::string path_;
    int fd_ = -1;
    bool opened_ = false;
    FileFault fault_;
};

}  // namespace rocket
