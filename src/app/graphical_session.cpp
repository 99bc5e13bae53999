/*
 * Looks for a named platform or display before Qt starts, then takes over Qt's messages while it
 * starts. main() calls MissingGraphicalSession first and builds a GraphicalSessionGuard around the
 * QApplication only if that returns nothing. Until the guard goes, HoldOrFail collects messages in
 * the list behind Held(), or ends the process on a fatal one.
 */
#include "app/graphical_session.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QMessageLogContext>
#include <QString>

namespace rocket {

namespace {

const char kNeedsSession[] = "Rocket Altitude needs a graphical session (X11 or Wayland)";

// A variable set to an empty string counts as unset.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

std::string DisplayNames() {
    std::string names;
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!IsSet(name)) continue;
        names += names.empty() ? "" : ", ";
        names += std::string(name) + "=" + std::getenv(name);
    }
    return names;
}

// Owns copies of the texts, because QMessageLogContext holds bare pointers that need not outlive
// the handler call.
struct HeldMessage {
    QtMsgType type;
    std::string category, file, function, text;
    int line;
};

std::vector<HeldMessage>& Held() {
    static std::vector<HeldMessage> held;
    return held;
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const std::string names = DisplayNames();
        std::fprintf(stderr, "%s, and the one named here cannot be opened%s%s%s.\n", kNeedsSession,
                     names.empty() ? "" : " (", names.c_str(), names.empty() ? "" : ")");
        std::fflush(stderr);
        // Returning from a fatal message would let Qt abort. _Exit runs no destructors and need
        // not flush streams, hence the fflush before it.
        std::_Exit(1);
    }
    // The context's pointers may be null, which std::string must not be built from.
    Held().push_back({type, context.category ? context.category : "", context.file ? context.file : "",
                      context.function ? context.function : "", text.toStdString(), context.line});
}

}  // namespace

std::optional<std::string> MissingGraphicalSession(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return std::nullopt;
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY")) return std::nullopt;
    return std::string(kNeedsSession) + ", and none was found: neither DISPLAY nor WAYLAND_DISPLAY is set.";
}

GraphicalSessionGuard::GraphicalSessionGuard() : previous_(qInstallMessageHandler(HoldOrFail)) {}

GraphicalSessionGuard::~GraphicalSessionGuard() {
    // Restored before the replay: with HoldOrFail still installed, qt_message_output would append
    // to the list being walked.
    qInstallMessageHandler(previous_);
    for (const HeldMessage& held : Held()) {
        const QMessageLogContext context(held.file.c_str(), held.line, held.function.c_str(), held.category.c_str());
        qt_message_output(held.type, context, QString::fromStdString(held.text));
    }
    Held().clear();
}

}  // namespace rocket
