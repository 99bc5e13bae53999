// The results file on the desktop: the Save dialog that names it, the question before a
// stored file is replaced, and the writing.
#pragma once

#include <optional>
#include <string>

#include "ui/main/main_window_ports.h"

class QWidget;

namespace rocket {

class QtResultsFileService final : public ResultsFileService {
public:
    // The dialogs are shown modally over `owner` (the main window), or over the whole
    // application without one.
    explicit QtResultsFileService(QWidget* owner = nullptr);

    // Shows FileDialog1, a Save dialog for text files. It asks nothing about a file that
    // exists: the name it returns may still get an extension, and mayReplace asks about the
    // file that is really written.
    std::optional<std::string> chooseFile() override;

    // Asks, in the toolkit's own words, before a regular file is replaced. A device or a
    // pipe holds nothing to lose and is not asked about.
    bool mayReplace(const std::string& path) override;

    // See WriteWholeFile: either the whole new content or, where an existing file can only
    // be written where it stands, that file written in place.
    std::optional<std::string> write(const std::string& path, const std::string& bytes) override;

private:
    QWidget* owner_ = nullptr;
};

}  // namespace rocket
