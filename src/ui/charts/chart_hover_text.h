// The note shown while the pointer rests on a curve: which CDA it belongs to and the
// liftoff weight and value under the pointer. No chart toolkit.
#pragma once

#include <string>

namespace rocket {

// For example "CDA 0.75\nLiftoff Weight (oz.): 5.20\nAltitude (ft.): 1234.56", the two
// quantities named by their axis titles.
std::string CurveHoverText(const std::string& cdaLabel, const std::string& weightTitle, double liftoffWeight,
                           const std::string& valueTitle, double value);

}  // namespace rocket
