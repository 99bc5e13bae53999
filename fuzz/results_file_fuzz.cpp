// The sweep and the results-file writer fed with arbitrary engine texts: a completed sweep
// always gives 169 CR LF lines of 5, 5, 2, 2, 23 ... items, all numbers finite.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/design_sweep.h"
#include "output/results_file.h"
#include "ui/charts/chart_plan.h"

namespace {

std::vector<std::size_t> expectedItemCounts() {
    std::vector<std::size_t> counts{5, 5};
    for (int block = 0; block < 2; ++block) {
        counts.insert(counts.end(), {2, 2, 23});
        counts.insert(counts.end(), 80, 23);
        if (block == 0) counts.push_back(1);
    }
    return counts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> texts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '|' && texts.size() < 4)
            texts.emplace_back();
        else
            texts.back() += static_cast<char>(data[i]);
    }
    texts.resize(4);  // thrust | propellant | burn time | engine weight

    rocket::FlightData flight;
    rocket::SweepTables tables;
    if (rocket::RunDesignSweep(flight, tables, {texts[0], texts[1], texts[2], texts[3]})) return 0;

    static const std::vector<std::size_t> expected = expectedItemCounts();
    const std::string file = rocket::ResultsFileText(flight, tables);
    std::size_t line = 0, items = 1, start = 0;
    for (std::size_t i = 0; i < file.size(); ++i) {
        const char c = file[i];
        if (c == '\n') std::abort();  // a line feed only after its carriage return, below
        if (c == ',') ++items;
        if (c == '\r') {
            if (i + 1 >= file.size() || file[i + 1] != '\n') std::abort();
            if (line >= expected.size() || items != expected[line]) std::abort();
            const std::string text = file.substr(start, i - start);
            if (text.find("nan") != std::string::npos || text.find("inf") != std::string::npos) std::abort();
            ++line, items = 1, ++i, start = i + 1;
        }
    }
    if (line != 169 || file.substr(file.size() - 2) != "\r\n") std::abort();

    // The chart phase on the same sweep either scales its axes or reports an overflow.
    try {
        rocket::BuildChartPlans(flight, tables);
    } catch (const rocket::ArithmeticError& e) {
        if (e.kind() != rocket::FailureKind::Overflow) std::abort();
    }
    return 0;
}
