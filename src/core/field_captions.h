// The captions of the fields whose numbers are read: the windows show them beside the
// fields, and a failure to read a field names it by them.
#pragma once

#include <string_view>

namespace rocket {

// A calculator button names the field beside it, then, after two blanks, says what
// pressing it does; the field's caption is the part before the hint.
constexpr std::string_view WithoutPressHint(std::string_view caption) { return caption.substr(0, caption.find("  (")); }

// The main window.
inline constexpr std::string_view kAvgThrustButtonCaption = "Average Thrust (oz)  (Press to Calculate)";
inline constexpr std::string_view kCdaButtonCaption = "Drag Form Factor CDA  ( Press to Calculate)";
inline constexpr std::string_view kAvgThrustCaption = WithoutPressHint(kAvgThrustButtonCaption);
inline constexpr std::string_view kCdaCaption = WithoutPressHint(kCdaButtonCaption);
inline constexpr std::string_view kBurnTimeCaption = "Engine Burn Time (sec)";
inline constexpr std::string_view kWtPropCaption = "Propellant Weight (oz)";
inline constexpr std::string_view kWtEngCaption = "Total Engine Weight (oz)";
inline constexpr std::string_view kWtRocketCaption = "Rocket Weight (oz)";

// The average-thrust calculator.
inline constexpr std::string_view kTotalImpulseCaption = "Total Impulse (N)";
inline constexpr std::string_view kCalculatorBurnTimeCaption = "Engine Burn Time";

// The CDA calculator.
inline constexpr std::string_view kBodyDiameterCaption = "Major Rocket Body Dia (in)";
inline constexpr std::string_view kDragCoefficientCaption = "Drag Coefficient";

}  // namespace rocket
