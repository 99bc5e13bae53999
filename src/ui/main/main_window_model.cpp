#include "ui/main/main_window_model.h"

#include <algorithm>
#include <cmath>

#include "core/failure_messages.h"
#include "core/numbers.h"
#include "core/sweep_peaks.h"
#include "output/file_and_print_messages.h"
#include "output/results_file.h"
#include "ui/charts/chart_plan.h"

namespace rocket {
namespace {

constexpr const char* kNoResultsFile = "No results file written";
constexpr const char* kCannotChart = "Cannot chart";

std::size_t slot(Field field) { return static_cast<std::size_t>(field); }

// The fields whose numbers Calculate, Chart or the liftoff weight read.
bool isReadAsNumber(Field field) {
    switch (field) {
    case Field::WtRocket:
    case Field::WtEng:
    case Field::WtProp:
    case Field::AvgThrust:
    case Field::BurnTime:
    case Field::CDA: return true;
    default: return false;
    }
}

// A weight that cannot be added into the liftoff weight: its text, or (no field) the sum.
std::string weightWarningText(Step step) {
    return FailureText(FailureOf(FailedCommand::LiftoffWeight, ArithmeticError(FailureKind::Overflow, step)));
}

Step readingOf(Field weightField) { return weightField == Field::WtRocket ? Step::ReadWtRocket : Step::ReadWtEng; }

std::optional<SignedInput> signedInputOf(Field field) {
    switch (field) {
    case Field::BurnTime: return SignedInput::BurnTime;
    case Field::WtProp: return SignedInput::WtProp;
    case Field::WtEng: return SignedInput::WtEng;
    case Field::WtRocket: return SignedInput::WtRocket;
    default: return std::nullopt;
    }
}

// The inputs below zero that a command flew with, in the order of SignedInput. The sweep
// does not use the rocket weight.
std::vector<SignedInput> inputsBelowZero(const FlightData& data, bool withRocketWeight) {
    std::vector<SignedInput> below;
    if (data.BurnTime < 0.0) below.push_back(SignedInput::BurnTime);
    if (data.WtProp < 0.0) below.push_back(SignedInput::WtProp);
    if (data.WtEng < 0.0) below.push_back(SignedInput::WtEng);
    if (withRocketWeight && data.WtRocket < 0.0) below.push_back(SignedInput::WtRocket);
    return below;
}

// The inputs whose numbers a command's results depend on: Calculate flies the rocket, the
// sweep the engine alone.
std::vector<Field> inputsOfResults(bool byCalculate) {
    if (byCalculate)
        return {Field::WtRocket, Field::WtEng, Field::WtProp, Field::AvgThrust, Field::BurnTime, Field::CDA};
    return {Field::WtEng, Field::WtProp, Field::AvgThrust, Field::BurnTime};
}

double flownValue(const FlightData& flown, Field input) {
    switch (input) {
    case Field::WtRocket: return flown.WtRocket;
    case Field::WtEng: return flown.WtEng;
    case Field::WtProp: return flown.WtProp;
    case Field::AvgThrust: return flown.AvgThrust;
    case Field::BurnTime: return flown.BurnTime;
    case Field::CDA: return flown.CDA;
    default: return 0.0;
    }
}

// The flight at the sweep's kept coast-time peak, on the first CDA's curve.
FlightInputs peakCoastFlight(const FlightData& data, const SweepTables& tables) {
    const std::size_t w = FirstCurvePeak(tables, SweptQuantity::CoastTime).kept;
    return {tables.liftoffWeights[w], tables.meanBurnWeights[w],
            tables.cdaValues[0],      data.WtProp,
            data.AvgThrust,           data.BurnTime};
}

std::string emptyChartsQuestion(const EmptyCharts& empty) {
    if (empty.altitude && empty.coastTime)
        return "The charts are empty: no Chart has filled them yet. Print them anyway?";
    return std::string("The ") + (empty.altitude ? "altitude" : "coast time") +
           " chart is empty: its window was closed after the last Chart. Print both charts anyway?";
}

// The texts the controls hold when the window is created, before it is loaded, in the order
// of Field: LiftoffWt, WtRocket, WtEng, WtProp, AvgThrust, BurnTime, CDA, MaxAlt, CstTime.
std::array<std::string, kAllFields.size()> textsAtCreation() { return {"", " ", " ", " ", " ", "", " .75", "0", "0"}; }

}  // namespace

MainWindowModel::MainWindowModel(MainWindowPorts ports) : ports_(ports), texts_(textsAtCreation()) {}

void MainWindowModel::load() {
    setText(Field::LiftoffWt, "0");
    setText(Field::WtRocket, "0");
    setText(Field::WtEng, "0");
    setText(Field::WtProp, "0");
    setText(Field::AvgThrust, "0");
    setText(Field::BurnTime, "0");
    setText(Field::CDA, GeneralText(0.75));
    setText(Field::MaxAlt, "0");
    setText(Field::CstTime, "0");
    if (view_)
        for (Field field : kAllFields) view_->selectWholeText(field);
}

const std::string& MainWindowModel::text(Field field) const { return texts_[slot(field)]; }

void MainWindowModel::store(Field field, const std::string& text) {
    texts_[slot(field)] = text;
    if (view_) view_->fieldTextChanged(field, text);
    noteReading(field);
    noteFlights();
}

void MainWindowModel::noteReading(Field field) {
    if (!isReadAsNumber(field)) return;
    const FieldNote note = ReadingNoteFor(text(field));
    if (note.description == readingNotes_[slot(field)]) return;
    readingNotes_[slot(field)] = note.description;
    if (view_) view_->readingNoteChanged(field, note);
}

void MainWindowModel::noteFlights() {
    for (Field field : kAllFields) {
        FieldNote note = flightNoteFor(field);
        FieldNote& shown = flightNotes_[slot(field)];
        if (note == shown) continue;
        shown = std::move(note);
        if (view_) view_->flightNoteChanged(field, shown);
    }
}

// The liftoff weight the results shown were flown with, where the liftoff weight field shows
// another: the field is never read, and Chart and the weight fields write it.
std::optional<double> MainWindowModel::otherLiftoffWtFlown() const {
    if (!results_ || !results_->byCalculate) return std::nullopt;
    const auto shown = TryReadNumber(text(Field::LiftoffWt));
    if (shown && GeneralText(*shown) == GeneralText(results_->liftoffWt)) return std::nullopt;
    return results_->liftoffWt;
}

// Whether an input's text no longer reads as the number the results shown were flown with.
bool MainWindowModel::changedSinceFlown(Field input) const {
    const auto value = TryReadNumber(text(input));
    return !value || *value != flownValue(results_->flown, input);
}

bool MainWindowModel::fromEarlierInputs() const {
    return std::ranges::any_of(inputsOfResults(results_->byCalculate),
                               [this](Field input) { return changedSinceFlown(input); });
}

// An input is marked while its text reads below zero; a result field while it holds the
// text its command wrote, so its note is about what it shows.
FieldNote MainWindowModel::flightNoteFor(Field field) const {
    if (const auto input = signedInputOf(field)) {
        const auto value = TryReadNumber(text(field));
        return value && *value < 0.0 ? BelowZeroNote(*input) : FieldNote{};
    }
    if (!results_) return {};
    const bool altitudeShown = text(Field::MaxAlt) == results_->texts[slot(Field::MaxAlt)];
    const bool coastTimeShown = text(Field::CstTime) == results_->texts[slot(Field::CstTime)];
    if (field == Field::LiftoffWt && results_->byCalculate) {
        const auto other = otherLiftoffWtFlown();
        return other && (altitudeShown || coastTimeShown) ? LiftoffNotUsedNote(*other) : FieldNote{};
    }
    return resultNoteFor(field);
}

// Where the number of a field the last command wrote comes from, while the field shows it.
// Chart's liftoff weight is the engine weight plus the heaviest rocket of the sweep, its
// CDA the first of the sweep: neither changes with any other input.
FieldNote MainWindowModel::resultNoteFor(Field field) const {
    const std::string& origin = results_->origins[slot(field)];
    if (origin.empty() || text(field) != results_->texts[slot(field)]) return {};
    switch (field) {
    case Field::LiftoffWt: return changedSinceFlown(Field::WtEng) ? FieldNote{} : FieldNote{"", origin};
    case Field::CDA: return {"", origin};
    case Field::MaxAlt:
    case Field::CstTime:
        return WithOrigin({origin, fromEarlierInputs(), field == Field::CstTime ? results_->coastConvention : ""},
                          ResultsNote({results_->belowZero, otherLiftoffWtFlown()}));
    default: return {};
    }
}

void MainWindowModel::setText(Field field, const std::string& text) {
    store(field, text);
    switch (field) {
    case Field::WtRocket:
    case Field::WtEng: weightChanged(field); break;
    case Field::AvgThrust: setStatus(""); break;
    default: break;
    }
}

void MainWindowModel::setStatus(const std::string& text) {
    status_ = text;
    if (view_) view_->statusTextChanged(text);
}

void MainWindowModel::setWeightWarning(const std::string& warning, std::optional<Field> field) {
    if (warning == weightWarning_) return;
    weightWarning_ = warning;
    if (view_) view_->weightWarningChanged(warning, field);
}

// Keeps WtRocket and WtEng equal to their fields and shows their sum. A text whose number
// is beyond the double range, or a sum that overflows, leaves the liftoff weight as it was.
void MainWindowModel::weightChanged(Field field) {
    const auto value = TryReadNumber(text(field));
    if (!value) {
        setWeightWarning(weightWarningText(readingOf(field)), field);
        return;
    }
    (field == Field::WtRocket ? data_.WtRocket : data_.WtEng) = *value;
    showLiftoffWeight();
}

void MainWindowModel::showLiftoffWeight() {
    const auto rocketWeight = TryReadNumber(text(Field::WtRocket));
    const auto engineWeight = TryReadNumber(text(Field::WtEng));
    for (const auto& [field, weight] :
         {std::pair{Field::WtRocket, rocketWeight}, std::pair{Field::WtEng, engineWeight}})
        if (!weight) {
            setWeightWarning(weightWarningText(readingOf(field)), field);
            return;
        }
    const double sum = *rocketWeight + *engineWeight;
    if (!std::isfinite(sum)) {
        setWeightWarning(weightWarningText(Step::LiftoffWeight));
        return;
    }
    setWeightWarning("");
    store(Field::LiftoffWt, GeneralText(sum));
}

void MainWindowModel::calculate() {
    // A weight text that could not be read has left its stored weight behind; computing
    // with it would show a flight for a rocket other than the one entered.
    if (!weightWarning_.empty()) {
        ports_.notices.tellFailure("Cannot calculate", weightWarning_);
        return;
    }
    try {
        MaxAlt(data_, {text(Field::WtProp), text(Field::AvgThrust), text(Field::BurnTime), text(Field::CDA)});
    } catch (const ArithmeticError& error) {
        lastCalculated_ = CardFlight{data_, error, motorInEngineFields()};
        if (view_) view_->flightCalculated();
        ports_.notices.tellFailure("Cannot calculate", FailureText(FailureOf(FailedCommand::Calculate, error, data_)));
        return;
    }
    lastCalculated_ = CardFlight{data_, std::nullopt, motorInEngineFields()};
    ShownResults& shown = results_.emplace(ShownResults());
    shown.byCalculate = true;
    shown.belowZero = inputsBelowZero(data_, true);
    shown.liftoffWt = data_.LiftoffWt;
    shown.flown = data_;
    shown.texts[slot(Field::MaxAlt)] = FormatTwoDecimals(data_.MaxAltitude);
    shown.texts[slot(Field::CstTime)] = FormatTwoDecimals(data_.CoastTime);
    shown.origins[slot(Field::MaxAlt)] = CalculatedAltitudeOrigin(data_.MaxAltitude);
    shown.origins[slot(Field::CstTime)] = CalculatedOrigin();
    shown.coastConvention = CoastConvention(FlightInputsOf(data_));
    for (Field field : {Field::MaxAlt, Field::CstTime}) store(field, shown.texts[slot(field)]);
    if (view_) view_->flightCalculated();
}

void MainWindowModel::engineLoaded(CardMotor motor, EngineTexts texts) {
    loadedMotor_ = LoadedMotor{std::move(motor), std::move(texts)};
}

// The loaded motor, while the four engine fields hold its texts as loading wrote them.
std::optional<CardMotor> MainWindowModel::motorInEngineFields() const {
    if (!loadedMotor_) return std::nullopt;
    const EngineTexts& loaded = loadedMotor_->texts;
    if (text(Field::AvgThrust) != loaded.avgThrust || text(Field::BurnTime) != loaded.burnTime ||
        text(Field::WtProp) != loaded.wtProp || text(Field::WtEng) != loaded.wtEng)
        return std::nullopt;
    return loadedMotor_->motor;
}

// Runs the sweep on the standard grid. Where the grid's heaviest rockets are too heavy for
// the engine and a smaller step's are not, the user may have those charted instead.
bool MainWindowModel::runSweep() {
    const SweepTexts texts{text(Field::AvgThrust), text(Field::WtProp), text(Field::BurnTime), text(Field::WtEng)};
    auto failure = RunDesignSweep(data_, tables_, texts);
    if (failure) {
        const std::string told = sweepFailureText(*failure);
        const bool liftOffStop = failure->cell && IsLiftOffStop(cellOf(*failure), failure->error.kind());
        const auto step = liftOffStop ? LiftingRocketWeightStep(data_) : std::nullopt;
        if (!step) {
            ports_.notices.tellFailure(kCannotChart, told);
            return false;
        }
        if (ports_.notices.ask(kCannotChart, told + "\n\n" + LighterChartOffer(*step), Answer::Yes) == Answer::No)
            return false;
        failure = RunDesignSweep(data_, tables_, texts, *step);
        if (failure) {
            ports_.notices.tellFailure(kCannotChart, sweepFailureText(*failure));
            return false;
        }
    }
    showSweepResults();
    return true;
}

SweepCell MainWindowModel::cellOf(const SweepFailure& failure) const {
    return {*failure.cell, tables_.rocketWeights[failure.weightIndex]};
}

std::string MainWindowModel::sweepFailureText(const SweepFailure& failure) const {
    std::optional<SweepCell> cell;
    if (failure.cell) cell = cellOf(failure);
    return FailureText(FailureOf(FailedCommand::Chart, failure.error, data_, cell));
}

void MainWindowModel::showSweepResults() {
    ShownResults& shown = results_.emplace(ShownResults());
    shown.belowZero = inputsBelowZero(data_, false);
    shown.flown = data_;
    shown.texts[slot(Field::LiftoffWt)] = GeneralText(tables_.liftoffWeights.back());
    shown.texts[slot(Field::CDA)] = GeneralText(tables_.cdaValues.front());
    shown.texts[slot(Field::MaxAlt)] = FormatOneDecimal(data_.MaxAltitude);
    shown.texts[slot(Field::CstTime)] = FormatTwoDecimals(data_.CoastTime);
    SweepOrigins origins = SweepOriginsOf(data_, tables_);
    shown.origins[slot(Field::LiftoffWt)] = std::move(origins.liftoffWt);
    shown.origins[slot(Field::CDA)] = std::move(origins.cda);
    shown.origins[slot(Field::MaxAlt)] = std::move(origins.maxAlt);
    shown.origins[slot(Field::CstTime)] = std::move(origins.cstTime);
    shown.coastConvention = CoastConvention(peakCoastFlight(data_, tables_));
    for (Field field : {Field::LiftoffWt, Field::CDA, Field::MaxAlt, Field::CstTime})
        store(field, shown.texts[slot(field)]);
}

// Writes the results file. Whatever becomes of the file, the sweep's results are sound,
// so the Chart command goes on to the charts afterwards. The status line names the file
// only once it holds the results shown.
void MainWindowModel::writeResultsFile() {
    // From here on the fields show this sweep's results, which no file named earlier holds.
    setStatus("");
    const auto chosen = ports_.resultsFile.chooseFile();
    if (!chosen) {
        ports_.notices.tellFailure(kNoResultsFile, ResultsFileFailureText(ResultsFileFailure::NotChosen, {}));
        return;
    }
    resultsFile_ = *chosen;
    const auto path = ApplyExtensionRule(*chosen);
    if (!path) {
        ports_.notices.tellFailure(kNoResultsFile, ResultsFileFailureText(ResultsFileFailure::NameTooShort, *chosen));
        return;
    }
    resultsFile_ = *path;
    // Asked only now, about the name with its extension: that is the file written.
    if (!ports_.resultsFile.mayReplace(resultsFile_)) {
        ports_.notices.tellFailure(kNoResultsFile,
                                   ResultsFileFailureText(ResultsFileFailure::KeptAsItWas, resultsFile_));
        return;
    }
    const std::string bytes = ResultsFileText(data_, tables_);
    if (const auto problem = ports_.resultsFile.write(resultsFile_, bytes)) {
        ports_.notices.tellFailure(kNoResultsFile,
                                   ResultsFileFailureText(ResultsFileFailure::NotWritten, resultsFile_, *problem));
        return;
    }
    setStatus(ResultsFileWrittenText(resultsFile_));
}

void MainWindowModel::chart() {
    if (!runSweep()) return;
    writeResultsFile();
    ChartPlans plans;
    try {
        plans = BuildChartPlans(data_, tables_);
    } catch (const ArithmeticError& error) {
        ports_.notices.tellFailure(kCannotChart, FailureText(FailureOf(FailedCommand::ChartAxes, error)));
        return;
    }
    ports_.charts.present(plans);
}

void MainWindowModel::openAverageThrust() { ports_.dialogs.runAverageThrust(*this); }
void MainWindowModel::openCalcCda() { ports_.dialogs.runCalcCda(*this); }
// Charts that no Chart has filled print as empty axes, which is seldom what is wanted.
void MainWindowModel::print() {
    const EmptyCharts empty = ports_.charts.emptyCharts();
    if (empty.any() && ports_.notices.ask("Print", emptyChartsQuestion(empty), Answer::No) == Answer::No) return;
    ports_.charts.printBoth();
}

void MainWindowModel::exit() {
    ports_.closer.closeMainWindow();
    ports_.charts.closeAll();
}

}  // namespace rocket
