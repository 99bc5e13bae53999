// A motor's figures as the main window's engine fields take them.
#pragma once

#include <string>

#include "motor_files/motor.h"

namespace rocket {

struct EngineTexts {
    std::string avgThrust;  // oz, "###0.00" as the average-thrust calculator writes it
    std::string burnTime;   // s, as numbers are written back into fields
    std::string wtProp;     // oz, three decimals
    std::string wtEng;      // oz, three decimals
};

// The total impulse in N s: the trapezoid rule over the curve, from (0, 0) where the curve
// begins later; a curve-less RockSim engine's stated Itot. Throws ArithmeticError.
double MotorImpulse(const Motor& motor);

// The four texts. Throws ArithmeticError where a step fails (a burn time of 0 divides by zero).
EngineTexts EngineFieldTexts(const Motor& motor);
// The same, with the motor's MotorImpulse already formed.
EngineTexts EngineFieldTexts(const Motor& motor, double impulse);

// How a person picks the motor out of a list: maker, designation and delays.
std::string MotorLabel(const Motor& motor);

}  // namespace rocket
