// The main window as a model: the nine field texts and the status line, the notes its
// fields show beside their texts, the reactions to text changes, startup, and the
// commands. Knows no windowing toolkit.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/design_sweep.h"
#include "core/failure.h"
#include "core/flight_model.h"
#include "core/flight_notes.h"
#include "motor_files/engine_texts.h"
#include "ui/card/flight_card.h"
#include "ui/main/main_fields.h"
#include "ui/main/main_window_ports.h"

namespace rocket {

class MainWindowModel final : public MainFieldWriter {
public:
    explicit MainWindowModel(MainWindowPorts ports);

    // The view is told of every text the model changes from then on.
    void attachView(MainWindowView* view) { view_ = view; }

    // The loaded handler: initial texts, then every field's whole text selected.
    void load();

    void setText(Field field, const std::string& text) override;
    const std::string& text(Field field) const override;
    const std::string& statusText() const { return status_; }
    void showStatus(const std::string& text) { setStatus(text); }

    void calculate();          // cmdCalc
    void chart();              // cmdChart: design sweep, results file, chart windows
    void openAverageThrust();  // cmdAvgThrust
    void openCalcCda();        // cmdCalcCDA
    void print();              // the Print menu command
    void exit();               // cmdExit

    // The engine fields now hold the texts of `motor`, loaded from its file.
    void engineLoaded(CardMotor motor, EngineTexts texts);
    // The flight the last Calculate read, with the motor where the engine fields still held
    // its texts then; nothing before the first Calculate.
    const std::optional<CardFlight>& lastCalculated() const { return lastCalculated_; }

    const FlightData& flightData() const { return data_; }
    const std::string& resultsFile() const { return resultsFile_; }

private:
    void store(Field field, const std::string& text);  // replace and tell the view, no reaction
    void setStatus(const std::string& text);
    void noteReading(Field field);
    void noteFlights();
    FieldNote flightNoteFor(Field field) const;
    FieldNote resultNoteFor(Field field) const;
    std::optional<double> otherLiftoffWtFlown() const;
    bool changedSinceFlown(Field input) const;
    bool fromEarlierInputs() const;
    void setWeightWarning(const std::string& warning, std::optional<Field> field = std::nullopt);
    void weightChanged(Field field);
    void showLiftoffWeight();
    bool runSweep();
    std::optional<CardMotor> motorInEngineFields() const;
    SweepCell cellOf(const SweepFailure& failure) const;
    std::string sweepFailureText(const SweepFailure& failure) const;
    void showSweepResults();
    void writeResultsFile();

    MainWindowPorts ports_;
    MainWindowView* view_ = nullptr;
    std::array<std::string, kAllFields.size()> texts_{};
    std::string status_ = " ";
    std::string weightWarning_;
    std::array<std::string, kAllFields.size()> readingNotes_{};
    // What the fields show after the last Calculate or Chart: the texts it wrote there, what
    // those results were computed from, and where each field's number comes from in words.
    struct ShownResults {
        bool byCalculate = false;
        std::vector<SignedInput> belowZero;
        double liftoffWt = 0.0;                                // the liftoff weight Calculate flew
        FlightData flown;                                      // the inputs as the command read them
        std::array<std::string, kAllFields.size()> texts{};    // what the command wrote, by field
        std::array<std::string, kAllFields.size()> origins{};  // where those numbers come from
        std::string coastConvention;
    };
    std::optional<ShownResults> results_;
    std::array<FieldNote, kAllFields.size()> flightNotes_{};
    struct LoadedMotor {
        CardMotor motor;
        EngineTexts texts;
    };
    std::optional<LoadedMotor> loadedMotor_;
    std::optional<CardFlight> lastCalculated_;
    FlightData data_;
    SweepTables tables_;
    std::string resultsFile_;
};

}  // namespace rocket
