// The results file with its name already chosen: the Save dialog is answered by a fixed
// path, replacing it needs no answer, and the bytes go through the program's own file writer.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "ui/main/main_window_ports.h"

namespace rocket::bench {

class FixedPathResultsFile final : public ResultsFileService {
public:
    FixedPathResultsFile(ResultsFileService& writer, std::string path) : writer_(writer), path_(std::move(path)) {}

    std::optional<std::string> chooseFile() override { return path_; }
    bool mayReplace(const std::string&) override { return true; }
    std::optional<std::string> write(const std::string& path, const std::string& bytes) override {
        return writer_.write(path, bytes);
    }

private:
    ResultsFileService& writer_;
    std::string path_;
};

}  // namespace rocket::bench
