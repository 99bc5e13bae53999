// A rocket motor as a thrust-curve file describes it, and what reading such a file gives.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/motor_file_failure.h"

namespace rocket {

struct ThrustPoint {
    double time = 0.0;    // s after ignition
    double thrust = 0.0;  // N
};

struct Motor {
    std::string designation;  // "F32"
    std::string delays;       // "4-6-8", as the file writes them
    std::string maker;
    // RASP files give the weights in kilograms, RockSim files in grams.
    bool weightsInGrams = false;
    double propellantWeight = 0.0;
    double totalWeight = 0.0;
    std::vector<ThrustPoint> curve;  // in time order
    // A RockSim engine without data points states its totals instead.
    std::optional<double> statedImpulse;   // N s
    std::optional<double> statedBurnTime;  // s
    // The last point's thrust as the file writes it ("0.23"), where the curve ends above 0:
    // the curve then ends at that point. Empty for a curve that ends at a thrust of 0.
    std::string openEndThrust;
};

// One motor of a file, as far as it was read: a motor that can be used, or one that cannot,
// with what is wrong and where (its designation and maker kept where the file gave them).
struct MotorEntry {
    Motor motor;
    std::optional<MotorFileFailure> problem;
    int line = 0;  // 1-based: the line where the motor begins (its header, its <engine> tag)

    bool usable() const { return !problem.has_value(); }
};

// The motors of a file in file order, each read on its own, or what makes the whole file
// unusable. A file is refused as a whole (`problem` set) when it cannot be read, is not a
// text file, or holds no usable motor at all; `problem` is then the first entry's problem
// where the file held a motor, and `entries` still lists what was read.
struct MotorFileReading {
    std::vector<MotorEntry> entries;
    std::optional<MotorFileFailure> problem;

    std::size_t usableCount() const {
        std::size_t count = 0;
        for (const MotorEntry& entry : entries) count += entry.usable() ? 1 : 0;
        return count;
    }
};

}  // namespace rocket
