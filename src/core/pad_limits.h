// The limits a flyer checks a flight against at the pad.
#pragma once

namespace rocket {

// Below these a flyer wants a stronger motor: a rocket this slow off the rod weathercocks.
inline constexpr double kLeastThrustToWeight = 5.0;
inline constexpr double kLeastRodExitSpeed = 45.0;  // ft/s

// A model rocket under the usual club code stays within these.
inline constexpr double kMostModelLiftoffGrams = 1500.0;
inline constexpr double kMostModelPropellantGrams = 125.0;
inline constexpr double kMostModelImpulse = 320.0;  // N s

}  // namespace rocket
