// The unit conversions between the engine figures (thrust in ounces, impulse in newton-seconds)
// and to the metric units shown beside them.
#pragma once

namespace rocket {

inline constexpr double kNewtonsPerPound = 4.448222;
inline constexpr double kOuncesPerPound = 16.0;
// Motor files give weights in kilograms (RASP) or grams (RockSim).
inline constexpr double kOuncesPerKilogram = 35.27396195;
inline constexpr double kGramsPerKilogram = 1000.0;
// The metric figures shown beside the imperial ones: the avoirdupois ounce and the foot.
inline constexpr double kGramsPerOunce = 28.349523125;
inline constexpr double kMetresPerFoot = 0.3048;
inline constexpr double kInchesPerFoot = 12.0;

}  // namespace rocket
