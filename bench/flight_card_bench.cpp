/*
 * Times a button click through to the repaint it causes, on one main window shared by all the
 * runs. RegisterFlightCardInTurns builds a single CardBench that every registered run captures, so
 * the loaded motor, the card's visibility and the current weight carry over from run to run. Each
 * run goes through measure, which calls calculate once per iteration and reports the seconds it
 * returns as manual time.
 */
#include "flight_card_bench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

#include "loop_until_painted.h"
#include "motor_files/motor_file.h"
#include "ui/card/qt/flight_card_window.h"
#include "ui/dialogs/motor_guide.h"
#include "ui/main/engine_command.h"
#include "ui/main/main_window_ports.h"
#include "ui/main/qt/main_window.h"

namespace rocket::bench {
namespace {

// A made-up motor with a thrust curve, so that the card flies the rod on it.
constexpr const char* kMotor = "T16 18 70 3-5-7 0.014175 0.02835 Testworks\n0.05 2.0\n0.2 6.0\n0.6 5.695\n0.8 0.0\n";
// Two rocket weights in turn, so that every Calculate changes what both windows show.
constexpr const char* kRocketWeights[] = {"2", "2.5"};

class NoCharts final : public ChartService {
public:
    EmptyCharts emptyCharts() const override { return {}; }
    void present(const ChartPlans&) override {}
    void printBoth() override {}
    void closeAll() override {}
};

// Declines at every step: no file is chosen and no replacement allowed. The empty result of write
// means success, since a text there would be an error.
class NoResultsFile final : public ResultsFileService {
public:
    std::optional<std::string> chooseFile() override { return std::nullopt; }
    bool mayReplace(const std::string&) override { return false; }
    std::optional<std::string> write(const std::string&, const std::string&) override { return std::nullopt; }
};

// The main window with the motor loaded and the Flight Card built, shown or hidden.
class CardBench {
public:
    // The weight and CDA go in before the motor is loaded, because the guide rows are worked out
    // for the rocket taken from the model.
    CardBench() {
        window_.show();
        const std::vector<GuideFile> files{{"made-up.eng", ReadEngText(kMotor)}};
        window_.model().setText(Field::WtRocket, kRocketWeights[0]);
        window_.model().setText(Field::CDA, "0.75");
        LoadEngineRow(window_.model(), MotorGuideRows(files, RocketOf(window_.model())).front(), files);
        window_.openFlightCard();
        for (QLabel* label : window_.flightCard()->findChildren<QLabel*>())
            if (label->accessibleName() == QLatin1String("Maximum Altitude")) cardAltitude_ = label;
        // findChild gives null when no child has that type and object name; ready() tests for this
        // before a run starts.
        calculateButton_ = window_.clientArea().findChild<QPushButton*>(QStringLiteral("cmdCalc"));
        altitude_ = window_.clientArea().findChild<QLineEdit*>(QStringLiteral("txtMaxAlt"));
        coastTime_ = window_.clientArea().findChild<QLineEdit*>(QStringLiteral("txtCstTime"));
    }

    bool ready() const { return cardAltitude_ && calculateButton_ && altitude_ && coastTime_; }

    // One Calculate with the next rocket weight, timed from the click until the results
    // and, with the card open, the card's altitude have painted; nothing on a time-out.
    std::optional<double> calculate(bool cardOpen) {
        FlightCardWindow& card = *window_.flightCard();
        // Showing or hiding happens only when the state differs, and its painting is finished here
        // so that it stays out of the timed part.
        if (card.isVisible() != cardOpen) {
            card.setVisible(cardOpen);
            if (cardOpen) {
                card.refresh();
                if (!WaitUntilPainted(*cardAltitude_, *cardAltitude_)) return std::nullopt;
            } else {
                QCoreApplication::processEvents();
            }
        }
        // Starts at 0, the weight the constructor entered, so the first call enters "2.5", the
        // second "2", and so on across runs.
        next_ = 1 - next_;
        window_.model().setText(Field::WtRocket, kRocketWeights[next_]);
        // A hidden card's label gets no paint, so with the card closed the coast time field takes
        // its place as the second widget awaited.
        const auto times = RunUntilPainted([this] { calculateButton_->click(); }, *altitude_,
                                           cardOpen ? static_cast<QWidget&>(*cardAltitude_) : *coastTime_);
        if (!times) return std::nullopt;
        return times->totalSeconds;
    }

private:
    // Declared before window_, which is built with both services, so they also outlive it on
    // destruction.
    NoCharts charts_;
    NoResultsFile resultsFile_;
    MainWindow window_{charts_, &resultsFile_};
    QLabel* cardAltitude_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QLineEdit* altitude_ = nullptr;
    QLineEdit* coastTime_ = nullptr;
    int next_ = 0;
};

void measure(benchmark::State& state, CardBench& bench, bool cardOpen) {
    if (!bench.ready()) {
        state.SkipWithError("the main window or its Flight Card lacks a control");
        return;
    }
    for (auto _ : state) {
        const std::optional<double> seconds = bench.calculate(cardOpen);
        if (!seconds) {
            state.SkipWithError("the windows did not paint after Calculate");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

}  // namespace

void RegisterFlightCardInTurns(int turns, int iterations) {
    // The lambdas share ownership, keeping the window alive after this function returns and until
    // the runs are done. Its widgets are created here, so the QApplication must already exist.
    const auto bench = std::make_shared<CardBench>();
    for (int t = 0; t < turns; ++t) {
        // Two turns give open, closed, open, closed.
        for (const bool cardOpen : {true, false}) {
            benchmark::RegisterBenchmark(
                cardOpen ? "BM_CalculateWithCardOpen" : "BM_CalculateAlone",
                [bench, cardOpen](benchmark::State& state) { measure(state, *bench, cardOpen); })
                ->Repetitions(1)
                ->Iterations(iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace rocket::bench
