// The motor guide as the program builds it, beside what it cannot do without: a RASP file of
// 889 made-up motors read and ranked for a rocket, beside the same file read alone; and the
// Choose Engine window built from those rows, shown until its table has painted, closed and
// deleted, beside a bare table in a bare dialog of the same size holding the same texts.
#include "motor_guide_bench.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QDialog>
#include <QHeaderView>
#include <QSize>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "loop_until_painted.h"
#include "motor_files/motor_file.h"
#include "ui/dialogs/motor_guide.h"
#include "ui/dialogs/qt/choose_engine_dialog.h"

namespace rocket::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMotors = kGuideBenchMotors;

// The rocket on the main window: 2 oz, CDA 0.75, a 3 ft rod.
const GuideRocket kRocket{2.0, "0.75", 36.0};

// The same numbers on every run with every standard library: only the engine's own output,
// which the standard fixes, is used.
class MadeUpNumbers {
public:
    double between(double low, double high) {
        return low + (high - low) * (static_cast<double>(engine_()) / 4294967296.0);
    }
    std::size_t below(std::size_t count) { return static_cast<std::size_t>(engine_() % count); }

private:
    std::mt19937 engine_{889u};
};

struct ImpulseClassRange {
    const char* letter;
    double topImpulse;  // N s; the class starts at half of it
    int diameter;       // mm
};

constexpr ImpulseClassRange kClasses[] = {
    {"1/4A", 0.625, 13}, {"1/2A", 1.25, 13}, {"A", 2.5, 18},   {"B", 5.0, 18},   {"C", 10.0, 18},  {"D", 20.0, 24},
    {"E", 40.0, 24},     {"F", 80.0, 29},    {"G", 160.0, 29}, {"H", 320.0, 38}, {"I", 640.0, 38}, {"J", 1280.0, 54},
};
constexpr const char* kSuffixes[] = {"", "", "", "T", "W", "J"};
constexpr const char* kDelays[] = {"3-5-7", "0-4-6", "P", "4-6-8"};
constexpr const char* kMakers[] = {"Northfield", "Skyline Motors", "Bluestem Rocketry", "Kestrel",
                                   "Prairie Propulsion"};

struct CurveTexts {
    std::vector<std::string> times, thrusts;
};

// `points` points over `burn` seconds carrying `impulse`: a rise to a peak, a plateau that
// sags, then a tail to 0 or, where `openEnd`, to a small thrust.
CurveTexts MadeUpCurve(MadeUpNumbers& numbers, double impulse, double burn, std::size_t points, bool openEnd) {
    const double peakAt = numbers.between(0.05, 0.2);
    const double peak = numbers.between(1.4, 2.6);
    const double plateau = numbers.between(0.6, 1.0);
    const double tailFrom = numbers.between(0.75, 0.92);
    const auto shape = [&](double x) {
        if (x <= peakAt) return peak * x / peakAt;
        if (x <= peakAt + 0.1) return peak + (plateau - peak) * (x - peakAt) / 0.1;
        const double sagged = plateau * 0.8;
        if (x <= tailFrom) return plateau + (sagged - plateau) * (x - peakAt - 0.1) / (tailFrom - peakAt - 0.1);
        return sagged * (1.0 - x) / (1.0 - tailFrom);
    };
    std::vector<double> relative;
    double area = 0.0, before = 0.0;  // the curve starts at 0 N at ignition
    for (std::size_t i = 1; i <= points; ++i) {
        relative.push_back(shape(static_cast<double>(i) / static_cast<double>(points)));
        area += (before + relative.back()) / 2.0 / static_cast<double>(points);
        before = relative.back();
    }
    const double newtons = impulse / (area * burn);
    CurveTexts curve;
    char text[32];
    for (std::size_t i = 0; i < points; ++i) {
        std::snprintf(text, sizeof text, "%.4f", burn * static_cast<double>(i + 1) / static_cast<double>(points));
        curve.times.push_back(text);
        const bool last = i + 1 == points;
        const double thrust = last && openEnd ? std::max(0.01, 0.02 * impulse / burn) : relative[i] * newtons;
        std::snprintf(text, sizeof text, "%.3f", thrust);
        curve.thrusts.push_back(text);
    }
    return curve;
}

