/*
 * Joins a curve's label, the two axis titles and the two numbers, each with two decimals, into one
 * text of three lines.
 */
#include "ui/charts/chart_hover_text.h"

#include "core/numbers.h"

namespace rocket {

std::string CurveHoverText(const std::string& cdaLabel, const std::string& weightTitle, double liftoffWeight,
                           const std::string& valueTitle, double value) {
    return "CDA " + cdaLabel + "\n" + weightTitle + ": " + FormatTwoDecimals(liftoffWeight) + "\n" + valueTitle + ": " +
           FormatTwoDecimals(value);
}

}  // namespace rocket
