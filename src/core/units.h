// The unit conversions between the engine figures: thrust in ounces, impulse in newton-seconds.
#pragma once

namespace rocket {

inline constexpr double kNewtonsPerPound = 4.448222;
inline constexpr double kOuncesPerPound = 16.0;
// Motor files give weights in kilograms (RASP) or grams (RockSim).
inline constexpr double kOuncesPerKilogram = 35.27396195;
inline constexpr double kGramsPerKilogram = 1000.0;

}  // namespace rocket