// A RASP file of kMotors plausible motors; the one in the middle has two points out of time
// order.
std::string MadeUpMotorFile() {
    MadeUpNumbers numbers;
    std::string file = "; Motors made up by rocket_bench for the motor guide: none is a real motor.\n";
    char line[160];
    for (std::size_t m = 0; m < kMotors; ++m) {
        const ImpulseClassRange& range = kClasses[numbers.below(std::size(kClasses))];
        const double impulse = numbers.between(range.topImpulse * 0.5, range.topImpulse);
        const double burn = range.topImpulse < 10.0 ? numbers.between(0.2, 1.0) : numbers.between(0.5, 3.5);
        const long average = std::max(1L, std::lround(impulse / burn));
        const double propellant = impulse / (9.81 * numbers.between(70.0, 190.0));
        const double total = propellant * numbers.between(1.5, 2.5) + 0.002;
        std::snprintf(line, sizeof line, "%s%ld%s %d %ld %s %.5f %.5f %s\n", range.letter, average,
                      kSuffixes[numbers.below(std::size(kSuffixes))], range.diameter,
                      std::lround(numbers.between(45.0, 400.0)), kDelays[numbers.below(std::size(kDelays))], propellant,
                      total, kMakers[numbers.below(std::size(kMakers))]);
        file += line;
        const std::size_t points = 10 + numbers.below(31);
        CurveTexts curve = MadeUpCurve(numbers, impulse, burn, points, numbers.below(7) == 0);
        if (m == kMotors / 2) std::swap(curve.times[3], curve.times[4]);
        for (std::size_t i = 0; i < points; ++i) file += "   " + curve.times[i] + " " + curve.thrusts[i] + "\n";
    }
    return file;
}

// What the reader and the guide must have made of the file, so that the benchmarks measure
// the work the guide does on real files: an empty text when all is as it should be.
std::string CheckedReading(const MotorFileReading& reading, const std::vector<GuideRow>& rows) {
    if (reading.problem) return "the made-up motor file was refused as a whole";
    if (reading.entries.size() != kMotors || reading.usableCount() != kMotors - 1)
        return "the made-up motor file did not give " + std::to_string(kMotors - 1) + " usable motors and one wrong";
    std::size_t openEnds = 0;
    for (const MotorEntry& entry : reading.entries) openEnds += entry.motor.openEndThrust.empty() ? 0 : 1;
    if (openEnds == 0) return "no made-up motor's curve ends above 0";
    if (rows.size() != kMotors) return "the guide did not give one row per motor";
    std::size_t flown = 0;
    for (const GuideRow& row : rows) flown += row.cell(GuideColumn::MaxAltitude).text.empty() ? 0 : 1;
    if (flown < kMotors / 2) return "the guide flew fewer than half of the motors";
    return {};
}

// The window built from `rows` the way the program builds it.
std::unique_ptr<ChooseEngineDialog> GuideWindow(std::vector<GuideRow> rows) {
    return std::make_unique<ChooseEngineDialog>(std::move(rows), nullptr, std::function<void()>{});
}

QTableView* GuideTable(ChooseEngineDialog& window) {
    return window.findChild<QTableView*>(QStringLiteral("tblEngines"));
}

// Shows `window` from an event loop of its own, as a command would, until `table`'s viewport
// has painted, then closes it; false when it has not painted.
bool ShowOnce(QDialog& window, QAbstractItemView& table) {
    const bool painted = RunUntilPainted([&] { window.show(); }, *table.viewport(), *table.viewport()).has_value();
    window.close();
    return painted;
}

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The file and the rows made from it once, their texts, and the size the Choose Engine
// window takes, shared by every turn.
class GuideBench {
public:
    GuideBench() {
        if (!folder_.isValid()) {
            problem_ = "no temporary folder for the made-up motor file";
            return;
        }
        std::ofstream(path_, std::ios::binary) << MadeUpMotorFile();
        const MotorFileReading reading = ReadMotorFile(path_);
        rows_ = MotorGuideRows({{path_, reading}}, kRocket);
        problem_ = CheckedReading(reading, rows_);
        if (!problem_.empty()) return;
        for (const char* header : kGuideHeaders) headers_.push_back(QString::fromUtf8(header));
        for (const GuideRow& row : rows_)
            for (const GuideCell& cell : row.cells) texts_.push_back(QString::fromStdString(cell.text));
        // One unmeasured showing of each first: the fonts and the style's caches filled.
        const std::unique_ptr<ChooseEngineDialog> window = GuideWindow(rows_);
        QTableView* table = GuideTable(*window);
        if (!table || !ShowOnce(*window, *table)) {
            problem_ = "the Choose Engine window's table was not painted";
            return;
        }
        windowSize_ = window->size();
        if (!bareTableShown()) problem_ = "the bare table was not painted";
    }

