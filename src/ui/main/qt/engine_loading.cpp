/*
 * Offers two ways to pick a motor file, a menu command with an Open dialog and a drop on the
 * window, and both end in load. From there LoadEngineFile gets the model, the notices and this
 * object, which answers through chooseMotor when one of several motors has to be picked. The
 * object is a child of the window, so the window deletes it.
 */
#include "ui/main/qt/engine_loading.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include "ui/dialogs/qt/choose_engine_dialog.h"

namespace rocket {
namespace {

// The one motor file a drag carries, or an empty text.
QString motorFileOf(const QMimeData* data) {
    // A drag with two or more files is refused whole, rather than one of them being picked.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    // Only the ending is checked, in either case, so C6.ENG passes; the content is not looked at
    // here.
    if (!path.endsWith(QLatin1String(".eng"), Qt::CaseInsensitive) &&
        !path.endsWith(QLatin1String(".rse"), Qt::CaseInsensitive))
        return {};
    return path;
}

}  // namespace

EngineLoading::EngineLoading(QMainWindow& window, MainWindowModel& model, UserNotices& notices,
                             const std::vector<QWidget*>& dropTakers)
    : QObject(&window), window_(window), model_(model), notices_(notices) {
    QAction* command = window.menuBar()->addAction(QStringLiteral("&Engine\u2026"));
    command->setObjectName(QStringLiteral("Engine"));
    connect(command, &QAction::triggered, this, &EngineLoading::openFromDialog);

    // A text box takes drops of its own (dragged text); a motor file goes to the window
    // wherever it is dropped.
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget* control : dropTakers) control->installEventFilter(this);
}

void EngineLoading::openFromDialog() {
    QFileDialog dialog(&window_);
    dialog.setObjectName(QStringLiteral("EngineFileDialog"));
    dialog.setWindowTitle(QStringLiteral("Open Engine File"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QStringLiteral("Engine files (*.eng *.rse)"));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    load(dialog.selectedFiles().first());
}

void EngineLoading::load(const QString& path) {
    LoadEngineFile(model_, QDir::toNativeSeparators(path).toStdString(), *this, notices_);
}

std::optional<std::size_t> EngineLoading::chooseMotor(const std::vector<std::string>& labels) {
    ChooseEngineDialog dialog(labels, &window_);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
    return dialog.chosenRow();
}

bool EngineLoading::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Without a motor file the event goes on to the control it was meant for, so dragged text
        // still reaches a text box.
        if (motorFileOf(drag->mimeData()).isEmpty()) break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        // The queued call below captures its own copy of this path, because the drop's mime data
        // cannot be relied on once the handler has returned.
        const QString path = motorFileOf(drop->mimeData());
        if (path.isEmpty()) break;
        drop->acceptProposedAction();
        // The dialogs the file may bring up wait until the drag has finished.
        QMetaObject::invokeMethod(this, [this, path] { load(path); }, Qt::QueuedConnection);
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace rocket
