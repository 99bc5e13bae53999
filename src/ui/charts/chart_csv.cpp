#include "ui/charts/chart_csv.h"

#include "core/csv_field.h"
#include "core/numbers.h"

namespace rocket {
namespace {

constexpr const char* kLineEnd = "\r\n";

}  // namespace

std::string ChartCsv(const ChartPlan& plan) {
    std::string out;
    out.reserve(std::size_t{32} * 1024);
    out += CsvQuoted("Liftoff Weight (oz)");
    for (const ChartCurve& curve : plan.curves) {
        out += ',';
        std::string heading = "CDA ";  // appended: GCC 12 at -O3 warns falsely about "CDA " + label
        heading += curve.label;
        out += CsvQuoted(heading);
    }
    out += kLineEnd;
    // The curves share the sweep's weights; the first curve's stand for all of them.
    for (std::size_t w = 0; w < kWeightCount; ++w) {
        out += GeneralText(plan.curves.front().points[w].weight);
        for (const ChartCurve& curve : plan.curves) {
            out += ',';
            out += GeneralText(curve.points[w].value);
        }
        out += kLineEnd;
    }
    return out;
}

}  // namespace rocket
