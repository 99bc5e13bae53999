// The main window model's outside services, doing nothing but keep the messages it tells
// and the questions it asks (each answered No).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ui/main/main_window_ports.h"

namespace rocket::test {

struct NullPorts : UserNotices, CalculatorDialogs, ResultsFileService, ChartService, MainWindowCloser {
    std::vector<std::string> failures;
    void tellFailure(const std::string& title, const std::string& message) override {
        failures.push_back(title + ": " + message);
    }
    Answer ask(const std::string& title, const std::string& question, Answer) override {
        failures.push_back(title + ": " + question);
        return Answer::No;
    }
    void runAverageThrust(MainFieldWriter&) override {}
    void runCalcCda(MainFieldWriter&) override {}
    std::optional<std::string> chooseFile() override { return std::nullopt; }
    bool mayReplace(const std::string&) override { return false; }
    std::optional<std::string> write(const std::string&, const std::string&) override { return std::nullopt; }
    EmptyCharts emptyCharts() const override { return {}; }
    void present(const ChartPlans&) override {}
    void printBoth() override {}
    void closeAll() override {}
    void closeMainWindow() override {}
};

}  // namespace rocket::test
