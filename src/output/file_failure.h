// Why a file could not be written, in file terms: the folder is missing, the disk is full,
// another program is writing it. The results file and the PDF file report the same fault;
// output/file_and_print_messages.h puts it into words.
#pragma once

#include <string>

namespace rocket {

enum class FileFailureKind {
    None,
    FolderMissing,  // the folder to hold the file does not exist
    NotAFolder,     // the folder named is a file
    FolderLocked,   // the user may not write in the folder
    FileLocked,     // the file is there, and the user may not change it
    NoPermission,   // the user may not write there (a folder on the way may not be entered)
    ReadOnlyDisk,   // the folder is on a disk that can only be read
    ReadOnlyFile,   // the file is on a disk that can only be read
    DiskFull,       // no room left on the disk (or the user's quota)
    TooLarge,       // the file would be larger than the system allows
    IsFolder,       // the name is a folder's
    Missing,        // the file vanished, or a link leads nowhere
    NoReader,       // a pipe that no program reads
    ReaderStopped,  // the program reading a pipe closed it
    ReaderStalled,  // the program reading a pipe took nothing for a long while
    DeviceFault,    // the device reported an input/output fault
    BeingWritten,   // another program holds the file for a write of its own
    Other,          // anything else the system reported
};

struct FileFailure {
    FileFailureKind kind = FileFailureKind::None;
    std::string file;        // the file the fault concerns (or the folder, for a folder's own fault)
    std::string folder;      // the folder that holds it
    std::string systemText;  // the system's own words for the error
    // A file written where it stands, whose old content was overwritten in part.
    bool partial = false;
};

// The seconds a pipe may take nothing before its write is given up.
inline constexpr int kStalledReaderSeconds = 5;

}  // namespace rocket
