// What a file write does while it waits on another program (a lock, a pipe's reader): the
// windows go on painting and answering the window system, with a busy pointer, while clicks
// and keys wait until the write is over, so that no command starts in the middle of it.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

#include "output/file_failure.h"
#include "output/file_writer.h"

namespace rocket {

class ResponsiveWait {
public:
    ResponsiveWait() = default;
    ~ResponsiveWait() { writeOver(); }
    ResponsiveWait(const ResponsiveWait&) = delete;
    ResponsiveWait& operator=(const ResponsiveWait&) = delete;

    // For the write; valid while this object lives.
    WhileWaiting whileWaiting();
    // The write no longer waits: the pointer is as before.
    void writeOver();

private:
    bool busy_ = false;
};

// Why a whole file was not written, and whether any of it reached the file (or the program
// reading it) all the same.
struct FileWriteFailure {
    FileFailure fault;
    bool touchedDestination = false;
};

// Writes `bytes` as the whole file at `path` through the one file writer, the windows
// answering while it waits; nothing when the file was written.
std::optional<FileWriteFailure> WriteFileResponsively(const QString& path, std::string_view bytes);

// The bytes of `bytes`, for the writers that take a view.
inline std::string_view BytesOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace rocket
