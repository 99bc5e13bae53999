// Rocket Altitude: the main window with the results file service and the chart windows.
#include <QApplication>

#include <cstdio>
#include <optional>

#include "app/graphical_session.h"
#include "app/program.h"

int main(int argc, char* argv[]) {
    if (const auto missing = rocket::MissingGraphicalSession(argc, argv)) {
        std::fprintf(stderr, "%s\n", missing->c_str());
        return 1;
    }
    rocket::PrepareProcess();
    std::optional<rocket::GraphicalSessionGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();
    rocket::PrepareApplication();
    rocket::Program program;
    program.window().show();
    return QApplication::exec();
}
