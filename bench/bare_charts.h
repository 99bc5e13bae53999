// The two charts of the Chart command as the least Qt Charts program would keep them: two
// top-level chart views at the program's chart sizes, each chart with its axes, legend and
// 22 line series made once, and a refill that only hands every series its points again.
// What it draws is what the program's chart windows draw for the same plans: the same
// titles, axis ranges, ticks, grid pens, legend entries (the bold "CDA" heading first) and
// curve pens.
#pragma once

#include <QList>
#include <QPointF>

#include <array>
#include <memory>
#include <vector>

#include "output/chart_plan.h"
#include "ui/layouts/window_layout.h"

class QChartView;
class QLineSeries;

namespace rocket::bench {

class BareCharts {
public:
    // Builds both charts from `plans`, sized but not yet shown.
    explicit BareCharts(const ChartPlans& plans);
    ~BareCharts();
    BareCharts(const BareCharts&) = delete;
    BareCharts& operator=(const BareCharts&) = delete;

    // Shows the coast-time view, then the altitude view.
    void show();
    // Replaces the points of all 22 curves with the plans' (QXYSeries::replace), nothing else.
    void refill();

    QChartView& altitudeView() const { return *altitude_.view; }
    QChartView& coastTimeView() const { return *coastTime_.view; }

private:
    struct Chart {
        std::unique_ptr<QChartView> view;
        std::array<QLineSeries*, kCdaCount> curves{};
        std::array<QList<QPointF>, kCdaCount> points;
    };
    static void build(Chart& chart, const ChartPlan& plan, const WindowLayout& layout);
    static void refill(Chart& chart);

    Chart altitude_;
    Chart coastTime_;
};

}  // namespace rocket::bench
