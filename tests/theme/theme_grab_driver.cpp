// Draws each of the program's own windows, as main() makes them, into a PNG file of a folder:
// the main window after the worked example, both calculators, both chart windows and the
// Choose Engine guide. theme_test.sh runs it with and without a desktop's platform theme.
//   theme_grab_driver FOLDER MOTOR_FILE
#include <QApplication>
#include <QDir>
#include <QTest>

#include <cstdio>

#include "app/program.h"
#include "motor_files/motor_file.h"
#include "qt_typing.h"
#include "qt_waits.h"
#include "ui/charts/chart_plan.h"
#include "ui/charts/chart_test_plans.h"
#include "ui/dialogs/motor_guide.h"
#include "ui/dialogs/qt/average_thrust_dialog.h"
#include "ui/dialogs/qt/calc_cda_dialog.h"
#include "ui/dialogs/qt/choose_engine_dialog.h"
#include "ui/main/engine_command.h"

namespace {

bool save(QWidget& window, const QDir& folder, const QString& name) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window, 30000)) return false;
    if (!rocket::test::WaitUntilIdle()) return false;
    return window.grab().save(folder.filePath(name + QStringLiteral(".png")), "PNG");
}

}  // namespace

int main(int argc, char* argv[]) {
    rocket::PrepareProcess();
    QApplication app(argc, argv);
    rocket::PrepareApplication();
    // A text cursor that blinks would make two drawings of one window differ.
    QApplication::setCursorFlashTime(0);
    if (argc != 3) {
        std::fprintf(stderr, "usage: theme_grab_driver FOLDER MOTOR_FILE\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    rocket::Program program;
    rocket::MainWindow& main = program.window();
    rocket::test::TypeAll(main.clientArea(), rocket::test::kExampleA);
    main.model().calculate();
    bool saved = save(main, folder, QStringLiteral("main-window"));

    rocket::AverageThrustDialog thrust(main.model(), &main);
    saved = save(thrust, folder, QStringLiteral("average-thrust")) && saved;
    thrust.close();
    rocket::CalcCdaDialog cda(main.model(), &main);
    saved = save(cda, folder, QStringLiteral("calc-cda")) && saved;
    cda.close();

    program.charts().present(rocket::testing::PlansForEngine(rocket::testing::kWorkedExampleEngine));
    saved = save(*program.charts().altitudeWindow(), folder, QStringLiteral("altitude-chart")) && saved;
    saved = save(*program.charts().coastTimeWindow(), folder, QStringLiteral("coast-time-chart")) && saved;

    const std::string motors = argv[2];
    rocket::ChooseEngineDialog guide(
        rocket::MotorGuideRows({{motors, rocket::ReadMotorFile(motors)}}, rocket::RocketOf(main.model())), &main, {});
    saved = save(guide, folder, QStringLiteral("choose-engine")) && saved;
    return saved ? 0 : 1;
}
