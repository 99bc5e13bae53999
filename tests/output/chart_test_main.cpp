// The chart and print tests run in one QApplication with the program's default font.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/layouts/layout_builder.h"

int main(int argc, char* argv[]) {
    // Listing the tests (CTest's discovery) happens without a display as well.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(rocket::DefaultUiFont());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
