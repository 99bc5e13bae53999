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
#include <cstddef>
#include <memory>
#include <vector>

#include "ui/charts/chart_axis_scale.h"
#include "ui/charts/chart_plan.h"
#include "ui/layouts/window_layout.h"

class QChartView;
class QLineSeries;
class QValueAxis;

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
    // Keeps `plans` beside the first ones, their points and axis scales worked out now.
    void addPlans(const ChartPlans& plans);
    // Shows the plans kept as number `index` (0 for the first): both axes' ranges, ticks and
    // label formats set, then every curve's points replaced.
    void refill(std::size_t index);

    QChartView& altitudeView() const { return *altitude_.view; }
    QChartView& coastTimeView() const { return *coastTime_.view; }

private:
    // One plan as the chart shows it: its axes' scales and its curves' points.
    struct Shown {
        AxisScale weight, value;
        bool wholeWeightLabels = true, wholeValueLabels = true;
        std::array<QList<QPointF>, kCdaCount> points;
    };
    struct Chart {
        std::unique_ptr<QChartView> view;
        QValueAxis* weightAxis = nullptr;
        QValueAxis* valueAxis = nullptr;
        std::array<QLineSeries*, kCdaCount> curves{};
        std::vector<Shown> plans;  // the first one at build time
    };
    static Shown prepare(const ChartPlan& plan);
    static void build(Chart& chart, const ChartPlan& plan, const WindowLayout& layout);
    static void refill(Chart& chart);
    static void refill(Chart& chart, const Shown& shown);

    Chart altitude_;
    Chart coastTime_;
};

}  // namespace rocket::bench
