// Rocket Altitude: the main window with the results file service and the chart windows.
#include <QApplication>

#include "app/program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    rocket::PrepareApplication();
    rocket::Program program;
    program.window().show();
    return QApplication::exec();
}
