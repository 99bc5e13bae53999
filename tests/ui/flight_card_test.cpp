// The flight card worked out from the main window's last Calculate: its figures in both
// units against the closed forms and against the motor guide's rows, the rod length field,
// the delay table, the flags, and what Chart and later edits leave alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "motor_files/motor_file.h"
#include "ui/card/flight_card.h"
#include "ui/dialogs/motor_guide.h"
#include "ui/main/engine_command.h"
#include "ui/main/main_window_model.h"
#include "ui/null_ports.h"

namespace rocket {
namespace {

// Checks the flight card as plain data, with no Qt window. A test fills the main window model's
// fields, by typing texts or loading a motor guide row, runs calculate() and then builds a card
// from model_.lastCalculated() and a rod length text. The card therefore follows the last
// Calculate and not the current field texts, so a test that edits a field must calculate again
// before it can expect new figures. Expected values come from closed forms worked out here, from
// motor guide rows, or from fixed texts. Motor files are read from the ROCKET_MOTOR_FILES
// directory set by the build.
std::string motorFile(const char* name) { return std::string(ROCKET_MOTOR_FILES) + "/" + name; }

using test::NullPorts;

// The six inputs as the texts a user would type, so they pass through the model's own number
// reading. Aggregate order matters, because the cases below fill it by position.
struct Rocket {
    const char* wtRocket;
    const char* wtEng;
    const char* wtProp;
    const char* avgThrust;
    const char* burnTime;
    const char* cda;
};
// Liftoff weight is 2 + 1 = 3 oz and burnout weight 3 - 0.5 = 2.5 oz. Many fixed figures in these
// tests, such as 224.58 ft, depend on these texts.
constexpr Rocket kExampleA{"2", "1", "0.5", "16", "0.8", "0.75"};

// Joins a model to recording ports, so a test can calculate without any real window and then look
// at what was reported.
class Window {
public:
    // The same NullPorts object stands in for all five ports, so whatever the model reports ends
    // up in one place.
    Window() : model_(MainWindowPorts{ports_, ports_, ports_, ports_, ports_}) { model_.load(); }

    MainWindowModel& model() { return model_; }
    NullPorts& ports() { return ports_; }

    void type(const Rocket& r) {
        // The first element spells out std::pair because the element type of the braced list is
        // deduced from it; the other braces convert to that type.
        for (const auto& [field, text] : {std::pair{Field::WtRocket, r.wtRocket},
                                          {Field::WtEng, r.wtEng},
                                          {Field::WtProp, r.wtProp},
                                          {Field::AvgThrust, r.avgThrust},
                                          {Field::BurnTime, r.burnTime},
                                          {Field::CDA, r.cda}})
            model_.setText(field, text);
    }

