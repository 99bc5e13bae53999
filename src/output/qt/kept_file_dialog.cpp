#include "output/qt/kept_file_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>

namespace rocket {

void CloseCompletionsWithDialog(QFileDialog& dialog) {
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog] {
        for (const QLineEdit* box : dialog.findChildren<QLineEdit*>())
            if (QCompleter* completions = box->completer(); completions && completions->popup())
                completions->popup()->hide();
    });
}

}  // namespace rocket
