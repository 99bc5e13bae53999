// What a file write does while it waits on another program: the windows go on painting and
// answering the window system, while clicks and keys wait until the write is over, so that
// no command starts in the middle of it.
#pragma once

#include "output/file_writer.h"

namespace rocket {

WhileWaiting WindowsKeepAnswering();

}  // namespace rocket
