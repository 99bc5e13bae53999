/*
 * Runs probe programs as child processes and times them from just before the fork to the first
 * full line on their standard output. RunProbe starts a child through Spawn, reads its pipe with
 * Drain and turns the line into a result. VirtualDisplay uses the same two helpers to start an
 * Xvfb server, and its environment() yields variables in the type RunProbe accepts. Median and
 * MedianOfRatios then condense repeated measurements.
 */
#include "process_cost.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace rocket::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Starts `argv[0]` with its standard output into a new pipe; returns the child's id and
// the pipe's reading end, or -1 for both.
std::pair<pid_t, int> Spawn(const std::vector<std::string>& argv, const Environment& environment,
                            int extraFdToKeep = -1, bool quiet = false) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return {-1, -1};
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) dup2(null, STDERR_FILENO);
        }
        // Both pipe ends were made close-on-exec, so this flag has to be cleared for the
        // descriptor to survive execv; done in the child, it leaves the parent's copy as it was.
        if (extraFdToKeep >= 0) fcntl(extraFdToKeep, F_SETFD, 0);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent, and the non-zero status makes RunProbe return nothing.
        _exit(127);
    }
    // While the parent held this end open, Drain would never see end of file after the child
    // exits.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return {-1, -1};
    }
    return {pid, out[0]};
}

// Reads what is left until end of file, the deadline or an error.
void Drain(int fd, Clock::time_point deadline, std::string& text) {
    char buffer[4096];
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const int wait =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        // At least 1 ms, because a negative timeout makes poll wait for ever if the deadline
        // passes just after the loop's test.
        if (poll(&p, 1, std::max(wait, 1)) <= 0) return;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return;
        text.append(buffer, static_cast<std::size_t>(n));
        // A complete line ends the reading too, so RunProbe can take the time while the child is
        // still running.
        if (text.find('\n') != std::string::npos) return;
    }
}

}  // namespace

std::optional<ProbeResult> RunProbe(const ProbeCall& call, const Environment& environment) {
    std::vector<std::string> argv{OwnFolder() + call.executable};
    argv.insert(argv.end(), call.arguments.begin(), call.arguments.end());

    const Clock::time_point start = Clock::now();
    // A probe that reports a time since its start reads that start from here.
    Environment withStart = environment;
    withStart.emplace_back(
        "ROCKET_PROBE_STARTED_NS",
        std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(start.time_since_epoch()).count()));
    const auto [pid, fd] = Spawn(argv, withStart);
    if (pid < 0) return std::nullopt;
    const Clock::time_point deadline = start + std::chrono::milliseconds(call.timeoutMs);

    std::string text;
    Drain(fd, deadline, text);
    const Clock::time_point reported = Clock::now();
    const bool gotLine = text.find('\n') != std::string::npos;
    if (gotLine) {
        // Let it finish on its own (reading on, so it never blocks on a full pipe).
        std::string rest;
        while (Clock::now() < deadline) {
            rest.clear();
            Drain(fd, deadline, rest);
            if (rest.empty()) break;
        }
    }
    close(fd);
    // A child killed here fails the WIFEXITED test below, so a run that reaches the deadline gives
    // no result even if its line arrived.
    if (!gotLine || Clock::now() >= deadline) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!gotLine || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;

    ProbeResult result;
    result.secondsToReport = std::chrono::duration<double>(reported - start).count();
    // "dialog_us 5321" gives 5321; strtol stops at the newline.
    const std::size_t space = text.find(' ');
    if (space != std::string::npos) result.reported = std::strtol(text.c_str() + space + 1, nullptr, 10);
    return result;
}

std::string OwnFolder() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "./";
    std::string self(path, static_cast<std::size_t>(n));
    // "/opt/bench/run" becomes "/opt/bench/"; the slash stays because RunProbe appends the
    // executable's name directly.
    return self.substr(0, self.rfind('/') + 1);
}

VirtualDisplay::VirtualDisplay() {
    // Xvfb writes its display number to this pipe once it accepts clients.
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return;
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
        const std::string xvfb = std::string(folder) + "Xvfb";
        if (access(xvfb.c_str(), X_OK) != 0) continue;
        const auto [pid, out] = Spawn({xvfb, "-displayfd", std::to_string(ready[1]), "-screen", "0", "1280x1024x24",
                                       "-dpi", "96", "-nolisten", "tcp"},
                                      {}, ready[1], true);
        if (pid < 0) break;
        close(out);
        close(ready[1]);
        // Marks the end as closed, so the cleanup below doesn't close it twice.
        ready[1] = -1;
        std::string number;
        Drain(ready[0], Clock::now() + std::chrono::seconds(20), number);
        while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
        if (number.empty()) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        } else {
            // Ownership passes to the destructor only once a number has arrived: "99" gives ":99".
            pid_ = pid;
            display_ = ":" + number;
        }
        break;
    }
    if (ready[1] >= 0) close(ready[1]);
    close(ready[0]);
}

VirtualDisplay::~VirtualDisplay() {
    // kill with 0 or -1 would signal a whole group of processes instead of one server.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

Environment VirtualDisplay::environment() const { return {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display_}}; }

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    // For 4, 1, 3, 2 the sorted middle pair is 2 and 3, giving 2.5.
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// Pairs runs by index: 30, 40, 90 over 20, 10, 30 gives 1.5, 4, 3 and so 3, whereas dividing the
// medians would give 2.
std::optional<double> MedianOfRatios(const std::vector<double>& thing, const std::vector<double>& floor) {
    if (thing.empty() || thing.size() != floor.size()) return std::nullopt;
    std::vector<double> ratios;
    for (std::size_t i = 0; i < thing.size(); ++i) {
        if (floor[i] <= 0.0) return std::nullopt;
        ratios.push_back(thing[i] / floor[i]);
    }
    return Median(ratios);
}

}  // namespace rocket::bench
