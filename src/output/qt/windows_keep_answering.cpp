#include "output/qt/windows_keep_answering.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>

namespace rocket {

WhileWaiting WindowsKeepAnswering::whileWaiting() {
    return [this] {
        if (!busy_) QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
        busy_ = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void WindowsKeepAnswering::writeOver() {
    if (busy_) QGuiApplication::restoreOverrideCursor();
    busy_ = false;
}

}  // namespace rocket
