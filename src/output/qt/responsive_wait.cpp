/*
 * Keeps the windows painting while a file write waits, and runs a whole write that way.
 */
#include "output/qt/responsive_wait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>

namespace rocket {

WhileWaiting ResponsiveWait::whileWaiting() {
    return [this] {
        // Override cursors stack, so three waits push one cursor and writeOver pops one.
        if (!busy_) QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        busy_ = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void ResponsiveWait::writeOver() {
    if (busy_) QGuiApplication::restoreOverrideCursor();
    busy_ = false;
}

std::optional<FileWriteFailure> WriteFileResponsively(const QString& path, std::string_view bytes) {
    ResponsiveWait answering;
    FileWrite file(QFile::encodeName(path).toStdString(), answering.whileWaiting());
    // Each step runs only if the one before succeeded; the callback uses `answering`, which
    // outlives the writer.
    if (file.begin() && file.write(bytes) && file.commit()) return std::nullopt;
    return FileWriteFailure{file.fault(), file.touchedDestination()};
}

}  // namespace rocket