    // Why the benchmarks cannot run; empty when they can.
    const std::string& problem() const { return problem_; }
    const std::string& path() const { return path_; }
    const std::vector<GuideRow>& rows() const { return rows_; }

    // A bare QTableWidget in a bare QDialog of the window's size, with the same headers and
    // texts, built, shown until painted, closed and deleted; false when it has not painted.
    bool bareTableShown() const {
        QDialog window;
        auto* table = new QTableWidget(static_cast<int>(rows_.size()), static_cast<int>(kGuideColumnCount), &window);
        table->setHorizontalHeaderLabels(headers_);
        table->verticalHeader()->hide();
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                table->setItem(
                    row, column,
                    new QTableWidgetItem(
                        texts_[static_cast<std::size_t>(row) * kGuideColumnCount + static_cast<std::size_t>(column)]));
        (new QVBoxLayout(&window))->addWidget(table);
        window.resize(windowSize_);
        return ShowOnce(window, *table);
    }

private:
    QTemporaryDir folder_;
    std::string path_ = folder_.filePath(QStringLiteral("made-up.eng")).toStdString();
    std::vector<GuideRow> rows_;
    QStringList headers_;
    std::vector<QString> texts_;  // row by row
    QSize windowSize_;
    std::string problem_;
};

bool Unready(benchmark::State& state, const GuideBench& bench) {
    if (bench.problem().empty()) return false;
    state.SkipWithError(bench.problem().c_str());
    return true;
}

void BM_MotorGuideReadAlone(benchmark::State& state, const GuideBench& bench) {
    if (Unready(state, bench)) return;
    for (auto _ : state) {
        MotorFileReading reading = ReadMotorFile(bench.path());
        if (reading.entries.size() != kMotors) {
            state.SkipWithError("the made-up motor file was read otherwise");
            break;
        }
        benchmark::DoNotOptimize(reading);
    }
}

void BM_MotorGuideReadAndRank(benchmark::State& state, const GuideBench& bench) {
    if (Unready(state, bench)) return;
    for (auto _ : state) {
        std::vector<GuideFile> files;
        files.push_back({bench.path(), ReadMotorFile(bench.path())});
        std::vector<GuideRow> rows = MotorGuideRows(files, kRocket);
        if (rows.size() != kMotors) {
            state.SkipWithError("the guide did not give one row per motor");
            break;
        }
        benchmark::DoNotOptimize(rows);
    }
}

// From building the window to its deletion; the rows it is given are copied untimed.
void BM_MotorGuideShown(benchmark::State& state, const GuideBench& bench) {
    if (Unready(state, bench)) return;
    for (auto _ : state) {
        std::vector<GuideRow> rows = bench.rows();
        const Clock::time_point start = Clock::now();
        std::unique_ptr<ChooseEngineDialog> window = GuideWindow(std::move(rows));
        QTableView* table = GuideTable(*window);
        if (!table || !ShowOnce(*window, *table)) {
            state.SkipWithError("the Choose Engine window's table was not painted");
            break;
        }
        window.reset();
        state.SetIterationTime(SecondsSince(start));
    }
}

void BM_MotorGuideBareTable(benchmark::State& state, const GuideBench& bench) {
    if (Unready(state, bench)) return;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!bench.bareTableShown()) {
            state.SkipWithError("the bare table was not painted");
            break;
        }
        state.SetIterationTime(SecondsSince(start));
    }
}

using Measure = void (*)(benchmark::State&, const GuideBench&);

}  // namespace

void RegisterMotorGuideInTurns(int turns, int readIterations, int shownIterations) {
    const auto bench = std::make_shared<const GuideBench>();
    const auto add = [&bench](const char* name, Measure measure, int iterations) {
        return benchmark::RegisterBenchmark(name, [bench, measure](benchmark::State& state) { measure(state, *bench); })
            ->Repetitions(1)
            ->Iterations(iterations)
            ->Unit(benchmark::kMillisecond);
    };
    for (int t = 0; t < turns; ++t) {
        add("BM_MotorGuideReadAndRank", BM_MotorGuideReadAndRank, readIterations)->UseRealTime();
        add("BM_MotorGuideReadAlone", BM_MotorGuideReadAlone, readIterations)->UseRealTime();
        add("BM_MotorGuideShown", BM_MotorGuideShown, shownIterations)->UseManualTime();
        add("BM_MotorGuideBareTable", BM_MotorGuideBareTable, shownIterations)->UseManualTime();
    }
}

}  // namespace rocket::bench
