// Writing the whole content of a file the user named, so that what the file was stays as it
// was: its owner, group and mode, its other names (hard links) and its place, a link to it
// still a link. Where a complete copy can be put in its place without losing any of that, the
// file is replaced only once the copy is complete; otherwise it is written where it stands.
// A device or a pipe is written directly.
#pragma once

#include <optional>
#include <string>

namespace rocket {

// Writes `bytes` as the whole content of the file at `path` (an absolute or relative path in
// UTF-8). Returns the reason in plain words, naming the file or folder, when it could not.
std::optional<std::string> WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace rocket
