#include "app/program.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QSettings>

#include "app/kept_icons_style.h"
#include "app/png_image.h"
#include "core/flagged_sweep.h"
#include "ui/layouts/qt/layout_builder.h"

namespace rocket {

void PrepareProcess() {
#ifdef __GLIBC__
    // Buffers of 128 kB and more get a mapping of their own, handed back to the system when
    // freed. Left to itself, glibc raises that threshold each time such a buffer is freed,
    // and later large buffers then come from the heap, where what is freed stays resident
    // and a long session's memory creeps up although the heap in use does not.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    // The program's few regular expressions (the axis label format, the file dialog's
    // filters) run a handful of times per command: compiling them to machine code would
    // bring in the regular expression compiler's quarter of a megabyte for no time a user
    // could notice. A user's own choice of the setting stands.
    if (!qEnvironmentVariableIsSet("QT_ENABLE_REGEXP_JIT")) qputenv("QT_ENABLE_REGEXP_JIT", "0");
}

void PrepareApplication() {
    QApplication::setApplicationName("Rocket Altitude");
    // Names the menu entry, so a Wayland compositor can match the windows to its icon.
    QApplication::setDesktopFileName(ROCKET_APP_ID);
    // Before the first widget, so that no menu bar loads the image format plugins.
    ReadMenuBarIconAhead();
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

Program::Program(ResultsFileService* resultsFile)
    : window_(charts_, resultsFile) {}

}  // namespace rocket
