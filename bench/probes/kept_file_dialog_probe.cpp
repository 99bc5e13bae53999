// The least a Qt Widgets program does to show a kept file dialog again: a main window with a
// menu bar whose one command, on Alt+C, shows a bare non-native QFileDialog built once in the
// first idle moment after the window's first paint. The dialog is shown once and closed
// (as a first command would), then the key is typed again and "dialog_us" reports the
// microseconds from that key's delivery to the dialog's first handled paint.
//   rocket_probe_kept_file_dialog --save|--open [WIDTHxHEIGHT]
// --save: a Save dialog for text files, in a folder holding the one file a first save left;
// --open: an Open dialog for several existing files in the current folder, as an Open
// command that remembers nothing.
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "probes/first_paint.h"
#include "probes/probe_report.h"
#include "probes/typed_input.h"

namespace {

using Clock = std::chrono::steady_clock;
using rocket::probe::FirstPaint;

// Between one command's end and the next key, as in the program's probe.
constexpr int kBetweenCommandsMs = 0;

}  // namespace

int main(int argc, char* argv[]) {
    const bool save = argc > 1 && std::strcmp(argv[1], "--save") == 0;
    int width = 640, height = 480;
    if (argc > 2) std::sscanf(argv[2], "%dx%d", &width, &height);
    QApplication app(argc, argv);

    QTemporaryDir folder;
    if (save) {
        QFile left(folder.filePath(QStringLiteral("flight.txt")));
        if (!left.open(QIODevice::WriteOnly) || left.write("0\n") != 2) return 1;
    }

    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Rocket Altitude")));
    window.resize(width, height);
    std::unique_ptr<QFileDialog> dialog;
    std::unique_ptr<FirstPaint> dialogPainted;
    int shown = 0;
    Clock::time_point typed;

    const auto typeKey = [&] {
        // A shortcut goes to the active window only: back to it, as a user is, after a dialog.
        if (!rocket::probe::MakeActive(window)) {
            std::fprintf(stderr, "the window did not become active\n");
            QApplication::exit(1);
            return;
        }
        typed = Clock::now();
        rocket::probe::TypeKey(window, Qt::Key_C, Qt::AltModifier);
    };
    QAction* command = window.menuBar()->addAction(QStringLiteral("&Chart"));
    QObject::connect(command, &QAction::triggered, &window, [&] {
        long elapsedUs = 0;
        dialogPainted = std::make_unique<FirstPaint>(*dialog, [&] {
            elapsedUs =
                static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - typed).count());
            dialog->reject();
        });
        dialog->exec();
        if (++shown == 2) {
            rocket::probe::Report("dialog_us", elapsedUs);
            QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
        } else {
            QTimer::singleShot(kBetweenCommandsMs, &window, typeKey);
        }
    });

    FirstPaint windowPainted(window, [&] {
        dialog = std::make_unique<QFileDialog>(&window);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setWindowModality(Qt::ApplicationModal);
        if (save) {
            dialog->setAcceptMode(QFileDialog::AcceptSave);
            dialog->setFileMode(QFileDialog::AnyFile);
            dialog->setNameFilter(QStringLiteral("Text (*.txt)"));
            dialog->setDirectory(folder.path());
            dialog->selectFile(QStringLiteral("flight.txt"));
        } else {
            dialog->setAcceptMode(QFileDialog::AcceptOpen);
            dialog->setFileMode(QFileDialog::ExistingFiles);
            dialog->setNameFilter(QStringLiteral("Engine files (*.eng *.rse)"));
        }
        QTimer::singleShot(0, &window, typeKey);
    });
    window.show();
    // A probe that never paints must not hang its benchmark.
    QTimer::singleShot(30000, &app, [] {
        std::fprintf(stderr, "no paint within 30 s\n");
        QApplication::exit(1);
    });
    return QApplication::exec();
}
