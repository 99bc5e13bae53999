// The Qt tests run in one QApplication with the program's own default font, so that what
// fits here fits in the program.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/layouts/layout_builder.h"

int main(int argc, char* argv[]) {
    // Without a display (test discovery at build time included) the widgets live offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(rocket::DefaultUiFont());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
