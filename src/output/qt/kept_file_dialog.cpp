/*
 * Sets up a file dialog once so that it can be hidden and shown again, and sorts its list before a
 * showing by the column and order its header already indicates.
 */
#include "output/qt/kept_file_dialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>

#include "output/qt/file_dialog_columns.h"
#include "output/qt/file_dialog_icons.h"

namespace rocket {

void KeepBetweenShowings(QFileDialog& dialog) {
    UseKeptFileIcons(dialog);
    // With the dialog as context the connection ends when the dialog does, so the captured
    // reference stays valid.
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog] {
        for (const QLineEdit* box : dialog.findChildren<QLineEdit*>())
            if (QCompleter* completions = box->completer(); completions && completions->popup())
                completions->popup()->hide();
    });
    ShowListColumnsWhole(dialog);
}

void SortListBeforeShowing(QFileDialog& dialog) {
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        list->sortByColumn(list->header()->sortIndicatorSection(), list->header()->sortIndicatorOrder());
}

}  // namespace rocket
