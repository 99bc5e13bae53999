#include "output/qt/file_dialog_icons.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace rocket {
namespace {

// Qt's own provider, its answers kept: by icon type, and for a file by its kind and its
// type of content, which is all its icon is chosen by.
class KeptFileIconProvider final : public QFileIconProvider {
public:
    QIcon icon(IconType type) const override {
        const std::lock_guard lock(lock_);
        if (const auto kept = types_.find(type); kept != types_.end()) return kept->second;
        return types_.emplace(type, QFileIconProvider::icon(type)).first->second;
    }

    QIcon icon(const QFileInfo& info) const override {
        // The dialog's folder reader asks from its own thread.
        const FileKey key{info.isRoot(),
                          info.isDir(),
                          info.isSymLink(),
                          info.isFile(),
                          info.isRoot() ? info.filePath().toStdString() : std::string(),
                          QMimeDatabase().mimeTypeForFile(info).name().toStdString()};
        const std::lock_guard lock(lock_);
        if (const auto kept = files_.find(key); kept != files_.end()) return kept->second;
        return files_.emplace(key, QFileIconProvider::icon(info)).first->second;
    }

private:
    using FileKey = std::tuple<bool, bool, bool, bool, std::string, std::string>;
    mutable std::mutex lock_;
    mutable std::map<IconType, QIcon> types_;
    mutable std::map<FileKey, QIcon> files_;
};

KeptFileIconProvider& Provider() {
    static KeptFileIconProvider provider;
    return provider;
}

// The style's icons a file dialog shows: its buttons, tool buttons, places and folders.
constexpr QStyle::StandardPixmap kDialogIcons[] = {
    QStyle::SP_DialogOkButton,
    QStyle::SP_DialogCancelButton,
    QStyle::SP_DialogSaveButton,
    QStyle::SP_DialogOpenButton,
    QStyle::SP_DriveHDIcon,
    QStyle::SP_DirHomeIcon,
    QStyle::SP_ComputerIcon,
    QStyle::SP_DirIcon,
    QStyle::SP_FileIcon,
    QStyle::SP_FileDialogBack,
    QStyle::SP_ArrowForward,
    QStyle::SP_FileDialogToParent,
    QStyle::SP_FileDialogListView,
    QStyle::SP_FileDialogDetailedView,
    QStyle::SP_FileDialogNewFolder,
};

constexpr QAbstractFileIconProvider::IconType kProviderIcons[] = {
    QAbstractFileIconProvider::Computer, QAbstractFileIconProvider::Drive, QAbstractFileIconProvider::Folder,
    QAbstractFileIconProvider::File};

}  // namespace

void UseKeptFileIcons(QFileDialog& dialog) { dialog.setIconProvider(&Provider()); }

std::vector<std::function<void()>> FileDialogIconSteps() {
    std::vector<std::function<void()>> steps;
    for (const QStyle::StandardPixmap icon : kDialogIcons)
        steps.emplace_back([icon] { QApplication::style()->standardIcon(icon); });
    for (const QAbstractFileIconProvider::IconType type : kProviderIcons)
        steps.emplace_back([type] { Provider().icon(type); });
    return steps;
}

}  // namespace rocket
