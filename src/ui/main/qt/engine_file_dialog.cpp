#include "ui/main/qt/engine_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include "output/qt/kept_file_dialog.h"

namespace rocket {

EngineFileDialog::EngineFileDialog(QWidget& owner) : owner_(owner) {}

EngineFileDialog::~EngineFileDialog() { delete dialog_.data(); }

QFileDialog& EngineFileDialog::dialog() {
    if (dialog_) return *dialog_;
    dialog_ = new QFileDialog(&owner_);
    dialog_->setObjectName(QStringLiteral("EngineFileDialog"));
    dialog_->setWindowTitle(QStringLiteral("Open Engine File"));
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    dialog_->setFileMode(QFileDialog::ExistingFiles);
    dialog_->setNameFilter(QStringLiteral("Engine files (*.eng *.rse)"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    KeepBetweenShowings(*dialog_);
    return *dialog_;
}

AheadSteps EngineFileDialog::stepsAhead() {
    // Built, not drawn: drawn unseen, it would come up a device pixel narrower and shorter
    // at a fractional scale than the dialog shown straight away always has.
    return {[this] { dialog(); }};
}

std::optional<QStringList> EngineFileDialog::choose(QWidget& over) {
    QFileDialog& dialog = this->dialog();
    // The names last chosen come back whatever was typed and cancelled since.
    if (lastNames_.size() == 1) {
        dialog.selectFile(lastNames_.constFirst());
    } else if (lastNames_.size() > 1) {
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QLatin1Char('"') + lastNames_.join(QStringLiteral("\" \"")) + QLatin1Char('"'));
    }
    SortListBeforeShowing(dialog);
    // Over the motor guide, the dialog is the guide's for the showing: centred on it and
    // kept above it.
    QWidget* const shownOver = over.window();
    if (shownOver != dialog.parentWidget()) dialog.setParent(shownOver, dialog.windowFlags());
    const int answer = dialog.exec();
    if (dialog.parentWidget() != &owner_) dialog.setParent(&owner_, dialog.windowFlags());
    const QStringList chosen = dialog.selectedFiles();
    if (answer != QDialog::Accepted || chosen.isEmpty()) return std::nullopt;
    // A path typed whole leaves the dialog where it was; it reopens in the chosen files' folder.
    dialog.setDirectory(QFileInfo(chosen.constFirst()).absolutePath());
    lastNames_.clear();
    for (const QString& path : chosen) lastNames_ << QFileInfo(path).fileName();
    return chosen;
}

}  // namespace rocket
