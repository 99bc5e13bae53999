// The program's own windows, as main() makes them, each carrying the rocket icon of the
// menu entry: the main window, its message boxes, both calculators, the results file
// dialog and both chart windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <map>

#include "app/program.h"
#include "qt_typing.h"
#include "ui/widget_test_support.h"

namespace rocket {
namespace {

using test::child;

// The icon drawn at `size` as it would be from the menu entry's own file.
bool drawsTheMenuEntrysIcon(const QIcon& icon, int size) {
    const QImage drawn = icon.pixmap(QSize(size, size)).toImage();
    const QImage menuEntry = QIcon(QStringLiteral(ROCKET_MENU_ENTRY_ICON)).pixmap(QSize(size, size)).toImage();
    if (drawn.isNull() || drawn != menuEntry) return false;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qAlpha(drawn.pixel(x, y)) == 255) return true;
    return false;  // a blank square
}

TEST(ProgramIcon, EveryWindowCarriesTheRocketIconOfTheMenuEntry) {
    PrepareApplication();
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 64}) EXPECT_TRUE(drawsTheMenuEntrysIcon(icon, size)) << size;

    Program program;
    MainWindow& main = program.window();
    main.show();
    ASSERT_TRUE(test::WaitUntilTakingKeys(main));
    std::map<QString, qint64> icons;  // by window
    const auto note = [&icons](const QWidget& window) {
        icons[window.objectName().isEmpty() ? window.metaObject()->className() : window.objectName()] =
            window.windowIcon().cacheKey();
    };
    note(main);
    {
        // Each modal window is noted and closed: a calculator with its OK button, the file
        // dialog cancelled, a message box answered.
        test::ModalWatch watch([&](QWidget& modal) {
            note(modal);
            EXPECT_TRUE(test::WaitUntilTakingKeys(modal)) << modal.metaObject()->className();
            if (auto* ok = modal.findChild<QPushButton*>("cmdOK")) return QTest::mouseClick(ok, Qt::LeftButton);
            if (auto* dialog = qobject_cast<QDialog*>(&modal)) return dialog->reject();
            modal.close();
        });
        // The offscreen platform leaves no window active once a dialog has closed: the main
        // window is activated again, as a user's click would.
        const auto takeKeys = [&main] {
            main.activateWindow();
            return test::WaitUntilTakingKeys(main);
        };
        // An access key runs its button's command within the key press; the button then shows
        // itself pressed for a moment.
        const auto pressAccessKey = [&](Qt::Key key) {
            ASSERT_TRUE(takeKeys());
            QTest::keyClick(&main, key, Qt::AltModifier);
            ASSERT_TRUE(test::WaitUntilKeyPressShownOver(main));
        };
        pressAccessKey(Qt::Key_A);  // Calculate at start: a message box
        QTest::mouseClick(child<QPushButton>(main.clientArea(), "cmdAvgThrust"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(main.clientArea(), "cmdCalcCDA"), Qt::LeftButton);
        ASSERT_TRUE(takeKeys());
        test::TypeAll(main.clientArea(), test::kChartEngine);
        pressAccessKey(Qt::Key_C);  // the file dialog, cancelled, and its notice
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.charts().altitudeWindow() != nullptr; }, test::kPatienceMs));
    }
    note(*program.charts().altitudeWindow());
    note(*program.charts().coastTimeWindow());

    EXPECT_EQ(icons.size(), 7u) << "main, message box, two calculators, file dialog, two charts";
    for (const char* window :
         {"frmVelomar", "QMessageBox", "frmAvgThrust", "frmCalcCDA", "FileDialog1", "frmAltChart", "frmCstChart"})
        EXPECT_EQ(icons.count(window), 1u) << window;
    for (const auto& [window, key] : icons) EXPECT_EQ(key, icon.cacheKey()) << window.toStdString();
    main.model().exit();
}

}  // namespace
}  // namespace rocket
