// The least a Qt Widgets program does to put a window on screen: one empty widget, shown;
// reports "painted" once its first paint is done. With `--text` the window is one line of
// text instead, so that the first text's cost (font database, glyphs) is in the floor too.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>
#include <memory>

#include "probes/first_paint.h"
#include "probes/probe_report.h"

int main(int argc, char* argv[]) {
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window = text ? std::make_unique<QLabel>("Rocket Altitude") : std::make_unique<QWidget>();
    rocket::probe::FirstPaint firstPaint(*window, [] {
        rocket::probe::Report("painted");
        QApplication::quit();
    });
    window->show();
    return QApplication::exec();
}
