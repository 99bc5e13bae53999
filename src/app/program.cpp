#include "app/program.h"

#include <QApplication>

#include "ui/layouts/layout_builder.h"

namespace rocket {

void PrepareApplication() {
    QApplication::setApplicationName("Rocket Altitude");
    // Every caption of the windows is laid out to fit in this font.
    QApplication::setFont(DefaultUiFont());
}

Program::Program(ResultsFileService* resultsFile)
    : window_(resultsFile ? *resultsFile : files_, charts_) {
    // The file dialog opens over the main window, which exists only now.
    files_.setOwner(&window_);
}

}  // namespace rocket
