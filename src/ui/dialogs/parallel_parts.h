// Work shared out over the processor's cores on threads kept for the program's run, so that
// a task of a millisecond or two does not pay for starting threads each time.
#pragma once

#include <cstddef>
#include <functional>

namespace rocket {

// Runs `part(0)` to `part(parts - 1)`, on the calling thread and on up to parts - 1 kept
// threads at once, and returns once every part is done; the first exception a part throws
// is thrown again then. One such run at a time: a second caller waits for the first.
void RunInParallel(std::size_t parts, const std::function<void(std::size_t part)>& part);

}  // namespace rocket
