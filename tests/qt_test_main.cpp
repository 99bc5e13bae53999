// The Qt tests run in one QApplication with the program's own default font, so that what
// fits here fits in the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSettings>
#include <QTimer>

#include "ui/layouts/qt/layout_builder.h"

namespace {

// A modal window that nothing in the test answers would block its test for ever. One that
// stays open this long fails the test that opened it and is closed, so the run goes on.
constexpr int kStuckModalMs = 45000;

void watchForStuckModals(QTimer& timer) {
    static QPointer<QWidget> seen;
    static int ticks = 0;
    constexpr int tickMs = 1000;
    QObject::connect(&timer, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != seen) {
            seen = modal;
            ticks = 0;
            return;
        }
        if (!modal || ++ticks * tickMs < kStuckModalMs) return;
        const auto* box = qobject_cast<QMessageBox*>(modal);
        ADD_FAILURE() << "a window stayed open with nobody to answer it: " << modal->windowTitle().toStdString()
                      << (box ? ": " + box->text().toStdString() : std::string());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        ticks = 0;
    });
    timer.start(tickMs);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Without a display (test discovery at build time included) the widgets live offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setFont(rocket::DefaultUiFont());
    // As in the program: Qt's file dialogs keep no history or column widths in the user's
    // settings, so that no test sees what an earlier one left there.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    testing::InitGoogleTest(&argc, argv);
    QTimer watchdog;
    watchForStuckModals(watchdog);
    return RUN_ALL_TESTS();
}
