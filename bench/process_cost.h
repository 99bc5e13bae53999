// Costs of whole programs, each measured in a process of its own: the time from starting
// a probe program to the line it reports, and the number on that line.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rocket::bench {

using Environment = std::vector<std::pair<std::string, std::string>>;

struct ProbeCall {
    std::string executable;  // a file beside the benchmark program
    std::vector<std::string> arguments;
    int timeoutMs = 60000;  // a probe that has not reported by then is taken to hang
};

struct ProbeResult {
    double secondsToReport = 0;  // from before fork() to the report line's arrival
    long reported = 0;           // the number on the report line
};

// Runs the probe to its end with `environment` added to this process's; nothing when it
// could not start, gave no report line, timed out or failed.
std::optional<ProbeResult> RunProbe(const ProbeCall& call, const Environment& environment);

// The folder this program was started from, with a trailing slash.
std::string OwnFolder();

// An X server of our own (Xvfb) on a display number it picks itself; stopped on
// destruction. `environment()` points Qt's xcb platform at it.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool running() const { return pid_ > 0; }
    Environment environment() const;

private:
    int pid_ = -1;
    std::string display_;
};

double Median(std::vector<double> values);
// The median of thing[i] / floor[i], each pair measured back to back; nothing when the two
// differ in length, are empty or a floor is not above 0.
std::optional<double> MedianOfRatios(const std::vector<double>& thing, const std::vector<double>& floor);

}  // namespace rocket::bench
