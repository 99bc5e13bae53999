// The least a Qt Widgets program does to put a window on screen: one empty widget, shown;
// reports "painted" once its first paint is done. With `--text` the window is one line of
// text instead, so that the first text's cost (font database, glyphs) is in the floor too.
// With `--menu-bar=WIDTHxHEIGHT` it is a main window of that size with a menu bar of one
// command and one line of text, the least a program with a main window shows. A second
// argument `--last-paint` reports "last_paint_us" instead, the microseconds from the probe's
// start to the window's last paint once it has settled (probes/last_paint.h); `--stay` keeps
// the window up until the probe is ended, for tools that watch it from outside.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <memory>

#include "probes/first_paint.h"
#include "probes/last_paint.h"
#include "probes/probe_report.h"

namespace {

std::unique_ptr<QWidget> MainWindowWithMenuBar(int width, int height) {
    auto window = std::make_unique<QMainWindow>();
    window->menuBar()->addAction(QStringLiteral("&Exit"), qApp, &QApplication::quit);
    window->setCentralWidget(new QLabel(QStringLiteral("Rocket Altitude")));
    window->resize(width, height);
    return window;
}

}  // namespace

int main(int argc, char* argv[]) {
    const char* argument = argc > 1 ? argv[1] : "";
    int width = 0, height = 0;
    const bool menuBar = std::sscanf(argument, "--menu-bar=%dx%d", &width, &height) == 2;
    const bool lastPaint = argc > 2 && std::strcmp(argv[2], "--last-paint") == 0;
    const bool stay = argc > 2 && std::strcmp(argv[2], "--stay") == 0;
    QApplication app(argc, argv);
    std::unique_ptr<QWidget> window;
    if (menuBar)
        window = MainWindowWithMenuBar(width, height);
    else if (std::strcmp(argument, "--text") == 0)
        window = std::make_unique<QLabel>("Rocket Altitude");
    else
        window = std::make_unique<QWidget>();
    rocket::probe::FirstPaint firstPaint(*window, [lastPaint, stay] {
        if (lastPaint || stay) return;
        rocket::probe::Report("painted");
        QApplication::quit();
    });
    std::unique_ptr<rocket::probe::LastPaint> settled;
    if (lastPaint)
        settled = std::make_unique<rocket::probe::LastPaint>(*window, rocket::probe::kSettledQuietMs, [](long us) {
            rocket::probe::Report("last_paint_us", us);
            QApplication::quit();
        });
    window->show();
    return QApplication::exec();
}
