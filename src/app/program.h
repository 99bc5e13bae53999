// The program put together: its application-wide settings, the main window and the services
// it works with. main() runs it; the scripted session and the start-up measurements build
// exactly the same thing.
#pragma once

#include <QIcon>

#include "ui/charts/qt/chart_windows.h"
#include "ui/main/qt/main_window.h"

namespace rocket {

// How the process allocates memory and runs Qt's regular expressions (TuneProcess); first
// thing in main(), before the QApplication and any thread it starts.
void PrepareProcess();

// The application's name (the class of its X11 windows), its desktop entry's name, its style
// with the menu bar's icon read ahead, its icon on every window, its default font, that it
// keeps no settings, and whether the sweep's fast path can be used; once the QApplication
// exists and before any window.
void PrepareApplication();

// The program's rocket icon: the menu entry's icon, drawn at several sizes when the program
// was built and compiled into it.
QIcon ProgramIcon();

class Program {
public:
    // `resultsFile`, where given, stands in for the file dialog and writer (measurements
    // that must not wait for a user); it must outlive the program.
    explicit Program(ResultsFileService* resultsFile = nullptr);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    MainWindow& window() { return window_; }
    ChartWindows& charts() { return charts_; }

private:
    ChartWindows charts_;
    MainWindow window_;
};

}  // namespace rocket
