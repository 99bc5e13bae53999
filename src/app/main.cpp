// Rocket Altitude: the main window with the results file service and the chart windows.
#include <QApplication>

#include "output/chart_windows.h"
#include "output/qt_results_file_service.h"
#include "ui/layouts/layout_builder.h"
#include "ui/main/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Rocket Altitude");
    // Every caption of the windows is laid out to fit in this font.
    QApplication::setFont(rocket::DefaultUiFont());

    rocket::QtResultsFileService resultsFile;
    rocket::ChartWindows charts;
    rocket::MainWindow window(resultsFile, charts);
    resultsFile.setOwner(&window);
    window.show();
    return QApplication::exec();
}
