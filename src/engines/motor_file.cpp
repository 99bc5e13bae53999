/*
 * Turns a motor file into a reading: the file is loaded whole, then its extension alone decides
 * which parser gets the text. Failures to open or read come back as a problem in the reading, like
 * faults in the text.
 */
#include "engines/motor_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <system_error>

namespace rocket {
namespace {

// Ignores ASCII case, so "a.RSE" matches; any other ending means the RASP format.
bool endsWithRse(const std::string& path) {
    if (path.size() < 4) return false;
    std::string end = path.substr(path.size() - 4);
    for (char& c : end)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return end == ".rse";
}

MotorFileReading unreadable(std::string reason) {
    MotorFileReading reading;
    reading.problem = MotorFileProblem{};
    reading.problem->fault = MotorFileFault::Unreadable;
    reading.problem->item = std::move(reason);
    return reading;
}

}  // namespace

MotorFileReading ReadMotorText(std::string_view text, bool rockSim, const CancelFlag* cancel) {
    return rockSim ? ReadRseText(text, cancel) : ReadEngText(text, cancel);
}

MotorFileReading ReadMotorFile(const std::string& path, const CancelFlag* cancel) {
    std::error_code ignored;
    // A failed query gives false here instead of throwing, and the open below then reports the
    // trouble.
    if (std::filesystem::is_directory(path, ignored)) return unreadable("it is a folder, not a file");
    // Cleared so that an earlier call's error is not reported as the reason.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) return unreadable(errno ? std::strerror(errno) : "it cannot be opened");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return unreadable("reading it failed");
    return ReadMotorText(text, endsWithRse(path), cancel);
}

}  // namespace rocket
