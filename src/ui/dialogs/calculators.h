// The two calculators' Calculate commands, without any windowing toolkit: the texts of the
// dialog's input boxes in, the result text or the reason it cannot be computed out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rocket {

// One Calculate: the result text in the "###0.00" pattern, or, when the arithmetic failed,
// no result and the reason in plain words. A failed Calculate changes no field.
struct Calculation {
    std::optional<std::string> result;
    std::string failure;
};

// Average thrust in ounces from a total impulse in newton-seconds and a burn time in seconds.
Calculation CalculateAverageThrust(std::string_view totalImpulseText, std::string_view burnTimeText);

// CDA in square inches from the major body diameter in inches and the drag coefficient.
Calculation CalculateCda(std::string_view diameterText, std::string_view dragCoefficientText);

}  // namespace rocket
