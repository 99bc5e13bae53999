// Chart plans from a real design sweep, for the chart window tests.
#pragma once

#include <stdexcept>
#include <string_view>

#include "core/design_sweep.h"
#include "ui/charts/chart_plan.h"

namespace rocket::testing {

struct EngineTexts {
    std::string_view avgThrust, wtProp, burnTime, wtEng;
};

// The worked example's engine: average thrust 20, propellant 0.5, burn time 1.5, engine 1.
inline constexpr EngineTexts kWorkedExampleEngine{"20", "0.5", "1.5", "1"};

// Throws std::runtime_error when the sweep stops (an engine too weak for the heaviest
// rockets of the grid), so that no test or picture is made from a half-filled table.
inline ChartPlans PlansForEngine(const EngineTexts& engine) {
    FlightData data;
    SweepTables tables;
    if (RunDesignSweep(data, tables, SweepTexts{engine.avgThrust, engine.wtProp, engine.burnTime, engine.wtEng})) {
        throw std::runtime_error("the design sweep stopped for this engine");
    }
    return BuildChartPlans(data, tables);
}

}  // namespace rocket::testing
