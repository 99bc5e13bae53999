// Writing the whole content of a file the user named, so that what the file was stays as it
// was: its owner, group and mode, its other names (hard links) and its place, a link to it
// still a link. Where a complete copy can be put in its place without losing any of that, the
// file is replaced only once the copy is complete; otherwise it is written where it stands,
// the new bytes first and the length last. A device or a pipe is written directly, without
// ever waiting on it for good.
//
// A file being replaced is locked (flock) for the whole write, and a second writer waits a
// short while for it, then gives up without writing. While a copy is being made, its folder
// is held shared; whoever gets the folder to itself knows that no write runs there, and
// removes the copies a killed write left behind.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "output/file_failure.h"

namespace rocket {

// Called about twenty times a second while a write waits on another program (a lock, a
// pipe's reader), so that the windows keep answering meanwhile.
using WhileWaiting = std::function<void()>;

// One write of a file's whole content, in three steps: begin() takes the file, write()
// adds to the content (sent at once to a device or a pipe), commit() makes it the file's.
// A write that is not committed leaves a file as it was and removes a copy that was begun.
// Each step returns false once a fault is met, and fault() says which.
class FileWrite {
public:
    // `path` is absolute or relative, in the system's encoding.
    explicit FileWrite(std::string path, WhileWaiting whileWaiting = {});
    ~FileWrite();
    FileWrite(const FileWrite&) = delete;
    FileWrite& operator=(const FileWrite&) = delete;

    bool begin();
    bool write(std::string_view bytes);
    bool commit();

    const FileFailure& fault() const;
    // Whether any of the new content reached the file or the program reading it.
    bool touchedDestination() const;

private:
    class Work;
    std::unique_ptr<Work> work_;
};

// Writes `bytes` as the whole content of the file at `path`. Returns the reason in plain
// words, naming the file or folder, when it could not.
std::optional<std::string> WriteWholeFile(const std::string& path, const std::string& bytes,
                                          WhileWaiting whileWaiting = {});

}  // namespace rocket
