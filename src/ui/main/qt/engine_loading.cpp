/*
 * Brings motor files from a menu command's dialog or a drop into the model. Both ways meet in
 * load(), whose read hands its files to filesRead(); the plan made there refuses them, loads one
 * motor at once or opens the guide to choose from. While the guide is open, addFilesToGuide() can
 * extend its rows; guide_ and guideFiles_ are the state it shares with filesRead().
 */
#include "ui/main/qt/engine_loading.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QUrl>

#include "ui/dialogs/qt/choose_engine_dialog.h"

namespace rocket {
namespace {

// Goes by the ending alone, in either case: "A.ENG" passes, "a.eng.txt" does not.
bool isMotorFile(const QString& path) {
    return path.endsWith(QLatin1String(".eng"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".rse"), Qt::CaseInsensitive);
}

// The motor files a drag carries, in its order; empty when it carries none.
QStringList motorFilesOf(const QMimeData* data) {
    QStringList paths;
    if (!data || !data->hasUrls()) return paths;
    // A drag of notes.txt and a.eng yields a.eng alone.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && isMotorFile(url.toLocalFile())) paths << url.toLocalFile();
    return paths;
}

}  // namespace

EngineLoading::EngineLoading(QMainWindow& window, MainWindowModel& model, UserNotices& notices,
                             const std::vector<QWidget*>& dropTakers)
    : QObject(&window),
      window_(window),
      model_(model),
      notices_(notices),
      read_(new MotorFilesRead(window)),
      openDialog_(window) {
    QAction* command = window.menuBar()->addAction(QStringLiteral("&Engine\u2026"));
    command->setObjectName(QStringLiteral("Engine"));
    connect(command, &QAction::triggered, this, &EngineLoading::openFromDialog);

    // A text box takes drops of its own (dragged text); a motor file goes to the window
    // wherever it is dropped.
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    // The filter sees a box's drag events before the box itself does.
    for (QWidget* control : dropTakers) control->installEventFilter(this);
}

void EngineLoading::setReader(MotorFilesRead::Reader reader) {
    delete read_;
    read_ = new MotorFilesRead(window_, std::move(reader));
}

std::optional<QStringList> EngineLoading::chooseFiles(QWidget& over) { return openDialog_.choose(over); }

AheadSteps EngineLoading::stepsAhead() { return openDialog_.stepsAhead(); }

// Cancelling reads nothing and emits no engineFilesHandled().
void EngineLoading::openFromDialog() {
    if (const std::optional<QStringList> paths = chooseFiles(window_)) load(*paths);
}

void EngineLoading::load(const QStringList& paths) {
    read_->read(paths, [this](std::vector<GuideFile> files) {
        // Returns only after a guide it opened has closed, so the signal can follow at once.
        filesRead(std::move(files));
        emit engineFilesHandled();
    });
}

void EngineLoading::filesRead(std::vector<GuideFile> files) {
    std::vector<GuideRow> rows = MotorGuideRows(files, RocketOf(model_));
    const EngineFilesPlan plan = PlanEngineFiles(files, rows);
    switch (plan.action) {
    case EngineFilesPlan::Action::Refuse: notices_.tellFailure("Cannot load engine", plan.refusal); return;
    case EngineFilesPlan::Action::LoadAtOnce: LoadEngineRow(model_, rows[plan.row], files); return;
    case EngineFilesPlan::Action::Choose: break;
    }
    // Kept in the member before exec(), because files added while the guide runs are appended
    // there.
    guideFiles_ = std::move(files);
    ChooseEngineDialog dialog(std::move(rows), &window_, [this] { addFilesToGuide(); });
    dialog.setWindowModality(Qt::ApplicationModal);
    guide_ = &dialog;
    dialog.exec();
    // A read still under way when the guide closes finds null here and adds nothing.
    guide_ = nullptr;
    // The index counts the dialog's own rows, which may have grown since `rows` was moved into it.
    if (const std::optional<std::size_t> chosen = dialog.chosenRow())
        LoadEngineRow(model_, dialog.rows()[*chosen], guideFiles_);
    guideFiles_.clear();
}

void EngineLoading::addFilesToGuide() {
    if (!guide_) return;
    const std::optional<QStringList> paths = chooseFiles(*guide_);
    if (!paths) return;
    read_->read(*paths, [this](std::vector<GuideFile> files) {
        // The guide may have closed during the read; the files are then dropped, yet the signal is
        // still emitted.
        if (guide_) {
            guide_->addRows(MotorGuideRows(files, RocketOf(model_)));
            for (GuideFile& file : files) guideFiles_.push_back(std::move(file));
        }
        emit engineFilesHandled();
    });
}

bool EngineLoading::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // A QDragEnterEvent is a QDragMoveEvent, so one cast serves both cases.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (motorFilesOf(drag->mimeData()).isEmpty()) break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList paths = motorFilesOf(drop->mimeData());
        // Dragged text carries no motor file and goes on to the box as usual.
        if (paths.isEmpty()) break;
        drop->acceptProposedAction();
        // The dialogs the files may bring up wait until the drag has finished.
        QMetaObject::invokeMethod(
            this, [this, paths] { load(paths); }, Qt::QueuedConnection);
        return true;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace rocket
