#include "ui/main/qt/qt_results_file_service.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include "output/file_writer.h"
#include "output/qt/kept_file_dialog.h"
#include "output/qt/responsive_wait.h"
#include "ui/main/qt/built_ahead.h"

namespace rocket {
namespace {

// The kept dialog gives its window back to the window system while it is hidden: its
// window's image (as large as the dialog) would otherwise stay resident between Charts.
// The dialog itself, with its folder, name and list, stays; the next showing makes a new
// window and draws it afresh.
class KeptFileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void releaseWindow() {
        if (!isVisible()) destroy();
    }
};

}  // namespace

QtResultsFileService::QtResultsFileService(QWidget* owner) : owner_(owner) {}

QtResultsFileService::~QtResultsFileService() { delete dialog_.data(); }

QFileDialog& QtResultsFileService::dialog() {
    if (dialog_) return *dialog_;
    dialog_ = new KeptFileDialog(owner_);
    dialog_->setObjectName(QStringLiteral("FileDialog1"));
    dialog_->setWindowTitle(QStringLiteral("Rocket Altitude"));
    // Qt's own dialog looks and answers the same on every desktop.
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setAcceptMode(QFileDialog::AcceptSave);
    dialog_->setFileMode(QFileDialog::AnyFile);
    // The typed name is not yet the file's name; the question comes once it is.
    dialog_->setOption(QFileDialog::DontConfirmOverwrite);
    dialog_->setNameFilter(QStringLiteral("Text (*.txt)"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    KeepBetweenShowings(*dialog_);
    return *dialog_;
}

AheadSteps QtResultsFileService::stepsAhead() {
    return {[this] { dialog(); }, [this] { DrawUnseen(dialog()); }};
}

std::optional<std::string> QtResultsFileService::chooseFile() {
    QFileDialog& dialog = this->dialog();
    // Each showing after the first proposes the name last chosen, in the folder where the
    // dialog was left, whatever was typed and cancelled since. Setting the name also starts
    // the name box's undo history afresh, which would otherwise grow with every name typed.
    if (!lastName_.isEmpty()) dialog.selectFile(lastName_);
    SortListBeforeShowing(dialog);
    const int answer = dialog.exec();
    static_cast<KeptFileDialog&>(dialog).releaseWindow();
    if (answer != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    lastName_ = QFileInfo(chosen.first()).fileName();
    return QDir::toNativeSeparators(chosen.first()).toStdString();
}

bool QtResultsFileService::mayReplace(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    if (!file.isFile()) return true;
    // The question and buttons Qt's file dialog itself asks with, in the user's language
    // where Qt is translated.
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Rocket Altitude"),
                         QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(file.fileName()),
                         QMessageBox::Yes | QMessageBox::No, owner_);
    question.setDefaultButton(QMessageBox::No);
    question.setWindowModality(Qt::ApplicationModal);
    return question.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtResultsFileService::write(const std::string& path, const std::string& bytes) {
    ResponsiveWait answering;
    return WriteWholeFile(path, bytes, answering.whileWaiting());
}

}  // namespace rocket
