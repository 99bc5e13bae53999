/*
 * Builds the results that readers hand back: a single refusal, an entry marking the motor limit,
 * or the finished list, which gets a file-level problem only when no entry is usable.
 */
#include "motor_files/motor_reading.h"

#include <utility>

namespace rocket {

// Relaxed order is enough because the flag guards no other data; a null pointer means the reading
// cannot be cancelled.
bool IsCancelled(const CancelFlag* cancel) { return cancel && cancel->load(std::memory_order_relaxed); }

MotorEntry TooManyMotors(int line, std::string element) {
    MotorEntry entry;
    entry.line = line;
    entry.problem = MotorFileFailure{};
    entry.problem->fault = MotorFileFailureKind::TooLarge;
    entry.problem->line = line;
    entry.problem->element = std::move(element);
    entry.problem->item = std::to_string(kMostMotors);
    return entry;
}

MotorFileReading RefusedReading(MotorFileFailureKind fault) {
    MotorFileReading reading;
    reading.problem = MotorFileFailure{};
    reading.problem->fault = fault;
    return reading;
}

MotorFileReading FinishedReading(std::vector<MotorEntry> entries) {
    MotorFileReading reading;
    reading.entries = std::move(entries);
    if (reading.usableCount() == 0)
        reading.problem = reading.entries.empty() ? RefusedReading(MotorFileFailureKind::NoMotor).problem
                                                  : reading.entries.front().problem;
    return reading;
}

}  // namespace rocket
