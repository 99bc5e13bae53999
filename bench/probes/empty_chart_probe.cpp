// The least a Qt Charts program does to show a chart: one view of an empty chart, shown;
// reports "peak_kb" once the view has painted.
#include <QApplication>
#include <QChart>
#include <QChartView>

#include "probes/first_paint.h"
#include "probes/probe_report.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QChartView view(new QChart);  // the view's scene owns the chart
    rocket::probe::FirstPaint firstPaint(*view.viewport(), [] {
        rocket::probe::Report("peak_kb", rocket::probe::PeakResidentKb());
        QApplication::quit();
    });
    view.show();
    return QApplication::exec();
}
