// Reading motor files: RASP thrust curves (.eng) and RockSim engine files (.rse, XML).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "motor_files/motor.h"

namespace rocket {

// The largest file read as a motor file: real ones hold a few kilobytes, the largest
// compilations a few megabytes.
inline constexpr std::uint64_t kLargestMotorFile = 64ull * 1024 * 1024;

// Set from another thread to stop a reading; the readers look at it every few thousand
// lines and between blocks of the file, and then give the Cancelled fault.
using CancelFlag = std::atomic<bool>;

// A RASP file: ';' starts a comment, blank lines are skipped, lines end in LF, CR LF or CR;
// a header line "name diameter length delays propellant-kg total-kg maker" starts each
// motor, followed by its "time thrust" points in increasing time. Each motor is read on its
// own: a wrong one is an entry with its problem, and the next header starts afresh.
MotorFileReading ReadEngText(std::string_view text, const CancelFlag* cancel = nullptr);

// A RockSim file: each <engine> with its code, mfg, propWt and initWt (grams) attributes and
// its <data>/<eng-data t="" f=""/> points; without points, its Itot and burn-time attributes.
MotorFileReading ReadRseText(std::string_view text, const CancelFlag* cancel = nullptr);

// The text of a motor file as the readers take it: a UTF-8 byte-order mark dropped; nothing
// (and the NotText fault) for a UTF-16 or UTF-32 file.
MotorFileReading ReadMotorText(std::string_view text, bool rockSim, const CancelFlag* cancel = nullptr);

// The file at `path`, read as RockSim when its name ends in ".rse" (any case), else as RASP.
// Only a regular file is read (a link to one is followed); a folder, FIFO, device or socket
// is refused without being opened in a way that can block, and so is a file larger than
// kLargestMotorFile. At most that many bytes are ever read, whatever the file does meanwhile.
MotorFileReading ReadMotorFile(const std::string& path, const CancelFlag* cancel = nullptr);

}  // namespace rocket
