/*
 * Writes a whole file while the event loop keeps turning, with a busy pointer from the first wait
 * until the write is over.
 */
#include "output/qt/windows_keep_answering.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>

namespace rocket {

WhileWaiting WindowsKeepAnswering::whileWaiting() {
    return [this] {
        // Override cursors stack up, so only the first wait sets one, matching the single restore
        // in writeOver.
        if (!busy_) QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        busy_ = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void WindowsKeepAnswering::writeOver() {
    if (busy_) QGuiApplication::restoreOverrideCursor();
    busy_ = false;
}

std::optional<FileNotWritten> WriteFileAnswering(const QString& path, std::string_view bytes) {
    // Declared before the file, so it outlives the callback the file holds.
    WindowsKeepAnswering answering;
    FileWrite file(QFile::encodeName(path).toStdString(), answering.whileWaiting());
    if (file.begin() && file.write(bytes) && file.commit()) return std::nullopt;
    return FileNotWritten{file.fault(), file.touchedDestination()};
}

}  // namespace rocket