    // Builds a new card on each call, so a card already held by a test does not change when the
    // model does. Compare two calls to see the effect of a Calculate.
    FlightCard card(const char* rod = kDefaultRodLength) const { return MakeFlightCard(model_.lastCalculated(), rod); }

private:
    // Must stay declared before model_: members are built in this order and destroyed in reverse,
    // so the ports exist for as long as the model that was given them.
    NullPorts ports_;
    MainWindowModel model_;
};

// The reference is good only while the card lives. With a temporary card, use it within the same
// expression or copy it, as the rod length test does for its minimum.
const std::string& textOf(const FlightCard& card, CardRow row) { return card.value(row).text; }

// The ft/s, ft or s figure at the front of a card text ("28.89 ft/s (8.81 m/s)").
std::string leadingFigure(const std::string& text) { return text.substr(0, text.find(' ')); }

TEST(FlightCard, ExampleATypedInInBothUnits) {
    Window window;
    window.type(kExampleA);
    window.model().calculate();
    const FlightCard card = window.card();
    EXPECT_EQ(card.state, "");
    // Fatal on a mismatch, since the lookups by row below make sense only on a full set of rows.
    ASSERT_EQ(card.values.size(), kCardRowCount);

    // The independent closed forms: liftoff weight 3 oz, mean weight 2.75, burnout weight 2.5.
    const double k = 0.75 * 0.5 * 1.835e-6;
    // Gravity in inches per second squared, 32.2 x 12. The formulas below therefore work in
    // inches, and the final division by 12 gives feet.
    const double g = 386.4;
    // Speed after 36 in of rod under constant thrust and drag growing with speed squared. The net
    // force at liftoff is 16 - 3 = 13 oz, and the weight stays at the 3 oz liftoff weight. The
    // result is 28.89 ft/s.
    const double rodExit = std::sqrt((13.0 / k) * (1.0 - std::exp(-2.0 * g * k * 36.0 / 3.0))) / 12.0;
    const double speedFor45 = 45.0 * 12.0;
    // The rod exit formula solved for length instead of speed. At 45 ft/s, or 540 in/s, it gives
    // about 7.31 ft, which is why a 3 ft rod raises the flag checked at the end.
    const double rodFor45 = -(3.0 / (2.0 * g * k)) * std::log(1.0 - k * speedFor45 * speedFor45 / 13.0) / 12.0;
    // The burn is flown on the mean weight, 3 - 0.5 / 2 = 2.75 oz, unlike the rod figures, which
    // use the liftoff weight.
    const double q = (k / 2.75) * (16.0 / 2.75 - 1.0);
    // The dimensionless burn time, about 0.339 here. Speed follows its tanh and altitude the
    // logarithm of its cosh, giving 119.56 ft/s and about 48.7 ft at burnout.
    const double u = std::sqrt(q) * g * 0.8;
    const double burnoutSpeed = std::sqrt(2.75 * (16.0 / 2.75 - 1.0) / k) * std::tanh(u) / 12.0;
    const double burnoutAltitude = (2.75 / (g * k)) * std::log(std::cosh(u)) / 12.0;
    // Coasting uses the 2.5 oz left once the propellant has gone. Starting from 119.56 ft/s, this
    // gives 3.18 s to apogee.
    const double scale = std::sqrt(2.5 / k);
    const double coast = (scale / g) * std::atan(burnoutSpeed * 12.0 / scale);
    // Converts the unrounded value and then rounds each unit by itself. Converting the rounded
    // feet instead could differ in the last metric digit.
    const auto both = [](double value, const char* unit, const char* metric) {
        return FormatTwoDecimals(value) + " " + unit + " (" + FormatTwoDecimals(value * 0.3048) + " " + metric + ")";
    };

    struct Expected {
        CardRow row;
        std::string text;
    };
    // Rows with a closed form above are computed, and the rest are fixed texts. Thrust-to-weight
    // is 16 / 3 = 5.33, and time to apogee adds the 0.8 s burn to the 3.18 s coast.
    const Expected expected[] = {
        {CardRow::Motor, "typed in"},
        {CardRow::LiftoffWeight, "3.00 oz (85.05 g)"},
        {CardRow::ThrustToWeight, "5.33"},
        {CardRow::RodLength, "3 ft (0.91 m)"},
        {CardRow::RodExitSpeed, both(rodExit, "ft/s", "m/s")},
        {CardRow::MinimumRodLength, both(rodFor45, "ft", "m")},
        {CardRow::BurnoutSpeed, both(burnoutSpeed, "ft/s", "m/s")},
        {CardRow::BurnoutAltitude, both(burnoutAltitude, "ft", "m")},
        {CardRow::MaximumAltitude, "224.58 ft (68.45 m)"},
        {CardRow::CoastAtBurnoutWeight, FormatTwoDecimals(coast) + " s"},
        {CardRow::ModelCoastTime, "3.34 s"},
        {CardRow::TimeToApogee, FormatTwoDecimals(0.8 + coast) + " s"},
    };
    // Values are looked up by row, so the order of the table has no effect on the result.
    for (const Expected& e : expected) {
        const CardValue& value = card.value(e.row);
        EXPECT_EQ(value.caption, CardCaption(e.row));
        EXPECT_EQ(value.text, e.text) << value.caption;
    }
    // The figures a flyer quotes for example A.
    EXPECT_EQ(textOf(card, CardRow::RodExitSpeed), "28.89 ft/s (8.81 m/s)");
    // Fixed texts back up the computed ones: a slip in the formulas above that matched a slip in
    // the card would still fail here.
    EXPECT_EQ(textOf(card, CardRow::BurnoutSpeed), "119.56 ft/s (36.44 m/s)");
    EXPECT_EQ(textOf(card, CardRow::CoastAtBurnoutWeight), "3.18 s");
    // The maximum altitude in ft is the main window's, and the model's coast says why it is longer.
    EXPECT_EQ(leadingFigure(textOf(card, CardRow::MaximumAltitude)), window.model().text(Field::MaxAlt));
    // The card shows two coast times on purpose: 3.34 s, matching the main window, and 3.18 s at
    // burnout weight. The note has to tell the reader where the difference comes from.
    EXPECT_EQ(leadingFigure(textOf(card, CardRow::ModelCoastTime)), window.model().text(Field::CstTime));
    EXPECT_NE(card.value(CardRow::ModelCoastTime).note.find("mean burn weight"), std::string::npos);
    EXPECT_EQ(card.rodLengthMetres, "0.91 m");
    // Typed inputs give just an average thrust, so there is no thrust curve to draw.
    EXPECT_FALSE(card.curve);

    // A typed engine gets the delays 2 to 10 s, the one nearest the 3.18 s coast marked.
    ASSERT_EQ(card.delays.size(), 9u);
    EXPECT_EQ(card.delays[0].delay, "2 s");
    // Delays count from burnout, so a delay shorter than the coast fires before apogee: 3.18 - 2
    // gives 1.2 s.
    EXPECT_EQ(card.delays[0].fromApogee, FormatOneDecimal(coast - 2.0) + " s before apogee");
    EXPECT_EQ(card.delays[1].delay, "3 s");
    EXPECT_EQ(card.delays[1].fromApogee, "0.2 s before apogee");
    EXPECT_NE(card.delays[1].ejectionSpeed.find(" ft/s rising ("), std::string::npos);
    // A 4 s delay outlasts the 3.18 s coast by 0.8 s, so the rocket is already falling at
    // ejection.
    EXPECT_EQ(card.delays[2].fromApogee, FormatOneDecimal(4.0 - coast) + " s after");
    EXPECT_NE(card.delays[2].ejectionSpeed.find(" ft/s falling ("), std::string::npos);
    // Exactly one delay may be marked. 3 s misses the coast by 0.18 s and 4 s by 0.82 s, so index
    // 1 wins.
    for (std::size_t i = 0; i < card.delays.size(); ++i) EXPECT_EQ(card.delays[i].best, i == 1) << i;

    // Slow off a 3 ft rod, and the rod that would do.
    ASSERT_EQ(card.flags.size(), 1u);
    EXPECT_EQ(card.flags[0], "Rod exit speed 28.89 ft/s is below 45 ft/s: use a rod of at least " +
                                 FormatTwoDecimals(rodFor45) + " ft.");
}

// Every usable motor of the test files, loaded as the Engine command loads it and flown by
// Calculate, shows on the card the figures of its motor guide row.
TEST(FlightCard, AgreesWithTheMotorGuideForEveryTestMotor) {
    for (const char* name : {"single.eng", "several.eng", "several.rse", "single.rse"}) {
        // Holds a single file, which is what lets files.front() with row.entry find the row's
        // motor further down.
        const std::vector<GuideFile> files{{motorFile(name), ReadMotorFile(motorFile(name))}};
        // Two rocket weights give the same motors different flights. Each weight starts from a new
        // Window, so no texts carry over from the previous one.
        for (const char* rocketWeight : {"2", "6"}) {
            Window window;
            window.model().setText(Field::WtRocket, rocketWeight);
            // The rows are worked out after the rocket weight is set and before any engine is
            // loaded. Setting the weight later would compare the card with a guide for another
            // rocket.
            const std::vector<GuideRow> rows = MotorGuideRows(files, RocketOf(window.model()));
            for (const GuideRow& row : rows) {
                if (!row.usable) continue;
                SCOPED_TRACE(std::string(name) + " " + row.label + ", rocket " + rocketWeight + " oz");
                LoadEngineRow(window.model(), row, files);
                window.model().calculate();
                const FlightCard card = window.card();
                // rfind with position 0 tests for a prefix: the card's motor text starts with the
                // guide's name for it and goes on with more, such as the file name.
                EXPECT_EQ(textOf(card, CardRow::Motor).rfind(row.cell(GuideColumn::Motor).text, 0), 0u);
                EXPECT_NE(textOf(card, CardRow::Motor).find(name), std::string::npos);
                EXPECT_EQ(textOf(card, CardRow::ThrustToWeight), row.cell(GuideColumn::ThrustToWeight).text);
                const std::string& rodExit = row.cell(GuideColumn::RodExit).text;
                // The guide leaves a cell empty where it has no figure, and then there is nothing
                // to compare.
                if (!rodExit.empty()) {
                    EXPECT_EQ(leadingFigure(textOf(card, CardRow::RodExitSpeed)), rodExit);
                }
                const std::string& altitude = row.cell(GuideColumn::MaxAltitude).text;
                if (!altitude.empty()) {
                    EXPECT_EQ(leadingFigure(textOf(card, CardRow::MaximumAltitude)), altitude);
                }
                const std::string& coast = row.cell(GuideColumn::Coast).text;
                if (!coast.empty()) {
                    EXPECT_EQ(textOf(card, CardRow::CoastAtBurnoutWeight), coast + " s");
                }
                // Stays empty when no delay is marked, which must agree with an empty best delay
                // cell in the guide.
                std::string best;
                for (const CardDelay& delay : card.delays)
                    if (delay.best) best = delay.delay;
                const std::string& guideBest = row.cell(GuideColumn::BestDelay).text;
                EXPECT_EQ(best, guideBest.empty() ? "" : guideBest + " s");
                // A motor read from a file shows its own curve, where it has one, and its listed delays.
                const Motor& motor = files.front().reading.entries[row.entry].motor;
                // Fatal, because the checks below read the motor's last curve point, and that
                // needs a curve that is not empty.
                ASSERT_EQ(card.curve.has_value(), !motor.curve.empty());
                if (card.curve) {
                    EXPECT_EQ(card.curve->points.size(), motor.curve.size());
                    // The last point of the curve marks the end of the burn.
                    EXPECT_EQ(card.curve->burnTime, motor.curve.back().time);
                    EXPECT_GT(card.curve->averageThrust, 0.0);
                }
                EXPECT_EQ(card.delaysHeading, "Listed delays (from burnout)");
            }
        }
    }
}

TEST(FlightCard, TheMotorIsNamedOnlyWhileTheEngineFieldsHoldItsTexts) {
    // The whole reading is kept in files because both the guide rows and LoadEngineRow work from
    // it.
    const std::vector<GuideFile> files{{motorFile("single.eng"), ReadMotorFile(motorFile("single.eng"))}};
    Window window;
    window.model().setText(Field::WtRocket, "2");
    const std::vector<GuideRow> rows = MotorGuideRows(files, RocketOf(window.model()));
    LoadEngineRow(window.model(), rows.front(), files);
    window.model().calculate();
    EXPECT_EQ(textOf(window.card(), CardRow::Motor), "T16 by Testworks, from single.eng, delays 3-5-7");
    ASSERT_EQ(window.card().delays.size(), 3u);

    // Typing another burn time makes it an engine of the user's own.
    window.model().setText(Field::BurnTime, "0.9");
    // The edit alone changes nothing: the card still describes the engine of the last Calculate.
    // The name goes once the next Calculate takes in the 0.9 s burn.
    EXPECT_EQ(textOf(window.card(), CardRow::Motor), "T16 by Testworks, from single.eng, delays 3-5-7");
    window.model().calculate();
    const FlightCard typed = window.card();
    EXPECT_EQ(textOf(typed, CardRow::Motor), "typed in");
    EXPECT_FALSE(typed.curve);
    // With the file's motor gone, its three listed delays give way to the nine from 2 to 10 s.
    EXPECT_EQ(typed.delays.size(), 9u);
}

TEST(FlightCard, ChartLeavesTheCardAsTheLastCalculateMadeIt) {
    Window window;
    window.type(kExampleA);
    window.model().calculate();
    // Both sets of lines get the same fixed date, so any difference between them comes from the
    // card itself.
    const std::vector<std::string> before = FlightCardLines(window.card(), "2027-01-02");
    window.model().setText(Field::AvgThrust, "40");  // enough for the chart's heaviest rocket
    window.model().chart();                          // rewrites the liftoff weight, CDA and result fields
    // Proves that Chart really rewrote the fields; otherwise an unchanged card would show nothing.
    EXPECT_EQ(window.model().text(Field::CDA), "0.05");
    EXPECT_EQ(FlightCardLines(window.card(), "2027-01-02"), before);
}

TEST(FlightCard, BeforeAnyCalculateNothingIsShown) {
    // An empty optional stands for a model that has not calculated yet.
    const FlightCard card = MakeFlightCard(std::nullopt, kDefaultRodLength);
    EXPECT_NE(card.state.find("Press Calculate"), std::string::npos);
    for (const CardValue& value : card.values) {
        // The rod length comes from its own argument and not from a Calculate, so it is left out
        // of the check for dashes.
        if (value.caption != "Rod Length") {
            EXPECT_EQ(value.text, "\u2014") << value.caption;
        }
    }
    EXPECT_TRUE(card.delays.empty());
    EXPECT_TRUE(card.flags.empty());
}

TEST(FlightCard, TheRodLengthIsReadAsTheMainWindowReadsItsFields) {
    Window window;
    window.type(kExampleA);
    window.model().calculate();
    // Copied before the cases run, as the length needed for 45 ft/s does not depend on the rod
    // typed in.
    const std::string minimum = textOf(window.card(), CardRow::MinimumRodLength);
    struct Case {
        const char* typed;
        const char* problem;  // empty: usable
        const char* shown;
    };
    // Covers both ends of the range: 0 is refused, 1000 is accepted and 1000.5 is refused.
    // Trailing text is tolerated, so " 6 ft" reads as 6, and an empty text gets the same message
    // as 0.
    const Case cases[] = {
        {"3", "", "3 ft (0.91 m)"},
        {" 6 ft", "", "6 ft (1.83 m)"},
        {"1000", "", "1000 ft (304.80 m)"},
        {"0", "The rod length must be above 0 ft.", "\u2014"},
        {"", "The rod length must be above 0 ft.", "\u2014"},
        {"-2", "The rod length must be above 0 ft.", "\u2014"},
        {"1000.5", "The rod length must be at most 1000 ft.", "\u2014"},
        {"1e999", "The rod length is beyond the range of numbers.", "\u2014"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const FlightCard card = window.card(c.typed);
        EXPECT_EQ(ReadRodLength(c.typed).problem, c.problem);
        EXPECT_EQ(card.value(CardRow::RodLength).note, c.problem);
        EXPECT_EQ(textOf(card, CardRow::RodLength), c.shown);
        // The rod figures show "—"; nothing else changes.
        const bool usable = std::string(c.problem).empty();
        EXPECT_EQ(textOf(card, CardRow::RodExitSpeed) == "\u2014", !usable);
        EXPECT_EQ(textOf(card, CardRow::MinimumRodLength), minimum);
        EXPECT_EQ(textOf(card, CardRow::MaximumAltitude), "224.58 ft (68.45 m)");
    }
    // A longer rod lets the same rocket leave faster.
    EXPECT_GT(std::stod(textOf(window.card("6"), CardRow::RodExitSpeed)),
              std::stod(textOf(window.card("3"), CardRow::RodExitSpeed)));
}

// flagStarts lists how each expected flag begins, in the card's order. An empty list means the
// card must raise no flag.
struct Flagged {
    const char* name;
    Rocket rocket;
    std::vector<std::string> flagStarts;
};

TEST(FlightCard, FlagsSayWhatAFlyerMustKnow) {
    // In the 5:1 case the liftoff weight is 3 + 1 = 4 oz, and 16 / 4 = 4.00. The last case lifts
    // off at 68 oz with 400 oz of thrust, a ratio of about 5.88, so it gets no thrust-to-weight
    // flag although it breaks all three club limits.
    const Flagged cases[] = {
        {"example A: slow off the rod", kExampleA, {"Rod exit speed 28.89 ft/s is below 45 ft/s"}},
        {"fast and light", {"1", "1", "0.5", "40", "0.8", "0.75"}, {}},
        {"below 5:1", {"3", "1", "0.5", "16", "0.8", "0.75"}, {"Thrust-to-weight 4.00 is below 5:1", "Rod exit"}},
        // The model flies it on its mean burn weight, 15.85 oz, but it weighs 16.1 oz on the pad.
        {"thrust below the liftoff weight", {"15.1", "1", "0.5", "16", "0.8", "0.75"}, {"Cannot lift off"}},
        {"beyond a model rocket",
         {"60", "8", "5", "400", "3", "3"},
         {"Rod exit speed",
          "Beyond a model rocket under the usual club code: liftoff weight 1927.77 g is over 1500 g; propellant "
          "141.75 g is over 125 g; total impulse 333.62 N\u00b7s is over 320 N\u00b7s."}},
    };
    for (const Flagged& c : cases) {
        SCOPED_TRACE(c.name);
        Window window;
        window.type(c.rocket);
        window.model().calculate();
        const FlightCard card = window.card();
        // The count is fatal and comes first, as the loop indexes flagStarts by the card's flags.
        // It also catches an extra flag that no prefix would reveal.
        ASSERT_EQ(card.flags.size(), c.flagStarts.size());
        for (std::size_t i = 0; i < card.flags.size(); ++i)
            EXPECT_EQ(card.flags[i].rfind(c.flagStarts[i], 0), 0u) << card.flags[i];
    }
}

TEST(FlightCard, ACalculateThatStoppedIsToldAndItsFiguresLeftOpen) {
    Window window;
    window.type({"40", "1", "0.5", "16", "0.8", "0.75"});  // far too heavy for 16 oz of thrust
    window.model().calculate();
    // The model reports the stopped flight once through its ports, apart from what the card says
    // about it.
    ASSERT_EQ(window.ports().failures.size(), 1u);
    const FlightCard card = window.card();
    EXPECT_EQ(card.state.rfind("Calculate could not fly these inputs.", 0), 0u);
    // Weight and thrust-to-weight need no flight, so they stay: 40 + 1 = 41 oz, and 16 / 41 =
    // 0.39.
    EXPECT_EQ(textOf(card, CardRow::LiftoffWeight), "41.00 oz (1162.33 g)");
    EXPECT_EQ(textOf(card, CardRow::ThrustToWeight), "0.39");
    for (CardRow row : {CardRow::MaximumAltitude, CardRow::ModelCoastTime, CardRow::BurnoutSpeed})
        EXPECT_EQ(textOf(card, row), "\u2014") << CardCaption(row);
    ASSERT_EQ(card.flags.size(), 1u);
    EXPECT_EQ(card.flags[0].rfind("Cannot lift off", 0), 0u);

    // A text beyond the range of numbers stops it before anything is flown.
    window.model().setText(Field::BurnTime, "1e999");
    window.model().calculate();
    const FlightCard unread = window.card();
    EXPECT_FALSE(unread.state.empty());
    for (const CardValue& value : unread.values) {
        if (value.caption != "Rod Length" && value.caption != "Motor") {
            EXPECT_EQ(value.text, "\u2014") << value.caption;
        }
    }
    // The earlier "Cannot lift off" must not linger from the Calculate before.
    EXPECT_TRUE(unread.flags.empty());
}

TEST(FlightCard, PlainTextLinesForAClubLog) {
    Window window;
    window.type(kExampleA);
    window.model().calculate();
    const std::vector<std::string> lines = FlightCardLines(window.card(), "2027-01-02");
    // Fatal, so that the first three lines can be indexed.
    ASSERT_GE(lines.size(), 16u);
    EXPECT_EQ(lines[0], "Rocket Altitude Flight Card, 2027-01-02");
    EXPECT_EQ(lines[1], "Motor: typed in");
    EXPECT_EQ(lines[2], "Liftoff Weight: 3.00 oz (85.05 g)");
    // Matches a whole line, so extra text before or after the expected words fails.
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("Maximum Altitude: 224.58 ft (68.45 m)"));
    EXPECT_TRUE(has("Delays 2 to 10 s (from burnout):"));
    EXPECT_TRUE(has("Flags:"));
    const auto best =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("  3 s:", 0) == 0; });
    // Must hold before best is dereferenced below.
    ASSERT_NE(best, lines.end());
    // " (best)" is seven characters long, so this compares the very end of the line.
    EXPECT_EQ(best->substr(best->size() - 7), " (best)");
}

}  // namespace
}  // namespace rocket
