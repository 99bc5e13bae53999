// The results file on the desktop: the Save dialog that names it, the question before a
// stored file is replaced, and the writing.
#pragma once

#include <optional>
#include <string>

#include <QPointer>
#include <QString>

#include "ui/main/main_window_ports.h"
#include "ui/main/qt/built_ahead.h"

class QFileDialog;
class QWidget;

namespace rocket {

class QtResultsFileService final : public ResultsFileService {
public:
    // The dialogs are shown modally over `owner` (the main window), or over the whole
    // application without one.
    explicit QtResultsFileService(QWidget* owner = nullptr);
    ~QtResultsFileService() override;
    QtResultsFileService(const QtResultsFileService&) = delete;
    QtResultsFileService& operator=(const QtResultsFileService&) = delete;

    // Shows FileDialog1, a Save dialog for text files. It asks nothing about a file that
    // exists: the name it returns may still get an extension, and mayReplace asks about the
    // file that is really written. The dialog is built at its first showing and kept: it
    // reopens in the folder where it was left, proposing the name last chosen.
    std::optional<std::string> chooseFile() override;

    // Building the dialog and drawing it once where no one sees it, as steps to run ahead
    // (built_ahead.h), so that the first Chart shows it as fast as a later one: its layout,
    // style, icons, glyphs and the first folder's list are ready by then.
    AheadSteps stepsAhead();

    // Asks, in the toolkit's own words, before a regular file is replaced. A device or a
    // pipe holds nothing to lose and is not asked about.
    bool mayReplace(const std::string& path) override;

    // See WriteWholeFile: either the whole new content or, where an existing file can only
    // be written where it stands, that file written in place.
    std::optional<std::string> write(const std::string& path, const std::string& bytes) override;

private:
    // The dialog, built at the first call and kept to the end. One built anew for each
    // Chart brings new icons (its tool buttons', its file list's), and every new icon painted
    // leaves its pixmaps in Qt's application-wide pixmap cache under a key that is never
    // used again: some 17 kB a Chart, until the cache is full at 10 MB.
    QFileDialog& dialog();

    QWidget* owner_ = nullptr;
    // A child of the owner where there is one, so it may already be gone.
    QPointer<QFileDialog> dialog_;
    QString lastName_;  // the file name part of the last name chosen
};

}  // namespace rocket
