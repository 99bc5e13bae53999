// A rocket motor as a thrust-curve file describes it, and what reading such a file gives.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/motor_file_problem.h"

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
};

// Either the motors of a file, in file order, or what is wrong with it.
struct MotorFileReading {
    std::vector<Motor> motors;
    std::optional<MotorFileProblem> problem;
};

}  // namespace rocket
