// The least a Qt Charts program does to show two charts, as the Chart command does: two
// views of empty charts, shown; reports "peak_kb" once both views have painted. Arguments
// WIDTHxHEIGHT WIDTHxHEIGHT give the views' sizes (the program's chart windows').
#include <QApplication>
#include <QChart>
#include <QChartView>

#include <cstdio>
#include <memory>

#include "probes/first_paint.h"
#include "probes/probe_report.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QChartView first(new QChart), second(new QChart);  // each view's scene owns its chart
    int width = 0, height = 0;
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) == 2) first.resize(width, height);
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) == 2) second.resize(width, height);
    std::unique_ptr<rocket::probe::FirstPaint> firstPainted, secondPainted;
    bool reported = false;
    const auto reportOnceBothPainted = [&] {
        if (reported || !firstPainted->seen() || !secondPainted->seen()) return;
        reported = true;
        rocket::probe::Report("peak_kb", rocket::probe::PeakResidentKb());
        QApplication::quit();
    };
    firstPainted = std::make_unique<rocket::probe::FirstPaint>(*first.viewport(), reportOnceBothPainted);
    secondPainted = std::make_unique<rocket::probe::FirstPaint>(*second.viewport(), reportOnceBothPainted);
    first.show();
    second.show();
    return QApplication::exec();
}
