// The least a Qt Charts program does to show the Chart command's two charts for the first
// time: builds and shows them (bare_charts.h) with the worked example's sweep results and
// reports "first_chart_us", the microseconds from the start of building them until both
// views have painted. One line of text is on screen first, as the program's main window is
// before its first Chart, so the first text's cost (font database, glyphs) is outside the
// measured time for both. With `--peak-memory` it shows the two chart windows alone, built
// at once, and reports "peak_kb" (the peak memory) once both views have painted: two bare
// chart windows of the program's sizes with the same 44 curves and legends.
#include <QApplication>
#include <QChartView>
#include <QLabel>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "bare_charts.h"
#include "probes/first_paint.h"
#include "probes/probe_report.h"
#include "ui/charts/chart_plan.h"
#include "ui/layouts/qt/layout_builder.h"

namespace {

using Clock = std::chrono::steady_clock;
using rocket::probe::FirstPaint;

// The program's chart plans for the worked example's engine, nothing when the sweep fails.
std::optional<rocket::ChartPlans> ExamplePlans() {
    rocket::FlightData data;
    rocket::SweepTables tables;
    if (rocket::RunDesignSweep(data, tables, {"20", "0.5", "1.5", "1"})) return std::nullopt;
    return rocket::BuildChartPlans(data, tables);
}

}  // namespace

int main(int argc, char* argv[]) {
    const bool peakMemory = argc > 1 && std::strcmp(argv[1], "--peak-memory") == 0;
    QApplication app(argc, argv);
    QApplication::setFont(rocket::DefaultUiFont());  // as the program draws its charts
    const std::optional<rocket::ChartPlans> plans = ExamplePlans();
    if (!plans) {
        std::fprintf(stderr, "the sweep failed on the example engine\n");
        return 1;
    }

    QLabel text("Rocket Altitude");
    std::unique_ptr<rocket::bench::BareCharts> charts;
    std::unique_ptr<FirstPaint> altitudePainted, coastTimePainted;
    Clock::time_point started;
    bool reported = false;
    const auto reportOnceBothPainted = [&] {
        if (reported || !altitudePainted->seen() || !coastTimePainted->seen()) return;
        reported = true;
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
        if (peakMemory)
            rocket::probe::Report("peak_kb", rocket::probe::PeakResidentKb());
        else
            rocket::probe::Report("first_chart_us", static_cast<long>(elapsed.count()));
        QApplication::quit();
    };
    const auto showCharts = [&] {
        started = Clock::now();
        charts = std::make_unique<rocket::bench::BareCharts>(*plans);
        altitudePainted = std::make_unique<FirstPaint>(*charts->altitudeView().viewport(), reportOnceBothPainted);
        coastTimePainted = std::make_unique<FirstPaint>(*charts->coastTimeView().viewport(), reportOnceBothPainted);
        charts->show();
    };
    FirstPaint textPainted(text, [&] {
        if (!peakMemory) showCharts();
    });
    if (peakMemory)
        showCharts();
    else
        text.show();
    // A probe that never paints must not hang its benchmark.
    QTimer::singleShot(30000, &app, [] {
        std::fprintf(stderr, "no paint within 30 s\n");
        QApplication::exit(1);
    });
    return QApplication::exec();
}
