// Chart plans from a real design sweep, for the chart window tests.
#pragma once

#include <string_view>

#include "core/design_sweep.h"
#include "output/chart_plan.h"

namespace rocket::testing {

struct EngineTexts {
    std::string_view avgThrust, wtProp, burnTime, wtEng;
};

// The worked example's engine: average thrust 20, propellant 0.5, burn time 1.5, engine 1.
inline constexpr EngineTexts kWorkedExampleEngine{"20", "0.5", "1.5", "1"};

inline ChartPlans PlansForEngine(const EngineTexts& engine) {
    FlightData data;
    SweepTables tables;
    RunDesignSweep(data, tables, SweepTexts{engine.avgThrust, engine.wtProp, engine.burnTime, engine.wtEng});
    return BuildChartPlans(data, tables);
}

}  // namespace rocket::testing
