// The program's windows need a graphical session (X11 or Wayland). Where there is none, or
// its display cannot be opened, the program says so in one line and ends with status 1,
// instead of Qt's several lines and an abort with a core dump. A platform chosen explicitly
// (QT_QPA_PLATFORM=offscreen, say) is left to Qt.
#pragma once

#include <QtGlobal>

#include <optional>
#include <string>

namespace rocket {

// The line to print when nothing names a platform or a display, and none otherwise.
std::optional<std::string> MissingGraphicalSession(int argc, char* argv[]);

// While one exists (around the QApplication's construction), a platform that cannot be
// started ends the program with that line and status 1. Qt's own messages from that time are
// held back, and passed on as they came once the guard ends without a failure.
class GraphicalSessionGuard {
public:
    GraphicalSessionGuard();
    ~GraphicalSessionGuard();
    GraphicalSessionGuard(const GraphicalSessionGuard&) = delete;
    GraphicalSessionGuard& operator=(const GraphicalSessionGuard&) = delete;

private:
    QtMessageHandler previous_ = nullptr;
};

}  // namespace rocket
