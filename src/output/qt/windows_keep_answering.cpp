#include "output/qt/windows_keep_answering.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace rocket {

WhileWaiting WindowsKeepAnswering() {
    return [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
}

}  // namespace rocket
