// The results file on the desktop: the Open dialog that names it, and a write that leaves
// either the whole file or none of it.
#pragma once

#include <optional>
#include <string>

#include "ui/main/main_window_ports.h"

class QWidget;

namespace rocket {

class QtResultsFileService final : public ResultsFileService {
public:
    // The dialog is shown modally over `owner` (the main window), or over the whole
    // application without one.
    explicit QtResultsFileService(QWidget* owner = nullptr);

    // Shows FileDialog1, an Open dialog that also takes the name of a file not there yet.
    std::optional<std::string> chooseFile() override;

    // The window the dialog is shown over, once that window exists.
    void setOwner(QWidget* owner) { owner_ = owner; }

    // A regular file (new or existing) is written to a temporary file beside it and put in
    // place only once complete. An existing device or pipe cannot be replaced, so it is
    // written directly.
    std::optional<std::string> write(const std::string& path, const std::string& bytes) override;

private:
    QWidget* owner_ = nullptr;
};

}  // namespace rocket
