// The motor guide: every motor of the files opened, one row each, computed for the rocket on
// the main window, so that a flyer sees at once which motor suits it and with which delay.
// The Choose Engine window only shows these rows. No toolkit.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "motor_files/engine_texts.h"
#include "motor_files/motor.h"

namespace rocket {

// The rocket the rows are flown for: as the main window holds it when the files are read.
struct GuideRocket {
    double WtRocket = 0.0;    // oz, the stored rocket weight
    std::string cdaText;      // the CDA field's text, read as Calculate reads it
    double rodLength = 36.0;  // inches (a 3 ft rod)
};

// One file as it was read.
struct GuideFile {
    std::string path;
    MotorFileReading reading;
};

enum class GuideColumn : std::size_t {
    Motor,
    Maker,
    Class,
    Impulse,
    AvgThrust,
    Burn,
    Liftoff,
    ThrustToWeight,
    RodExit,
    MaxAltitude,
    Coast,
    BestDelay,
    Note,
};
inline constexpr std::size_t kGuideColumnCount = 13;
inline constexpr std::array<const char*, kGuideColumnCount> kGuideHeaders{
    "Motor",     "Maker",        "Class", "Impulse (N\u00b7s)", "Avg Thrust (oz)",
    "Burn (s)",  "Liftoff (oz)", "T/W",   "Rod Exit (ft/s)",    "Max Altitude (ft)",
    "Coast (s)", "Best Delay",   "Note"};

// A figure's number is the figure itself, unrounded (ft/s, not in/s); Class holds the impulse
// and Best Delay its seconds, so that both sort as numbers.
struct GuideCell {
    std::string text;              // as shown; empty where nothing can be said
    std::optional<double> number;  // for sorting as a number and for the CSV; nothing for a text
};

struct GuideRow {
    std::string file;       // the file the motor comes from
    std::size_t entry = 0;  // its index among the file's entries; past them on a row about the file
    bool usable = false;    // may be chosen: read without fault and its four texts formed
    std::array<GuideCell, kGuideColumnCount> cells;
    std::string delaysTip;             // every listed delay with its speed at ejection, one per line
    std::string label;                 // MotorLabel of the motor, for the status line
    std::optional<EngineTexts> texts;  // the four field texts loading the motor writes

    const GuideCell& cell(GuideColumn column) const { return cells[static_cast<std::size_t>(column)]; }
};

// One row per entry of every file, in file order; a file refused as a whole gives one row
// naming the file with its reason. Every figure of a usable row is flown as Calculate would
// fly it after the row's texts were loaded: so its Max Altitude is the one Calculate shows.
// A figure that cannot be formed stays blank. The Note holds, joined by "; ": "below 5:1",
// "slow off the rod" (below 45 ft/s), "cannot lift off", the reader's remark, then why any
// other figure is blank. Pure: it runs on a worker thread.
std::vector<GuideRow> MotorGuideRows(const std::vector<GuideFile>& files, const GuideRocket& rocket);

// The rows as RFC 4180 CSV with CR LF line ends: the headers, then one line per row, the
// numbers written as the results file writes them and the texts quoted.
std::string MotorGuideCsv(const std::vector<GuideRow>& rows);

}  // namespace rocket
