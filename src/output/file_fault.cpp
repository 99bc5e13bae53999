/*
 * Turns a fault record into an English clause by switching on its kind, filling in the file or
 * folder name that kind concerns, and adding a note when old content was partly overwritten.
 */
#include "output/file_fault.h"

namespace rocket {

std::string FileFaultText(const FileFault& fault) {
    const std::string& file = fault.file;
    const std::string& folder = fault.folder;
    std::string text;
    switch (fault.kind) {
    // Returns before the partial check below, so a record without a fault gives an empty string
    // even if its partial flag is set.
    case FileFaultKind::None: return {};
    case FileFaultKind::FolderMissing: text = "the folder " + folder + " does not exist"; break;
    case FileFaultKind::NotAFolder: text = folder + " is a file, not a folder"; break;
    case FileFaultKind::FolderLocked: text = "you do not have permission to write in the folder " + folder; break;
    case FileFaultKind::FileLocked: text = "you do not have permission to change the file " + file; break;
    case FileFaultKind::NoPermission: text = "you do not have permission to write to " + file; break;
    case FileFaultKind::ReadOnlyDisk: text = "the folder " + folder + " is on a disk that can only be read"; break;
    case FileFaultKind::ReadOnlyFile: text = file + " is on a disk that can only be read"; break;
    case FileFaultKind::DiskFull: text = "the disk is full"; break;
    case FileFaultKind::TooLarge: text = "the file would be larger than this system allows"; break;
    case FileFaultKind::IsFolder: text = file + " is a folder, not a file"; break;
    case FileFaultKind::Missing: text = file + " does not exist"; break;
    case FileFaultKind::NoReader: text = "no program is reading from " + file; break;
    case FileFaultKind::ReaderStopped: text = "the program reading from " + file + " stopped reading"; break;
    // The limit comes from the shared constant, so at 5 the clause ends "it took nothing for 5
    // seconds".
    case FileFaultKind::ReaderStalled:
        text = "the program reading from " + file + " has stopped reading: it took nothing for " +
               std::to_string(kStalledReaderSeconds) + " seconds";
        break;
    case FileFaultKind::DeviceFault: text = "the device behind " + file + " reported a fault"; break;
    // Says "that file" without a name, so the surrounding message has to name it.
    case FileFaultKind::BeingWritten:
        text = "another program is writing that file; try again once it has finished";
        break;
    case FileFaultKind::Other: text = "the system reported: " + fault.systemText; break;
    }
    // Joins on with a semicolon, so every kind needs a case that sets text: DiskFull gives "the
    // disk is full; the file now holds only part of the results".
    if (fault.partial) text += "; the file now holds only part of the results";
    return text;
}

}  // namespace rocket
