// The motor guide's rows, flown for a rocket as Calculate flies a loaded motor, their notes,
// the rows of wrong motors and refused files, and the CSV of the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/failure_messages.h"
#include "core/numbers.h"
#include "motor_files/motor_file.h"
#include "ui/dialogs/motor_guide.h"
#include "ui/main/main_window_model.h"
#include "ui/null_ports.h"

namespace rocket {
namespace {

// ROCKET_MOTOR_FILES is pasted in as a string literal, so the build must define it as a quoted
// folder path without a trailing slash.
std::string motorFile(const char* name) { return std::string(ROCKET_MOTOR_FILES) + "/" + name; }

// The two masses are in kilograms: 0.014175 kg is 0.5 oz of propellant and 0.02835 kg is a 1 oz
// motor, which is where the texts 0.500 and 1.000 come from.
constexpr const char* kT16Header = "T16 18 70 3-5-7 0.014175 0.02835 Testworks\n";
constexpr const char* kT16Curve = "0.05 2.0\n0.2 6.0\n0.6 5.695\n0.8 0.0\n";

// The rod length is left at GuideRocket's own default; a test that needs another rod builds the
// rocket itself with a third value.
GuideRocket rocketOf(double weight, const char* cda = "0.75") { return {weight, cda}; }

std::vector<GuideRow> rowsOf(const std::string& path, const MotorFileReading& reading, const GuideRocket& rocket) {
    return MotorGuideRows({GuideFile{path, reading}}, rocket);
}

GuideRow onlyRow(const std::string& engText, const GuideRocket& rocket) {
    // The expectation on the size does not stop the function, so an empty result is caught below
    // and a blank row returned instead of calling front() on an empty vector.
    const std::vector<GuideRow> rows = rowsOf("made-up.eng", ReadEngText(engText), rocket);
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? GuideRow{} : rows.front();
}

// The reference points into the row, so the row has to outlive it.
const std::string& textOf(const GuideRow& row, GuideColumn column) { return row.cell(column).text; }

using test::NullPorts;

struct Calculated {
    std::string liftoff;
    std::string maxAltitude;
};

// The main window with the rocket typed in, the row's texts loaded as the Engine command
// loads them, then Calculate.
Calculated calculateAfterChoosing(const GuideRow& row, const char* rocketWeight, const char* cda) {
    // One object plays all five ports. It is declared before the window so that it is destroyed
    // after it.
    NullPorts ports;
    MainWindowModel window(MainWindowPorts{ports, ports, ports, ports, ports});
    window.load();
    window.setText(Field::WtRocket, rocketWeight);
    window.setText(Field::CDA, cda);
    // The texts are present only on a usable row, so callers check usable before coming here.
    window.setText(Field::AvgThrust, row.texts->avgThrust);
    window.setText(Field::BurnTime, row.texts->burnTime);
    window.setText(Field::WtProp, row.texts->wtProp);
    window.setText(Field::WtEng, row.texts->wtEng);
    window.calculate();
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(ports.failures.empty()) << ports.failures.front();
    return {window.text(Field::LiftoffWt), window.text(Field::MaxAlt)};
}

TEST(MotorGuide, FliesTheTestMotorForATwoOunceRocket) {
    const std::string path = motorFile("single.eng");
    const std::vector<GuideRow> rows = rowsOf(path, ReadMotorFile(path), rocketOf(2.0));
    ASSERT_EQ(rows.size(), 1u);
    const GuideRow& row = rows.front();
    // These two are assertions because the lines below dereference the texts; a refused motor
    // shows its note as the reason.
    ASSERT_TRUE(row.usable) << textOf(row, GuideColumn::Note);
    ASSERT_TRUE(row.texts);
    EXPECT_EQ(row.texts->avgThrust, "16.00");
    EXPECT_EQ(row.texts->burnTime, "0.8");
    EXPECT_EQ(row.texts->wtProp, "0.500");
    EXPECT_EQ(row.texts->wtEng, "1.000");
    EXPECT_EQ(row.file, path);
    EXPECT_EQ(row.entry, 0u);
    EXPECT_EQ(row.label, "Testworks T16, delays 3-5-7");

    EXPECT_EQ(textOf(row, GuideColumn::Motor), "T16");
    EXPECT_EQ(textOf(row, GuideColumn::Maker), "Testworks");
    EXPECT_FALSE(row.cell(GuideColumn::Motor).number);
    EXPECT_FALSE(row.cell(GuideColumn::Maker).number);
    struct Shown {
        GuideColumn column;
        const char* text;
        std::optional<double> number;  // nothing: a figure not worked out here
    };
    // Worked by hand for a 2 oz rocket: 2 + 1 = 3 oz at liftoff, 16 / 3 = 5.33 thrust to weight,
    // and 3.5585 N·s lies in class B, which runs from 2.5 to 5 N·s. The class cell carries the
    // impulse as its number. Altitude and coast have only their texts compared here.
    const Shown shown[] = {
        {GuideColumn::Class, "B", 3.5585},
        {GuideColumn::Impulse, "3.56", 3.5585},
        {GuideColumn::AvgThrust, "16.00", 16.0},
        {GuideColumn::Burn, "0.8", 0.8},
        {GuideColumn::Liftoff, "3", 3.0},
        {GuideColumn::ThrustToWeight, "5.33", 16.0 / 3.0},
        {GuideColumn::MaxAltitude, "224.58", std::nullopt},
        {GuideColumn::Coast, "3.18", std::nullopt},
        {GuideColumn::BestDelay, "3", 3.0},
    };
    for (const Shown& expected : shown) {
        const GuideCell& cell = row.cell(expected.column);
        const char* header = kGuideHeaders[static_cast<std::size_t>(expected.column)];
        EXPECT_EQ(cell.text, expected.text) << header;
        ASSERT_TRUE(cell.number) << header;
        if (expected.number) {
            // The tolerance is tight on purpose. The curve's own average is nearer 15.9997 oz, so
            // only the number behind the text "16.00" passes, while the impulse must be the full
            // 3.5585 and not its shown 3.56.
            EXPECT_NEAR(*cell.number, *expected.number, 1e-12) << header;
        }
    }
    // Flown on its own curve, not with its average thrust (28.89 ft/s, below).
    ASSERT_TRUE(row.cell(GuideColumn::RodExit).number);
    // 28.89 is what the same motor gives without a curve, so a different figure here shows that
    // the curve was used for the rod.
    EXPECT_NE(textOf(row, GuideColumn::RodExit), "28.89");
    EXPECT_EQ(textOf(row, GuideColumn::Note), "slow off the rod");

    // The unrounded figure is the one MaxAlt gives for the texts, flown as Calculate flies them.
    FlightData data;
    // The weights go in as numbers and the rest as texts, in the order propellant, average thrust,
    // burn time and CDA. The altitudes are then compared without a tolerance, so the guide has to
    // run the same arithmetic on the same rounded texts.
    data.WtRocket = 2.0;
    data.WtEng = 1.0;
    MaxAlt(data, {"0.500", "16.00", "0.8", "0.75"});
    EXPECT_EQ(*row.cell(GuideColumn::MaxAltitude).number, data.MaxAltitude);

    // Three delays, the one nearest the 3.18 s coast before apogee and the others after it.
    const std::regex tip(R"(3 s: \d+\.\d\d ft/s rising \(best\)
5 s: \d+\.\d\d ft/s falling
7 s: \d+\.\d\d ft/s falling)");
    // The whole tip has to match, so an extra line or a trailing line break fails. The speeds are
    // left open because they are not worked out here.
    EXPECT_TRUE(std::regex_match(row.delaysTip, tip)) << row.delaysTip;
}

TEST(MotorGuide, ACurvelessEngineLeavesTheRodOnItsAverageThrust) {
    // This is the same motor stated by its totals, with the weights in grams: 14.175 g is 0.5 oz
    // and 28.35 g is 1 oz. There are no curve points, so thrust has to come from 3.5585 N·s over
    // 0.8 s.
    const MotorFileReading reading = ReadRseText(
        "<engine code=\"T16\" mfg=\"Testworks\" delays=\"P\" propWt=\"14.175\" initWt=\"28.35\" Itot=\"3.5585\" "
        "burn-time=\"0.8\"/>");
    const std::vector<GuideRow> rows = rowsOf("stated.rse", reading, rocketOf(2.0));
    ASSERT_EQ(rows.size(), 1u);
    const GuideRow& row = rows.front();
    ASSERT_TRUE(row.usable) << textOf(row, GuideColumn::Note);
    EXPECT_EQ(row.texts->avgThrust, "16.00");
    EXPECT_EQ(row.texts->burnTime, "0.8");
    EXPECT_EQ(row.texts->wtProp, "0.500");
    EXPECT_EQ(row.texts->wtEng, "1.000");
    EXPECT_EQ(textOf(row, GuideColumn::RodExit), "28.89");
    EXPECT_EQ(textOf(row, GuideColumn::MaxAltitude), "224.58");
    EXPECT_EQ(textOf(row, GuideColumn::Note), "slow off the rod");
    // A plugged motor has no delay to choose.
    EXPECT_EQ(textOf(row, GuideColumn::BestDelay), "");
    // An empty text alone would not do: a number left in the cell would still reach the CSV, which
    // writes numbers in place of texts.
    EXPECT_FALSE(row.cell(GuideColumn::BestDelay).number);
    EXPECT_EQ(row.delaysTip, "P: plugged");

    // Off the pad the rocket weighs more than the average thrust, though not more than the
    // mean burn weight the model flies on.
    const GuideRow heavy = rowsOf("stated.rse", reading, rocketOf(15.1)).front();
    // At 15.1 oz the liftoff weight is 16.1 oz, so 16 / 16.1 is just under 1. Half the propellant
    // less makes 15.85 oz, which 16 oz of thrust still lifts, so an altitude remains although the
    // rod speed is blank.
    EXPECT_EQ(textOf(heavy, GuideColumn::Note), "below 5:1; cannot lift off");
    EXPECT_EQ(textOf(heavy, GuideColumn::RodExit), "");
    EXPECT_FALSE(textOf(heavy, GuideColumn::MaxAltitude).empty());

    // A longer rod: faster at its end.
    const GuideRow longRod = rowsOf("stated.rse", reading, {2.0, "0.75", 72.0}).front();
    ASSERT_TRUE(longRod.cell(GuideColumn::RodExit).number);
    EXPECT_GT(*longRod.cell(GuideColumn::RodExit).number, *row.cell(GuideColumn::RodExit).number);
}

// After a row is chosen, Calculate shows its liftoff weight and its altitude to the digit.
TEST(MotorGuide, CalculateAfterChoosingARowShowsItsFigures) {
    struct Rocket {
        double weight;
        const char* weightText;
        const char* cda;
    };
    // The number goes to the guide and the text is typed into the window, so the two must agree.
    // The last CDA has a leading space and no leading zero, to show that both sides read such a
    // text alike.
    const Rocket rockets[] = {{2.0, "2", "0.75"}, {0.3, "0.3", "1.2"}, {7.25, "7.25", " .5"}};
    for (const char* name : {"single.eng", "several.eng", "single.rse", "several.rse"}) {
        const std::string path = motorFile(name);
        const MotorFileReading reading = ReadMotorFile(path);
        for (const Rocket& rocket : rockets) {
            const std::vector<GuideRow> rows = rowsOf(path, reading, {rocket.weight, rocket.cda});
            // An entry that lost its row would otherwise go unnoticed, since the loop below visits
            // only the rows that exist.
            ASSERT_EQ(rows.size(), reading.entries.size());
            for (const GuideRow& row : rows) {
                SCOPED_TRACE(row.label + " in a " + rocket.weightText + " oz rocket");
                ASSERT_TRUE(row.usable) << textOf(row, GuideColumn::Note);
                const Calculated calculated = calculateAfterChoosing(row, rocket.weightText, rocket.cda);
                // The texts are compared as shown, so a difference in rounding or number format
                // fails as well as one in the figure.
                EXPECT_EQ(textOf(row, GuideColumn::Liftoff), calculated.liftoff);
                EXPECT_EQ(textOf(row, GuideColumn::MaxAltitude), calculated.maxAltitude);
            }
        }
    }
}

struct Flagged {
    const char* name;
    std::string engText;
    double rocketWeight;
    const char* cda;
    const char* note;
    std::vector<GuideColumn> blank;  // the figures that cannot be formed
};

TEST(MotorGuide, NotesFlagWhatAFlyerMustKnow) {
    // Thrust to weight with the T16 is 16 / 4 = 4 for the 3 oz rocket, 16 / 41 = 0.39 at 40 oz and
    // 16 / 16.1 = 0.99 at 15.1 oz. The S40 pushes far above 5:1, so its unfinished curve is the
    // only thing noted.
    const Flagged cases[] = {
        {"heavy rocket", std::string(kT16Header) + kT16Curve, 3.0, "0.75", "below 5:1; slow off the rod", {}},
        {"too heavy to lift off",
         std::string(kT16Header) + kT16Curve,
         40.0,
         "0.75",
         "below 5:1; cannot lift off",
         {GuideColumn::RodExit, GuideColumn::MaxAltitude, GuideColumn::Coast, GuideColumn::BestDelay}},
        // The model flies it on its mean burn weight; on its own curve it never leaves the rod.
        {"thrust below the liftoff weight",
         std::string(kT16Header) + kT16Curve,
         15.1,
         "0.75",
         "below 5:1; does not reach the end of the rod",
         {GuideColumn::RodExit}},
        {"curve ending above 0",
         "S40 18 70 4 0.01 0.02 Maker\n0.02 60\n0.2 50\n0.25 0.23\n",
         1.0,
         "0.75",
         "curve ends at 0.23 N",
         {}},
    };
    for (const Flagged& c : cases) {
        SCOPED_TRACE(c.name);
        const GuideRow row = onlyRow(c.engText, rocketOf(c.rocketWeight, c.cda));
        // A warning does not take the choice away: even a motor that cannot lift this rocket stays
        // usable.
        EXPECT_TRUE(row.usable);
        EXPECT_EQ(textOf(row, GuideColumn::Note), c.note);
        for (std::size_t column = 0; column < kGuideColumnCount; ++column) {
            const auto at = static_cast<GuideColumn>(column);
            if (at == GuideColumn::Note) continue;
            const bool blank = std::find(c.blank.begin(), c.blank.end(), at) != c.blank.end();
            EXPECT_EQ(row.cells[column].text.empty(), blank) << kGuideHeaders[column];
            // Columns 0 and 1, motor and maker, are plain texts without a number. From the class
            // onward a cell has both a text and a number, or neither.
            EXPECT_EQ(row.cells[column].number.has_value(), !blank && column > 1) << kGuideHeaders[column];
        }
    }
}

TEST(MotorGuide, AMotorWithoutBurnTimeCannotBeChosen) {
    // The row is copied out, because the vector that front() points into is gone at the end of
    // this statement.
    const GuideRow row = rowsOf("zero.rse",
                                ReadRseText("<engine code=\"Z5\" mfg=\"Nil\" propWt=\"1\" initWt=\"2\" Itot=\"5\" "
                                            "burn-time=\"0\"/>"),
                                rocketOf(2.0))
                             .front();
    EXPECT_FALSE(row.usable);
    // Without an average thrust there is nothing to load into the main window, so the texts are
    // absent altogether rather than partly filled.
    EXPECT_FALSE(row.texts);
    EXPECT_EQ(textOf(row, GuideColumn::Motor), "Z5");
    EXPECT_EQ(textOf(row, GuideColumn::Note), "its burn time is 0, so its average thrust cannot be computed");
    EXPECT_EQ(textOf(row, GuideColumn::MaxAltitude), "");
}

TEST(MotorGuide, AWrongMotorKeepsItsPlaceAmongTheGoodOnes) {
    // The middle motor has a thrust of -3 at 0.2 s. It stands between two good ones, so both a
    // reader that stops at it and a guide that drops its row are caught.
    const std::string text = std::string("A8 18 70 3-5 0.0033 0.0162 Alpha\n0 0\n0.2 10\n0.73 0\n") +
                             "W2 18 70 4 0.01 0.02 Wrongway\n0.1 5\n0.2 -3\n0.3 0\n" + kT16Header + kT16Curve;
    const MotorFileReading reading = ReadEngText(text);
    ASSERT_EQ(reading.entries.size(), 3u);
    // This has to stop the test on failure, because the problem is dereferenced below.
    ASSERT_TRUE(reading.entries[1].problem);
    const std::vector<GuideRow> rows = rowsOf("mixed.eng", reading, rocketOf(2.0));
    ASSERT_EQ(rows.size(), 3u);
    const char* designations[] = {"A8", "W2", "T16"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The entry counts the wrong motor too: the T16 is entry 2, not 1, so a chosen row still
        // points at its own motor in the reading.
        EXPECT_EQ(rows[i].entry, i);
        EXPECT_EQ(rows[i].file, "mixed.eng");
        EXPECT_EQ(textOf(rows[i], GuideColumn::Motor), designations[i]);
        EXPECT_EQ(rows[i].usable, i != 1) << designations[i];
    }
    const GuideRow& wrong = rows[1];
    EXPECT_EQ(textOf(wrong, GuideColumn::Maker), "Wrongway");
    EXPECT_EQ(textOf(wrong, GuideColumn::Note), MotorFailureNote(*reading.entries[1].problem));
    EXPECT_FALSE(wrong.texts);
    // The loop starts after motor and maker and stops before the note, the three cells a wrong
    // motor still fills.
    for (std::size_t column = 2; column + 1 < kGuideColumnCount; ++column) {
        EXPECT_EQ(wrong.cells[column].text, "") << kGuideHeaders[column];
        EXPECT_FALSE(wrong.cells[column].number) << kGuideHeaders[column];
    }
}

TEST(MotorGuide, AFileRefusedAsAWholeGivesOneRowNamingIt) {
    // The folder has a motor file's ending, so it is refused for being a folder and not for its
    // name.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rocket-guide-folder.eng";
    std::filesystem::create_directories(folder);
    const std::vector<GuideFile> files{
        {folder.string(), ReadMotorFile(folder.string())},
        {"/motors/empty.eng", ReadEngText("; nothing here\n")},
        // Refused too, but for its motor: the motor's row tells it.
        {"/motors/wrong.eng", ReadEngText("W2 18 70 4 0.01 0.02 Wrongway\n0.1 5\n0.2 -3\n0.3 0\n")},
        {motorFile("single.eng"), ReadMotorFile(motorFile("single.eng"))},
    };
    // The reading already holds the refusal, so the folder can go before the rows are made.
    std::filesystem::remove(folder);
    const std::vector<GuideRow> rows = MotorGuideRows(files, rocketOf(2.0));
    ASSERT_EQ(rows.size(), 4u);
    struct Refused {
        const char* name;
        const char* note;
    };
    const Refused refused[] = {
        {"rocket-guide-folder.eng", "rocket-guide-folder.eng is not a regular file: it is a folder."},
        {"empty.eng", "empty.eng holds no engine."}};
    // A file refused as a whole has no motor to name, so its bare file name stands in the motor
    // column while the row keeps the full path.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(rows[i].file, files[i].path);
        EXPECT_FALSE(rows[i].usable);
        EXPECT_EQ(textOf(rows[i], GuideColumn::Motor), refused[i].name);
        EXPECT_EQ(textOf(rows[i], GuideColumn::Note), refused[i].note);
    }
    EXPECT_EQ(textOf(rows[2], GuideColumn::Motor), "W2");
    EXPECT_EQ(textOf(rows[2], GuideColumn::Note), MotorFailureNote(*files[2].reading.entries.front().problem));
    EXPECT_TRUE(rows[3].usable);
}

TEST(MotorGuide, CsvQuotesTextsAndWritesNumbersAsTheResultsFileDoes) {
    // The cells not set below stay blank and must come out as nothing between two commas, without
    // quotes.
    GuideRow made;
    made.cells[static_cast<std::size_t>(GuideColumn::Motor)] = {"A\"8", std::nullopt};
    made.cells[static_cast<std::size_t>(GuideColumn::Maker)] = {"Quote \"Q\", Inc", std::nullopt};
    made.cells[static_cast<std::size_t>(GuideColumn::Impulse)] = {"2.50", 2.5};
    made.cells[static_cast<std::size_t>(GuideColumn::ThrustToWeight)] = {"5.33", 16.0 / 3.0};
    made.cells[static_cast<std::size_t>(GuideColumn::Note)] = {"below 5:1", std::nullopt};
    const std::string csv = MotorGuideCsv({made});
    // A quote inside a text is doubled. Numbers are written from the number and not from the text:
    // 2.50 becomes 2.5, and 5.33 becomes 16 / 3 to 15 significant digits.
    EXPECT_EQ(csv,
              "\"Motor\",\"Maker\",\"Class\",\"Impulse (N\u00b7s)\",\"Avg Thrust (oz)\",\"Burn (s)\",\"Liftoff (oz)\","
              "\"T/W\",\"Rod Exit (ft/s)\",\"Max Altitude (ft)\",\"Coast (s)\",\"Best Delay\",\"Note\"\r\n"
              "\"A\"\"8\",\"Quote \"\"Q\"\", Inc\",,2.5,,,,5.33333333333333,,,,,\"below 5:1\"\r\n");
    // Without rows the header line is still written, with its line ending.
    EXPECT_EQ(MotorGuideCsv({}), csv.substr(0, csv.find("\r\n") + 2));
}

TEST(MotorGuide, CsvOfAFlownRowHoldsItsFigures) {
    const std::string path = motorFile("single.eng");
    const std::vector<GuideRow> rows = rowsOf(path, ReadMotorFile(path), rocketOf(2.0));
    const std::string csv = MotorGuideCsv(rows);
    const std::string line = csv.substr(csv.find("\r\n") + 2);
    // The class is its letter, though it sorts by its impulse; the best delay is its seconds.
    EXPECT_EQ(line.rfind("\"T16\",\"Testworks\",\"B\",3.5585,16,0.8,3,5.33333333333333,", 0), 0u) << line;
    const std::string maxAltitude = GeneralText(*rows.front().cell(GuideColumn::MaxAltitude).number);
    EXPECT_EQ(maxAltitude.rfind("224.58", 0), 0u);
    // The commas on both sides make sure the figure fills its field and is not a piece of a longer
    // one.
    EXPECT_NE(line.find("," + maxAltitude + ","), std::string::npos) << line;
    const std::string& note = textOf(rows.front(), GuideColumn::Note);
    // An empty note ends the line right after the comma, while any other note is quoted.
    EXPECT_TRUE(line.ends_with(",3," + (note.empty() ? note : "\"" + note + "\"") + "\r\n")) << line;
    // The only line break is the last character, so the one row gives exactly one line.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
}

}  // namespace
}  // namespace rocket
