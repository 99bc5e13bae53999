// How much of the test process is in memory now, for the tests that watch it grow or shrink.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace rocket::test {

// The process's resident memory now, in kB (VmRSS), or -1 where it cannot be read.
inline long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

}  // namespace rocket::test
