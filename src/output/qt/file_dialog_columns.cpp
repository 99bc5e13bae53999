#include "output/qt/file_dialog_columns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace rocket {
namespace {

// Wide enough for the four columns of an ordinary folder beside the places on the left.
constexpr int kWidth = 780;
// A column is fitted to the entries in view and this many more: a folder of thousands of
// files is not measured whole.
constexpr int kEntriesMeasured = 64;

}  // namespace

void ShowListColumnsWhole(QFileDialog& dialog) {
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() - 40 : kWidth;
    const QSize hint = dialog.sizeHint();
    dialog.resize(std::max(hint.width(), std::min(kWidth, room)), hint.height());
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* files = dialog.findChild<QFileSystemModel*>();
    if (!list || !files) return;
    list->header()->setResizeContentsPrecision(kEntriesMeasured);
    const auto fit = [list] {
        for (int column = 1; column < list->header()->count(); ++column) list->resizeColumnToContents(column);
    };
    QObject::connect(files, &QFileSystemModel::directoryLoaded, list, fit);
    fit();
}

}  // namespace rocket
