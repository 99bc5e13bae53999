// What a probe tells the benchmark that started it: one line on standard output, sent the
// moment the measured thing is done, so that the time to it excludes the program's exit.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace rocket::probe {

inline void Report(const char* what, long value = 0) {
    if (const char* dump = std::getenv("ROCKET_PROBE_SMAPS")) {
        std::ifstream in("/proc/self/smaps");
        std::ofstream out(dump);
        out << in.rdbuf();
    }
    std::printf("%s %ld\n", what, value);
    std::fflush(stdout);
}

// The process's peak resident set size in kB (VmHWM), or -1 where it cannot be read.
inline long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace rocket::probe
