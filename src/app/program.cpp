#include "app/program.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSettings>

#include "app/process_tuning.h"
#include "core/flagged_sweep.h"
#include "ui/layouts/qt/layout_builder.h"

namespace rocket {

void PrepareProcess() { TuneProcess(); }

void PrepareApplication() {
    QApplication::setApplicationName("Rocket Altitude");
    // Names the menu entry, so a Wayland compositor can match the windows to its icon.
    QApplication::setDesktopFileName(ROCKET_APP_ID);
    // Before the first widget, so that no menu bar loads the image format plugins.
    TuneApplication();
    // Every window, the dialogs and message boxes with them, shows the application's icon.
    QApplication::setWindowIcon(ProgramIcon());
    // Every caption of the windows is laid out to fit in this font.
    QApplication::setFont(DefaultUiFont());
    // The program keeps nothing between runs, but Qt's file dialogs store their history and
    // last folder in the user's settings when they close. Settings kept in a folder that
    // cannot exist are neither read nor written, and no folder is made for them.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    // Whether this machine raises the floating-point flags the sweep's fast path tests is
    // found out once, now, rather than in the first Chart.
    flagged::FloatingPointFlagsWork();
}

QIcon ProgramIcon() {
    QIcon icon;
    const QDir drawn(QStringLiteral(":/icons"));
    for (const QString& file : drawn.entryList({QStringLiteral("rocket-altitude-*.png")}))
        icon.addPixmap(QPixmap::fromImage(ReadPngImage(drawn.filePath(file))));
    return icon;
}

Program::Program(ResultsFileService* resultsFile) : window_(charts_, resultsFile) {
    if (auto* chart = window_.findChild<QAbstractButton*>(QStringLiteral("cmdChart")))
        ReleaseFreedHeapAfterEachClick(*chart);
}

}  // namespace rocket
