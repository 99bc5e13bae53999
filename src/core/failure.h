// What a failed command hands to the words that tell it: the command, the fault and the
// step it met, and the inputs that name the cause. The checked steps throw ArithmeticError
// (kind and step); the command adds what it was working with.
#pragma once

#include <optional>
#include <string>

#include "core/arithmetic.h"
#include "core/flight_model.h"

namespace rocket {

enum class FailedCommand {
    Calculate,      // the main window's Calculate
    Chart,          // the design sweep of the main window's Chart
    ChartAxes,      // scaling the chart axes after the sweep
    LiftoffWeight,  // adding up the rocket and engine weights as they are typed
    AverageThrust,  // the average thrust calculator
    CalcCda,        // the CDA calculator
    Engine,         // an engine's figures worked out from its motor file
};

// Chart: the design cell the sweep stopped in, and the rocket weight it was flying.
struct SweepCell {
    FlightInputs inputs;
    double rocketWeight = 0.0;
};

struct Failure {
    FailedCommand command = FailedCommand::Calculate;
    FailureKind kind = FailureKind::InvalidOperation;
    Step step = Step::DragFactor;
    FlightData data;                // the main window's figures as the command left them
    std::optional<SweepCell> cell;  // Chart, once the sweep reached its grid
    std::string motor;              // Engine: the engine's label
    std::string file;               // Engine: the motor file it comes from
};

inline Failure FailureOf(FailedCommand command, const ArithmeticError& error, const FlightData& data = {},
                         std::optional<SweepCell> cell = std::nullopt) {
    return {command, error.kind(), error.step(), data, cell, {}, {}};
}

}  // namespace rocket
