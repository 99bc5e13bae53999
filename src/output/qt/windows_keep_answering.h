// What a file write does while it waits on another program (a lock, a pipe's reader): the
// windows go on painting and answering the window system, with a busy pointer, while clicks
// and keys wait until the write is over, so that no command starts in the middle of it.
#pragma once

#include "output/file_writer.h"

namespace rocket {

class WindowsKeepAnswering {
public:
    WindowsKeepAnswering() = default;
    ~WindowsKeepAnswering() { writeOver(); }
    WindowsKeepAnswering(const WindowsKeepAnswering&) = delete;
    WindowsKeepAnswering& operator=(const WindowsKeepAnswering&) = delete;

    // For the write; valid while this object lives.
    WhileWaiting whileWaiting();
    // The write no longer waits: the pointer is as before.
    void writeOver();

private:
    bool busy_ = false;
};

}  // namespace rocket
