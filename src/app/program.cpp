#include "app/program.h"

#include <QApplication>

#include "ui/layouts/layout_builder.h"

namespace rocket {

void PrepareApplication() {
    QApplication::setApplicationName("Rocket Altitude");
    // Names the menu entry, so a Wayland compositor can match the windows to its icon.
    QApplication::setDesktopFileName(ROCKET_APP_ID);
    // Every caption of the windows is laid out to fit in this font.
    QApplication::setFont(DefaultUiFont());
}

Program::Program(ResultsFileService* resultsFile)
    : window_(resultsFile ? *resultsFile : files_, charts_) {
    // The file dialog opens over the main window, which exists only now.
    files_.setOwner(&window_);
}

}  // namespace rocket
