// How long a Qt test waits for a window to become active before it fails: generous, since a
// sanitizer build on a loaded machine can take seconds where a normal build takes
// milliseconds; the wait ends as soon as the window is active.
#pragma once

namespace rocket::test {

inline constexpr int kPatienceMs = 30000;

}  // namespace rocket::test
