#include "output/qt/save_file_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include <algorithm>

#include "output/qt/file_dialog_columns.h"

namespace rocket {

std::optional<ChosenFile> ChooseFileToSave(QWidget* owner, const QString& title, const std::vector<SaveFileType>& types,
                                           const QString& suggestedName) {
    QStringList filters;
    for (const SaveFileType& type : types) filters << type.filter;
    QFileDialog dialog(owner, title, QString(), filters.join(QStringLiteral(";;")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the extension before it asks about replacing a file, so the
    // question is about the file that will really be written.
    const auto typeShown = [&dialog, &filters] {
        return static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
    };
    const auto useExtensionOfType = [&] { dialog.setDefaultSuffix(types.at(typeShown()).extension); };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useExtensionOfType);
    useExtensionOfType();
    dialog.selectFile(suggestedName);
    ShowListColumnsWhole(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ChosenFile{dialog.selectedFiles().constFirst(), typeShown()};
}

}  // namespace rocket
