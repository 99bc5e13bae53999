// What both readers do around the motors they read: look at the cancel flag, and refuse a
// file as a whole when none of its motors can be used.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "motor_files/motor_file.h"

namespace rocket {

// How many lines (or tags) a reader takes between two looks at the cancel flag.
inline constexpr std::size_t kReadsBetweenCancelChecks = 4096;

// How many motors a file may list: the largest compilations hold a few thousand. The
// readers stop at the next one, so that a file of millions of tiny motors is no burden.
inline constexpr std::size_t kMostMotors = 10000;

bool IsCancelled(const CancelFlag* cancel);

// The entry that stands for the motor at `line` and those after it, beyond kMostMotors.
MotorEntry TooManyMotors(int line, std::string element);

// A reading with only `fault`, for the file as a whole.
MotorFileReading RefusedReading(MotorFileFailureKind fault);

// The motors read, with the file refused (the first entry's problem, or NoMotor) when none
// of them can be used.
MotorFileReading FinishedReading(std::vector<MotorEntry> entries);

}  // namespace rocket
