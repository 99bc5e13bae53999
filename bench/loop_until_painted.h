// One command run the way the program's event loop runs a click, timed until both chart
// views have painted.
//
// QApplication::exec() is a QEventLoop running on the main thread; a click reaches its
// handler from inside that loop's event delivery. So the command here is started from a
// queued call inside a QEventLoop of its own, the same loop class at the same loop level
// as exec() (the benchmark itself runs outside any loop). The deleteLater() calls the
// command causes are then posted at the level a click would post them, and the loop's next
// pass deletes them, in the same pass as the layout requests, before the paint, just as in
// the running program. Calling processEvents() outside a loop instead never deletes them
// (loop level 0), and sending the deferred deletions by hand afterwards would delete them
// after the paint rather than before it.
#pragma once

#include <functional>
#include <optional>

class QWidget;

namespace rocket::bench {

struct LoopTimes {
    double commandSeconds = 0;  // the command itself
    double totalSeconds = 0;    // the command, then the loop until both views painted
};

// Runs `command` from a new event loop and that loop until `first` and `second` have both
// received a paint event after the command and handled it. Nothing when they have not
// within ten seconds.
std::optional<LoopTimes> RunUntilPainted(const std::function<void()>& command, QWidget& first, QWidget& second);

// Runs a new event loop until `first` and `second`, just shown, have both painted; false
// when they have not within ten seconds.
bool WaitUntilPainted(QWidget& first, QWidget& second);

}  // namespace rocket::bench
