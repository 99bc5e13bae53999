/*
 * Drives the main window's model without a window: texts go in through setText, a command such as
 * calculate or chart runs, and the tests look at the model's texts and at what it asked of its
 * surroundings. One Recorder plays the view and all five services at once, noting calls and giving
 * the answers a test has set beforehand. The fixture attaches it and loads the model before each
 * test, so every test starts from the startup texts. Many tests run a table of cases on one model,
 * so each round first re-enters the fields and clears the records it relies on. The chart tests
 * also compare the written file and the chart plans with a separate step-by-step calculation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/step_by_step_reference.h"
#include "ui/main/main_window_model.h"

namespace rocket {

// Stands outside the unnamed namespace on purpose: GoogleTest looks for it in the namespace of
// FieldNote and would not find it inside the unnamed one.
void PrintTo(const FieldNote& note, std::ostream* out) {
    *out << "{\"" << note.mark << "\", \"" << note.description << "\"}";
}

namespace {

// Records what the model asks of its window and of the platform.
struct Recorder : MainWindowView, UserNotices, CalculatorDialogs, ResultsFileService, ChartService, MainWindowCloser {
    // Calls to dialogs, file, charts, printer and closing, in the order they came. Questions and
    // failures have lists of their own, so an empty list here means that no file dialog opened,
    // nothing was written and no chart was shown.
    std::vector<std::string> events;
    std::vector<std::string> failures;
    std::vector<Field> selected;
    std::string warning;
    std::optional<Field> warningField;
    std::optional<std::string> answer = "/tmp/results";  // what the file dialog returns
    // Returned by write as the reason for failing; without a value the write succeeds.
    std::optional<std::string> writeFailure;
    bool replaceAnswer = true;  // what the user answers when asked to replace a file
    std::vector<std::string> replaceQuestions;
    // Holds the bytes of successful writes by path. A failed write leaves an event but no entry
    // here.
    std::map<std::string, std::string> written;
    std::optional<ChartPlans> presented;
    // Looking a field up with [] adds an empty note, so a test that wants to know whether a note
    // was ever sent has to use count on a field not looked up before.
    std::map<Field, FieldNote> notes;
    std::map<Field, FieldNote> flightNotes;
    std::vector<std::string> questions;  // "title: question (preset)"
    // No by default, so a test that wants the model to go on after a question has to say so.
    Answer questionAnswer = Answer::No;
    EmptyCharts empty;  // what the chart windows show

    // Text changes are ignored because the tests read the model's own texts.
    void fieldTextChanged(Field, const std::string&) override {}
    void statusTextChanged(const std::string&) override {}
    void selectWholeText(Field field) override { selected.push_back(field); }
    void weightWarningChanged(const std::string& text, std::optional<Field> field) override {
        warning = text;
        warningField = field;
    }
    void readingNoteChanged(Field field, const FieldNote& note) override { notes[field] = note; }
    void flightNoteChanged(Field field, const FieldNote& note) override { flightNotes[field] = note; }
    void tellFailure(const std::string& title, const std::string& message) override {
        failures.push_back(title + ": " + message);
    }
    // The preset answer is recorded with the question, so a changed default button shows up as a
    // changed text.
    Answer ask(const std::string& title, const std::string& question, Answer preset) override {
        questions.push_back(title + ": " + question + (preset == Answer::Yes ? " (Yes)" : " (No)"));
        return questionAnswer;
    }
    void runAverageThrust(MainFieldWriter&) override { events.push_back("avg thrust dialog"); }
    void runCalcCda(MainFieldWriter&) override { events.push_back("cda dialog"); }
    std::optional<std::string> chooseFile() override {
        events.push_back("file dialog");
        return answer;
    }
    bool mayReplace(const std::string& path) override {
        replaceQuestions.push_back(path);
        return replaceAnswer;
    }
    std::optional<std::string> write(const std::string& path, const std::string& bytes) override {
        events.push_back("write " + path);
        if (!writeFailure) written[path] = bytes;
        return writeFailure;
    }
    EmptyCharts emptyCharts() const override { return empty; }
    void present(const ChartPlans& plans) override {
        events.push_back("present charts");
        presented = plans;
    }
    void printBoth() override { events.push_back("print"); }
    void closeAll() override { events.push_back("close charts"); }
    void closeMainWindow() override { events.push_back("close main"); }
};

class MainWindowModelTest : public ::testing::Test {
protected:
    // The same object is handed over for each of the five services. It has to be declared before
    // the model, so that it is built first and outlives it.
    MainWindowModelTest() : model(MainWindowPorts{fake, fake, fake, fake, fake}) {
        // The view is attached before load, so that the selection of the fields at startup reaches
        // the recorder.
        model.attachView(&fake);
        model.load();
    }

    // Enters the texts one after another, as a user would, so order matters: a weight entered
    // after the liftoff weight writes over it.
    void enter(std::initializer_list<std::pair<Field, const char*>> texts) {
        for (const auto& [field, text] : texts) model.setText(field, text);
    }

    // An engine strong enough for the whole sweep: its heaviest rocket, 16 oz, has a mean weight
    // of 16 + 1 - 0.25 = 16.75 oz, below the 20 oz of thrust. The rocket weight and the CDA are
    // left as they are.
    void enterWorkedEngine() {
        enter({{Field::AvgThrust, "20"}, {Field::BurnTime, "1.5"}, {Field::WtProp, "0.5"}, {Field::WtEng, "1"}});
    }

    Recorder fake;
    MainWindowModel model;
};

TEST_F(MainWindowModelTest, StartupTextsAndSelection) {
    for (Field f : kAllFields) EXPECT_EQ(model.text(f), f == Field::CDA ? "0.75" : "0");
    EXPECT_EQ(model.statusText(), "");
    EXPECT_EQ(fake.selected, std::vector<Field>(kAllFields.begin(), kAllFields.end()));
    EXPECT_EQ(model.flightData().WtRocket, 0.0);
    EXPECT_EQ(model.flightData().CDA, 0.0);  // startup computes nothing
}

TEST_F(MainWindowModelTest, LiftoffWeightFollowsBothWeightFields) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"1.5", "0.85", "2.35"}, {"0.1", "0.2", "0.3"},    {"abc", "0.85", "0.85"},
        {"", "2", "2"},          {"1e308", "-1e308", "0"},
    };
    for (const auto& [rocket, engine, liftoff] : cases) {
        enter({{Field::WtRocket, rocket}, {Field::WtEng, engine}});
        EXPECT_EQ(model.text(Field::LiftoffWt), liftoff) << rocket << " + " << engine;
        EXPECT_EQ(fake.warning, "");
    }
}

TEST_F(MainWindowModelTest, AnOverflowingWeightLeavesTheLiftoffWeightAndWarnsQuietly) {
    // A text beyond the double range, or a sum beyond it.
    const std::pair<const char*, const char*> cases[] = {{"1e999", "1"}, {"2", "-1e999"}, {"1e308", "1e308"}};
    for (const auto& [rocket, engine] : cases) {
        // Brings back a readable pair, which must also take away the warning of the round before.
        enter({{Field::WtRocket, "2"}, {Field::WtEng, "1"}});
        ASSERT_EQ(fake.warning, "");
        model.setText(Field::WtRocket, rocket);
        // Taken after the rocket weight, because 1e308 alone can be read and moves the liftoff
        // weight; only the engine weight then pushes the sum to 2e308, beyond a double.
        const std::string before = model.text(Field::LiftoffWt);
        model.setText(Field::WtEng, engine);
        EXPECT_EQ(model.text(Field::LiftoffWt), before) << rocket << " + " << engine;
        EXPECT_NE(fake.warning, "") << rocket << " + " << engine;
        // True when both texts can be read and only their sum is too large. No single field is to
        // blame then, so the warning must name none.
        const bool sum = rocket != std::string("1e999") && engine != std::string("-1e999");
        EXPECT_EQ(fake.warningField,
                  sum ? std::nullopt : std::optional(rocket == std::string("1e999") ? Field::WtRocket : Field::WtEng));
        EXPECT_TRUE(fake.failures.empty()) << "no message box on a keystroke";
    }

    enter({{Field::WtRocket, "2"}, {Field::WtEng, "1"}, {Field::WtRocket, "1e999"}});
    // The last weight that could be read stays in the flight data, which is why Calculate must
    // look at the text as well.
    EXPECT_EQ(model.flightData().WtRocket, 2.0);
    // Calculate refuses to fly the stale weight while the text cannot be read.
    enter({{Field::AvgThrust, "16"}, {Field::BurnTime, "0.8"}, {Field::WtProp, "0.5"}});
    model.calculate();
    ASSERT_EQ(fake.failures.size(), 1u);
    EXPECT_NE(fake.failures[0].find("Rocket Weight (oz)"), std::string::npos) << fake.failures[0];
    EXPECT_EQ(model.text(Field::MaxAlt), "0");
}

// A note appears where the number read differs from what the text seems to say: a comma or a
// letter ends the number, while a space or line break between digits is skipped, so "20\n16" is
// 2016. Spaces around a number, an empty text and a number too large to read get no such mark.
TEST_F(MainWindowModelTest, AFieldReadOtherwiseThanWrittenShowsTheNumberRead) {
    const std::tuple<Field, const char*, const char*> cases[] = {
        {Field::BurnTime, "0,8", "= 0"},    {Field::WtEng, "20\n16", "= 2016"}, {Field::AvgThrust, "12abc", "= 12"},
        {Field::WtProp, "1 000", "= 1000"}, {Field::WtRocket, "abc", "= 0"},    {Field::CDA, "1e", "= 1"},
        {Field::CDA, " .75", ""},           {Field::CDA, ".75\t", ""},          {Field::WtRocket, " ", ""},
        {Field::BurnTime, "", ""},          {Field::BurnTime, "-1.5e+3", ""},   {Field::CDA, "1e999", ""},
    };
    for (const auto& [field, text, mark] : cases) {
        // Starting from "5" makes sure that a note seen afterwards belongs to the text under test.
        model.setText(field, "5");
        model.setText(field, text);
        EXPECT_EQ(fake.notes[field].mark, mark) << text;
        model.setText(field, "5");
        EXPECT_TRUE(fake.notes[field].empty()) << text << ": the note goes once the text reads as written";
    }
    EXPECT_TRUE(fake.failures.empty()) << "no message box while typing";
    model.setText(Field::MaxAlt, "1 2");
    EXPECT_EQ(fake.notes.count(Field::MaxAlt), 0u) << "an output field is never read";

    // With a rocket weight of 0 the liftoff weight is the engine weight alone, which shows that
    // the number named in the note is the one calculated with.
    enter({{Field::WtRocket, "0"}, {Field::WtEng, "20\n16"}});
    EXPECT_NE(fake.notes[Field::WtEng].description.find("Read as 2016"), std::string::npos);
    EXPECT_EQ(model.text(Field::LiftoffWt), "2016");
}

TEST_F(MainWindowModelTest, ReadingNotesChangeNoResult) {
    enter({{Field::WtRocket, "2"},
           {Field::WtEng, "1"},
           {Field::WtProp, "0.5"},
           {Field::AvgThrust, "16"},
           {Field::BurnTime, "0,8"},
           {Field::CDA, "0.75"}});
    // "0,8" is read as a burn time of 0, so the altitude is 0.00 and nothing fails.
    model.calculate();
    EXPECT_EQ(model.text(Field::MaxAlt), "0.00") << "a comma ends the number";
    EXPECT_TRUE(fake.failures.empty());

    enterWorkedEngine();
    // Read as 0, a CDA that Calculate would refuse. Chart goes through its own CDA values and is
    // not stopped by it.
    model.setText(Field::CDA, "0,75");
    ASSERT_FALSE(fake.notes[Field::CDA].empty());
    model.chart();
    EXPECT_EQ(model.text(Field::CDA), "0.05");
    EXPECT_TRUE(fake.notes[Field::CDA].empty()) << "the note follows the text Chart writes";
}

// Goes through every field but the thrust, results included. At the end the thrust gets the same
// "20" it already holds, so it is the entry itself, not a new number, that empties the line.
TEST_F(MainWindowModelTest, OnlyTheThrustFieldEmptiesTheStatusLine) {
    enterWorkedEngine();
    model.chart();
    const std::string done = model.statusText();
    ASSERT_EQ(done, "Done! Open /tmp/results.txt to see results");
    for (Field f : kAllFields) {
        if (f == Field::AvgThrust) continue;
        model.setText(f, "7");
        EXPECT_EQ(model.statusText(), done);
    }
    model.setText(Field::AvgThrust, "20");
    EXPECT_EQ(model.statusText(), "");
}

TEST_F(MainWindowModelTest, CalculateExampleA) {
    // The liftoff weight comes last because entering either weight would replace the 999. The
    // flight itself uses 2 + 1 oz, with a mean weight of 2.75 oz during the burn.
    enter({{Field::WtRocket, "2"},
           {Field::WtEng, "1"},
           {Field::WtProp, "0.5"},
           {Field::AvgThrust, "16"},
           {Field::BurnTime, "0.8"},
           {Field::CDA, "0.75"},
           {Field::LiftoffWt, "999"}});
    model.calculate();
    EXPECT_EQ(model.text(Field::MaxAlt), "224.58");
    EXPECT_EQ(model.text(Field::CstTime), "3.34");
    EXPECT_EQ(model.text(Field::LiftoffWt), "999");  // Calculate never touches it
    EXPECT_TRUE(fake.failures.empty());
}

// Each failure names the input that causes it, for extreme values too; the words matched
// are the cause, not the whole message.
TEST_F(MainWindowModelTest, FailedCalculateChangesNoFieldAndNamesTheCause) {
    struct Case {
        // Shown when a check fails, to tell which row of the table it was.
        const char* name;
        std::vector<std::pair<Field, const char*>> texts;  // on top of example A
        const char* cause;
    };
    // Several rows meet more than one condition and fix which is named. With an engine of -1.5 oz
    // the burnout weight is 2 - 1.5 - 0.5 = 0, yet the engine weight is told. On a 0 oz rocket
    // with the 1 oz engine, propellant of 1 oz leaves 0 oz at burnout, 1.5 oz leaves -0.5 oz, and
    // 3 oz makes even the mean weight negative, 1 - 1.5 = -0.5 oz; each has words of its own. A
    // negative CDA comes before a negative thrust.
    const Case cases[] = {
        {"startup weights",
         {{Field::WtRocket, "0"}, {Field::WtEng, "0"}, {Field::WtProp, "0"}},
         "mean weight during the burn (liftoff weight minus half the propellant weight) is 0 oz"},
        {"thrust below mean weight", {{Field::AvgThrust, "2"}}, "cannot lift off"},
        {"thrust below zero",
         {{Field::AvgThrust, "-5"}},
         "The average thrust (-5 oz) is below the rocket's mean weight"},
        {"negative CDA", {{Field::CDA, "-0.75"}}, "below zero; drag cannot be negative"},
        {"negative CDA and thrust", {{Field::CDA, "-0.75"}, {Field::AvgThrust, "-5"}}, "drag cannot be negative"},
        {"CDA 0", {{Field::CDA, "0"}}, "CDA is 0"},
        {"CDA whose drag rounds to 0", {{Field::CDA, "1e-320"}}, "The CDA (1e-320) is too small"},
        {"CDA whose drag cannot be divided by", {{Field::CDA, "1e-310"}}, "The CDA (1e-310) is too small"},
        {"huge CDA", {{Field::CDA, "1e300"}}, "The CDA (1e+300) is too large"},
        {"large CDA", {{Field::CDA, "1e7"}}, "The CDA (10000000) is too large"},
        {"long burn", {{Field::BurnTime, "1e6"}}, "The burn time (1000000 s) is too long"},
        {"huge burn", {{Field::BurnTime, "1e300"}}, "The burn time (1e+300 s) is too long"},
        {"huge negative burn", {{Field::BurnTime, "-1e300"}}, "The burn time (-1e+300 s) is too long"},
        {"huge thrust", {{Field::AvgThrust, "1e300"}}, "The average thrust (1e+300 oz) is too large"},
        {"large thrust", {{Field::AvgThrust, "1e20"}}, "The average thrust (1e+20 oz) is too large"},
        {"negative engine weight", {{Field::WtEng, "-3"}}, "The engine weight (-3 oz) is below zero"},
        {"negative rocket weight", {{Field::WtRocket, "-3"}}, "The rocket weight (-3 oz) is below zero"},
        {"negative engine weight, burnout weight 0",
         {{Field::WtEng, "-1.5"}},
         "The engine weight (-1.5 oz) is below zero"},
        {"hugely negative propellant", {{Field::WtProp, "-1e308"}}, "The propellant weight (-1e+308 oz) is below zero"},
        {"mean weight beyond range",
         {{Field::WtRocket, "1e308"}, {Field::WtEng, "0"}, {Field::WtProp, "-1.7e308"}},
         "The propellant weight (-1.7e+308 oz) is below zero"},
        {"burnout weight 0", {{Field::WtRocket, "0"}, {Field::WtProp, "1"}}, "weigh nothing at burnout"},
        {"burnout weight below 0",
         {{Field::WtRocket, "0"}, {Field::WtProp, "1.5"}},
         "weight at burnout would be below zero"},
        {"propellant over twice the liftoff weight",
         {{Field::WtRocket, "0"}, {Field::WtProp, "3"}},
         "cannot be more than twice the liftoff weight"},
        {"huge weights",
         {{Field::WtRocket, "1e305"}, {Field::WtEng, "0"}, {Field::AvgThrust, "1e306"}},
         "The weights are too large"},
        {"almost weightless",
         {{Field::WtRocket, "1e-310"}, {Field::WtEng, "0"}, {Field::WtProp, "0"}},
         "The average thrust (16 oz) is too large for the rocket's mean weight during the burn (1e-310 oz)"},
        {"unreadable burn time", {{Field::BurnTime, "1e999"}}, "\"Engine Burn Time (sec)\" is too large"},
        {"unreadable propellant", {{Field::WtProp, "-1e999"}}, "\"Propellant Weight (oz)\" is too large"},
    };
    for (const auto& c : cases) {
        fake.failures.clear();
        // Enters all of example A again so that nothing of the last case remains. "keep" is no
        // text a calculation could produce, so finding it afterwards proves that the result fields
        // were not written.
        enter({{Field::WtRocket, "2"},
               {Field::WtEng, "1"},
               {Field::WtProp, "0.5"},
               {Field::AvgThrust, "16"},
               {Field::BurnTime, "0.8"},
               {Field::CDA, "0.75"},
               {Field::MaxAlt, "keep"},
               {Field::CstTime, "keep"}});
        for (const auto& [field, text] : c.texts) model.setText(field, text);
        model.calculate();
        // Exactly one message: a calculation that fails must neither stay silent nor tell several
        // causes.
        ASSERT_EQ(fake.failures.size(), 1u) << c.name;
        EXPECT_NE(fake.failures[0].find(c.cause), std::string::npos) << c.name << ": " << fake.failures[0];
        EXPECT_EQ(model.text(Field::MaxAlt), "keep") << c.name;
        EXPECT_EQ(model.text(Field::CstTime), "keep") << c.name;
    }
}

// The mean weight is 2 + 1 - 0.25 = 2.75 oz, so the thrust exceeds it by a ten-millionth of an
// ounce. That counts as a flight, although its altitude rounds to 0.00.
TEST_F(MainWindowModelTest, ThrustJustAboveTheMeanWeightFlies) {
    enter({{Field::WtRocket, "2"},
           {Field::WtEng, "1"},
           {Field::WtProp, "0.5"},
           {Field::AvgThrust, "2.7500001"},
           {Field::BurnTime, "0.8"},
           {Field::CDA, "0.75"}});
    model.calculate();
    // The message reads failures[0] only when the check has failed, that is when there is such an
    // entry.
    EXPECT_TRUE(fake.failures.empty()) << fake.failures[0];
    EXPECT_EQ(model.text(Field::MaxAlt), "0.00");
}

TEST_F(MainWindowModelTest, ChartWorkedExample) {
    enterWorkedEngine();
    // Makes the liftoff weight 6 oz before Chart; the 17 expected below is the sweep's heaviest
    // rocket, 16 oz, plus the 1 oz engine.
    model.setText(Field::WtRocket, "5");
    model.chart();
    EXPECT_TRUE(fake.failures.empty());
    EXPECT_EQ(model.text(Field::LiftoffWt), "17");
    EXPECT_EQ(model.text(Field::CDA), "0.05");
    // Chart shows the altitude with one decimal, Calculate with two.
    EXPECT_EQ(model.text(Field::MaxAlt), "4159.3");
    EXPECT_EQ(model.text(Field::CstTime), "14.35");
    // The order counts: the file is chosen and written before the charts appear.
    EXPECT_EQ(fake.events, (std::vector<std::string>{"file dialog", "write /tmp/results.txt", "present charts"}));
    EXPECT_EQ(model.resultsFile(), "/tmp/results.txt");
    // The question is about the name with .txt added, the file that would really be replaced, not
    // the name the dialog returned.
    EXPECT_EQ(fake.replaceQuestions, std::vector<std::string>{"/tmp/results.txt"});
    EXPECT_EQ(fake.written["/tmp/results.txt"].substr(0, 2), "\"T");
    ASSERT_TRUE(fake.presented.has_value());
    // The axes end above the largest value. 17 oz is odd and goes up by 1 to 18; 4159 ft rounds to
    // 4 thousands and gets one more, 5000; 14.35 s rounds to 14, which is even, and goes up by 2
    // to 16.
    EXPECT_EQ(fake.presented->altitude.weightAxis.maximum, 18);
    EXPECT_EQ(fake.presented->altitude.valueAxis.maximum, 5000);
    EXPECT_EQ(fake.presented->coastTime.valueAxis.maximum, 16);
    EXPECT_EQ(model.flightData().WtRocket, 5.0);  // the sweep does not use the rocket weight
}

// Each case follows a complete run to /tmp/a.txt and a new burn time, which leaves the
// status line as it was: a file not written for the new results must not be named.
TEST_F(MainWindowModelTest, FileProblemsAreReportedAndTheChartsStillAppear) {
    // One way for the second run to end without a file, with a piece of the message it must give.
    struct Case {
        std::optional<std::string> answer;
        std::optional<std::string> writeFailure;
        const char* words;
        bool replace = true;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "No file was chosen"},
        {"abc", std::nullopt, "too short"},
        {"/no/such/folder/r", "the folder /no/such/folder does not exist", "does not exist"},
        {"/tmp/kept", std::nullopt, "/tmp/kept.txt was kept as it was", false},
        {"/tmp/a.txt", "the disk is full", "disk is full"},  // the very file named before
    };
    enterWorkedEngine();
    for (const auto& c : cases) {
        // Assigned in place, so the references the model holds stay good while every record and
        // preset answer goes back to its default.
        fake = Recorder{};
        fake.answer = "/tmp/a.txt";
        model.setText(Field::BurnTime, "1.5");
        model.chart();
        ASSERT_EQ(model.statusText(), "Done! Open /tmp/a.txt to see results");
        // A new burn time makes the new results differ from the old: the coast time goes from
        // 14.35 s to 14.63 s, which is how the check below knows that they are shown.
        model.setText(Field::BurnTime, "1.6");
        ASSERT_EQ(model.statusText(), "Done! Open /tmp/a.txt to see results") << "only the thrust empties it";

        fake.answer = c.answer;
        fake.writeFailure = c.writeFailure;
        fake.replaceAnswer = c.replace;
        // Drops the file of the first run, so that an entry found later can only come from the
        // second.
        fake.written.clear();
        model.chart();
        ASSERT_EQ(fake.failures.size(), 1u) << c.words;
        EXPECT_NE(fake.failures[0].find(c.words), std::string::npos) << fake.failures[0];
        EXPECT_EQ(model.statusText(), "") << c.words << ": the results shown are in no file";
        EXPECT_EQ(model.text(Field::CstTime), "14.63") << c.words << ": the new results are shown";
        EXPECT_TRUE(fake.presented.has_value()) << c.words;
        if (!c.replace) {
            EXPECT_TRUE(fake.written.empty());
        }
    }
}

// The flight model flies some inputs below zero. The results stay exactly as they were;
// the result fields and the field at fault say why they are no real flight.
TEST_F(MainWindowModelTest, InputsBelowZeroComputeAsBeforeAndAreMarked) {
    struct Case {
        std::vector<std::pair<Field, const char*>> texts;  // on top of the sound rocket
        const char* maxAlt;
        const char* cstTime;
        // Runs parallel to why: the field at index i is marked with the words at index i.
        std::vector<Field> atFault;
        std::vector<const char*> why;
    };
    const char* const burn = "A burn time below zero is not a real engine: the coast time comes out negative.";
    const char* const prop = "A propellant weight below zero is not a real engine";
    const char* const engine = "An engine weight below zero is not a real engine";
    const char* const rocket = "A rocket weight below zero is not a real rocket";
    // Two rows give the altitude of the sound rocket. A burn time of -1.5 s only turns the sign of
    // the coast time, and a -1 oz rocket on a 5 oz engine has the same liftoff weight as 3 + 1 oz.
    const Case cases[] = {
        {{}, "543.81", "4.82", {}, {}},
        {{{Field::BurnTime, "-1.5"}}, "543.81", "-4.82", {Field::BurnTime}, {burn}},
        {{{Field::WtProp, "-0.5"}}, "470.37", "4.29", {Field::WtProp}, {prop}},
        {{{Field::WtEng, "-1"}}, "837.58", "5.10", {Field::WtEng}, {engine}},
        {{{Field::WtEng, "5"}, {Field::WtRocket, "-1"}}, "543.81", "4.82", {Field::WtRocket}, {rocket}},
        {{{Field::BurnTime, "-1.5"}, {Field::WtProp, "-0.5"}},
         "470.37",
         "-4.29",
         {Field::BurnTime, Field::WtProp},
         {burn, prop}},
    };
    for (const Case& c : cases) {
        enter({{Field::WtRocket, "3"},
               {Field::WtEng, "1"},
               {Field::WtProp, "0.5"},
               {Field::AvgThrust, "20"},
               {Field::BurnTime, "1.5"},
               {Field::CDA, "0.75"}});
        for (const auto& [field, text] : c.texts) model.setText(field, text);
        const std::string name = c.texts.empty() ? "sound" : c.texts.back().second;
        // Checked before Calculate, since the marks on the input fields must follow the typing.
        // Each of the four fields is looked at, so a mark on a field that is not at fault is
        // caught too.
        for (Field f : {Field::BurnTime, Field::WtProp, Field::WtEng, Field::WtRocket}) {
            const bool fault = std::find(c.atFault.begin(), c.atFault.end(), f) != c.atFault.end();
            EXPECT_EQ(fake.flightNotes[f].empty(), !fault) << name << ": told while typing, before Calculate";
        }
        model.calculate();
        ASSERT_TRUE(fake.failures.empty()) << fake.failures[0];
        EXPECT_EQ(model.text(Field::MaxAlt), c.maxAlt) << name;
        EXPECT_EQ(model.text(Field::CstTime), c.cstTime) << name;
        for (Field result : {Field::MaxAlt, Field::CstTime}) {
            const FieldNote& note = fake.flightNotes[result];
            EXPECT_EQ(note.mark, c.why.empty() ? "" : "not real") << name;
            // A result has one note for all its causes, so each is looked for anywhere in it;
            // below, the note of an input field has to begin with its own cause.
            for (const char* words : c.why)
                EXPECT_NE(note.description.find(words), std::string::npos) << note.description;
        }
        for (std::size_t i = 0; i < c.atFault.size(); ++i) {
            const FieldNote& note = fake.flightNotes[c.atFault[i]];
            EXPECT_EQ(note.mark, "not real") << name;
            EXPECT_EQ(note.description.find(c.why[i]), 0u) << note.description;
        }
    }
}

// The notes on the results describe the flight shown, not the texts now in the input fields, so
// they change at other moments than the notes on the inputs.
TEST_F(MainWindowModelTest, TheMarksFollowTheResultsShown) {
    enter({{Field::WtRocket, "3"},
           {Field::WtEng, "1"},
           {Field::WtProp, "0.5"},
           {Field::AvgThrust, "20"},
           {Field::BurnTime, "-1.5"},
           {Field::CDA, "0.75"}});
    model.calculate();
    ASSERT_EQ(fake.flightNotes[Field::CstTime].mark, "not real");
    // The input is sound again, but the results still come from -1.5 s: their mark turns to
    // "earlier" while the words keep the cause.
    model.setText(Field::BurnTime, "1.5");
    EXPECT_TRUE(fake.flightNotes[Field::BurnTime].empty()) << "the field reads a real burn time again";
    EXPECT_EQ(fake.flightNotes[Field::CstTime].mark, "earlier") << "the results shown are still those of -1.5 s";
    EXPECT_NE(fake.flightNotes[Field::CstTime].description.find("A burn time below zero"), std::string::npos);
    // A text typed over one result takes away that result's note and leaves the note of the other.
    model.setText(Field::MaxAlt, "typed");
    EXPECT_TRUE(fake.flightNotes[Field::MaxAlt].empty()) << "a text of the user's own is no result";
    EXPECT_EQ(fake.flightNotes[Field::CstTime].mark, "earlier");
    model.calculate();
    ASSERT_EQ(model.text(Field::MaxAlt), "543.81");
    // The metres are the altitude times 0.3048: 543.81 ft is 165.75 m.
    EXPECT_EQ(fake.flightNotes[Field::MaxAlt].description, "Calculated for the inputs shown: 543.81 ft (165.75 m).");
    EXPECT_EQ(fake.flightNotes[Field::CstTime].mark, "");

    // Chart flies the engine's burn time and weights, not the rocket weight; its file is
    // written as before.
    const std::pair<Field, const char*> sweeps[] = {
        {Field::BurnTime, "-1.5"}, {Field::WtProp, "-0.5"}, {Field::WtRocket, "-3"}};
    for (const auto& [field, text] : sweeps) {
        enterWorkedEngine();
        // The rocket weight is not part of the worked engine, so it is set back here before the
        // case changes one field.
        model.setText(Field::WtRocket, "3");
        model.setText(field, text);
        fake.written.clear();
        model.chart();
        ASSERT_TRUE(fake.failures.empty()) << fake.failures[0];
        EXPECT_EQ(fake.written.size(), 1u) << text;
        EXPECT_EQ(model.statusText(), "Done! Open /tmp/results.txt to see results");
        // The sweep does not fly the entered rocket weight, so -3 oz there leaves the results
        // unmarked, while the field itself is still marked as not real.
        EXPECT_EQ(fake.flightNotes[Field::MaxAlt].mark, field == Field::WtRocket ? "" : "not real") << text;
        EXPECT_EQ(fake.flightNotes[Field::CstTime].mark, fake.flightNotes[Field::MaxAlt].mark) << text;
        EXPECT_EQ(fake.flightNotes[field].mark, "not real") << text;
    }
}

// Chart writes its heaviest liftoff weight into the field; Calculate flies the rocket weight
// plus the engine weight whatever the field shows.
TEST_F(MainWindowModelTest, ALiftoffWeightOtherThanTheOneCalculateFlewIsMarked) {
    enterWorkedEngine();
    model.setText(Field::WtRocket, "3");
    model.chart();
    ASSERT_EQ(model.text(Field::LiftoffWt), "17");
    for (Field f : kAllFields) EXPECT_EQ(fake.flightNotes[f].mark, "") << "Chart's results are its own";

    // Chart has put 0.05 into the field. Without setting it back, Calculate would not give the
    // 543.81 ft of the sound rocket.
    model.setText(Field::CDA, "0.75");
    model.calculate();
    EXPECT_EQ(model.text(Field::MaxAlt), "543.81") << "the flight of 3 + 1 oz";
    EXPECT_EQ(model.text(Field::LiftoffWt), "17");
    // Calculate flew 3 + 1 = 4 oz while the field still shows the 17 oz of the chart; the mark
    // gives the weight used and leaves the text alone.
    EXPECT_EQ(fake.flightNotes[Field::LiftoffWt].mark, "used 4");
    EXPECT_NE(fake.flightNotes[Field::LiftoffWt].description.find("Calculate used a liftoff weight of 4 oz"),
              std::string::npos);
    for (Field result : {Field::MaxAlt, Field::CstTime}) {
        EXPECT_EQ(fake.flightNotes[result].mark, "for 4 oz");
        EXPECT_NE(fake.flightNotes[result].description.find("for a liftoff weight of 4 oz"), std::string::npos);
    }

    // The comparison is by number: "4.0" and " 4" are the 4 oz flown and take the mark away. A
    // text without a number, an empty one and one too large to read all count as different.
    const std::pair<const char*, const char*> shown[] = {
        {"4", ""}, {"17", "used 4"}, {"4.0", ""}, {" 4", ""}, {"abc", "used 4"}, {"", "used 4"}, {"1e999", "used 4"}};
    for (const auto& [text, mark] : shown) {
        model.setText(Field::LiftoffWt, text);
        EXPECT_EQ(fake.flightNotes[Field::LiftoffWt].mark, mark) << text;
        EXPECT_EQ(fake.flightNotes[Field::CstTime].mark, *mark ? "for 4 oz" : "") << text;
    }
    model.setText(Field::WtRocket, "5");  // the field follows the weights: 6 oz, not yet flown
    // The results are still those of the 4 oz flight until Calculate runs again, and the field now
    // shows 6 oz.
    EXPECT_EQ(fake.flightNotes[Field::LiftoffWt].mark, "used 4");
    model.calculate();
    for (Field f : kAllFields) EXPECT_EQ(fake.flightNotes[f].mark, "") << "6 oz flown and shown";
    EXPECT_TRUE(fake.flightNotes[Field::LiftoffWt].empty());

    // An engine weight below zero and another liftoff weight: both are told.
    model.setText(Field::WtEng, "-1");
    // The rocket weight is still 5 oz, so this flies 5 - 1 = 4 oz.
    model.calculate();
    model.setText(Field::LiftoffWt, "17");
    // There is room for one mark, and "not real" goes before "for 4 oz"; the description carries
    // both reasons.
    EXPECT_EQ(fake.flightNotes[Field::CstTime].mark, "not real");
    EXPECT_NE(fake.flightNotes[Field::CstTime].description.find("An engine weight below zero"), std::string::npos);
    EXPECT_NE(fake.flightNotes[Field::CstTime].description.find("for a liftoff weight of 4 oz"), std::string::npos);
}

// Each result field says where its number comes from; once an input its command read
// reads another number, that it is from earlier inputs, with a mark.
TEST_F(MainWindowModelTest, CalculatedResultsSayWhatTheyAreForUntilAnInputChanges) {
    enter({{Field::WtRocket, "2"},
           {Field::WtEng, "1"},
           {Field::WtProp, "0.5"},
           {Field::AvgThrust, "16"},
           {Field::BurnTime, "0.8"},
           {Field::CDA, "0.75"}});
    model.calculate();
    // Compared as a whole note below, so the empty mark is checked along with the words.
    const FieldNote calculated{"", "Calculated for the inputs shown: 224.58 ft (68.45 m)."};
    // The liftoff weight is 3 oz and the propellant 0.5 oz, so the mean weight is 2.75 oz and the
    // burnout weight 2.5 oz. The 3.34 s shown times the root of 2.5 / 2.75 is 3.18 s.
    const std::string convention =
        "The coast-time factor of this model uses the mean burn weight, which gives a coast longer than a coast at "
        "burnout weight by \u221a(mean weight \u00f7 burnout weight). Here that is \u221a(2.75 oz \u00f7 2.5 oz): at "
        "burnout weight the coast takes 3.18 s.";
    ASSERT_EQ(model.text(Field::CstTime), "3.34");
    EXPECT_EQ(fake.flightNotes[Field::MaxAlt], calculated);
    EXPECT_EQ(fake.flightNotes[Field::CstTime], (FieldNote{"", "Calculated for the inputs shown\n" + convention}));

    const std::string earlier = "From earlier inputs: press Calculate";
    // Each row changes one input to another number, then writes the number flown in another way,
    // then puts the first text back for the next row.
    struct Case {
        Field field;
        const char* changed;
        const char* sameNumber;
        const char* original;
        bool otherLiftoffWt;  // while changed, the liftoff weight field follows the weights
    };
    // What counts is the number read: "16 oz" is still 16 and "8e-1" is still 0.8, but "abc" reads
    // as 0 and so differs from 0.8. "1e999" cannot be read and counts as a change too.
    const Case cases[] = {
        {Field::WtRocket, "2.5", "2.0", "2", true},     {Field::WtEng, "0", "1.00", "1", true},
        {Field::WtProp, "0.4", ".5", "0.5", false},     {Field::AvgThrust, "17", "16 oz", "16", false},
        {Field::BurnTime, "abc", "8e-1", "0.8", false}, {Field::CDA, "1e999", "0.750", "0.75", false},
    };
    for (const Case& c : cases) {
        model.setText(c.field, c.changed);
        // A map keeps its entries in place, so this reference stays good while the model sends
        // further notes.
        const FieldNote& altitude = fake.flightNotes[Field::MaxAlt];
        EXPECT_EQ(altitude.mark, "earlier") << c.changed << ": the earlier inputs' mark alone";
        // A changed rocket or engine weight also moves the liftoff weight field away from the 3 oz
        // flown, which adds a second paragraph to the words but not a second mark.
        EXPECT_EQ(altitude.description,
                  c.otherLiftoffWt ? earlier +
                                         "\nThese results are for a liftoff weight of 3 oz, the rocket weight plus "
                                         "the engine weight, not for the liftoff weight shown."
                                   : earlier)
            << c.changed;
        const std::string& coastNote = fake.flightNotes[Field::CstTime].description;
        EXPECT_TRUE(coastNote.starts_with(earlier) && coastNote.substr(earlier.size()).starts_with('\n' + convention))
            << c.changed;
        model.setText(c.field, c.sameNumber);
        EXPECT_EQ(fake.flightNotes[Field::MaxAlt], calculated) << c.sameNumber << ": the same number as flown";
        model.setText(c.field, c.original);
    }
    // The liftoff weight field is no input; its own note joins the words.
    model.setText(Field::LiftoffWt, "9");
    // The inputs are still those flown, so the mark is now the one for the liftoff weight, and its
    // words follow the usual ones.
    EXPECT_EQ(fake.flightNotes[Field::MaxAlt].mark, "for 3 oz");
    EXPECT_EQ(
        fake.flightNotes[Field::MaxAlt].description.find(calculated.description + "\nThese results are for a liftoff "
                                                                                  "weight of 3 oz"),
        0u);
}

TEST_F(MainWindowModelTest, ChartResultsSayWhatTheSweepPutThere) {
    // Puts back the whole state of a finished chart, so each case below can spoil a fresh one. A
    // failed ASSERT in here ends the lambda, not the test.
    const auto chartWorkedEngine = [this] {
        enterWorkedEngine();
        model.setText(Field::WtRocket, "3");
        model.chart();
        ASSERT_TRUE(fake.failures.empty()) << fake.failures[0];
    };
    chartWorkedEngine();
    // The heaviest rocket of the sweep, 16 oz, plus the 1 oz engine is the 17 oz shown in the
    // field.
    const FieldNote liftoff{
        "", "From the chart: the heaviest liftoff weight it swept, a 16 oz rocket with the 1 oz engine."};
    const FieldNote cda{
        "", "From the chart: the first CDA of its sweep, whose curves give the altitude and coast time shown."};
    // The metres come from the unrounded altitude: 4159.33 x 0.3048 would give 1267.76, not
    // 1267.77. The 1.2 oz is a rocket of 0.2 oz with its engine.
    const FieldNote altitude{
        "",
        "From the chart: the highest altitude of the CDA 0.05 curve, 4159.33 ft (1267.77 m), at a liftoff weight "
        "of 1.2 oz."};
    // The longest coast belongs to another weight than the highest altitude, 1.4 oz against 1.2
    // oz, so each result names its own.
    const std::string coast =
        "From the chart: the longest coast time of the CDA 0.05 curve, 14.35 s, at a liftoff weight of 1.4 oz.";
    EXPECT_EQ(fake.flightNotes[Field::LiftoffWt], liftoff);
    EXPECT_EQ(fake.flightNotes[Field::CDA], cda);
    EXPECT_EQ(fake.flightNotes[Field::MaxAlt], altitude);
    const FieldNote& coastNote = fake.flightNotes[Field::CstTime];
    EXPECT_EQ(coastNote.mark, "");
    EXPECT_EQ(coastNote.description.find(coast + "\nThe coast-time factor of this model uses the mean burn weight"), 0u)
        << coastNote.description;
    // The 1.4 oz rocket burns out at 0.9 oz: 14.35 s x sqrt(0.9 / 1.15) = 12.69 s.
    EXPECT_NE(coastNote.description.find("\u221a(1.15 oz \u00f7 0.9 oz): at burnout weight the coast takes 12.69 s."),
              std::string::npos)
        << coastNote.description;

    // The sweep flies the engine alone; the two fields it fills beside the results keep
    // their words while they show what it wrote.
    struct Case {
        Field field;
        const char* text;
        bool resultsEarlier;
        bool liftoffKept;
        bool cdaKept;
    };
    // Thrust, burn time and both engine weights feed the sweep, so changing one makes the results
    // earlier. The rocket weight and the CDA do not, but each can take away a note: the CDA its
    // own, the rocket weight that of the liftoff weight, which it rewrites. An engine of 1.5 oz
    // does both, as the field then shows 3 + 1.5 = 4.5 oz.
    const Case cases[] = {
        {Field::WtRocket, "5", false, false, true},  // the liftoff weight field shows 6 oz
        {Field::CDA, "0.75", false, true, false},   {Field::AvgThrust, "21", true, true, true},
        {Field::WtEng, "1.5", true, false, true},   {Field::WtProp, "0.4", true, true, true},
        {Field::BurnTime, "1.4", true, true, true},
    };
    for (const Case& c : cases) {
        chartWorkedEngine();
        model.setText(c.field, c.text);
        const FieldNote expected =
            c.resultsEarlier ? FieldNote{"earlier", "From earlier inputs: press Calculate"} : altitude;
        EXPECT_EQ(fake.flightNotes[Field::MaxAlt], expected) << c.text;
        EXPECT_EQ(fake.flightNotes[Field::CstTime].mark, c.resultsEarlier ? "earlier" : "") << c.text;
        EXPECT_EQ(fake.flightNotes[Field::LiftoffWt], c.liftoffKept ? liftoff : FieldNote{}) << c.text;
        EXPECT_EQ(fake.flightNotes[Field::CDA], c.cdaKept ? cda : FieldNote{}) << c.text;
    }

    // Calculate after Chart takes over the results: the 0.05 left in the CDA field is now an
    // input, and the 17 oz left in the liftoff weight field differs from the 3 + 1 = 4 oz flown.
    chartWorkedEngine();
    model.calculate();
    EXPECT_TRUE(fake.flightNotes[Field::CDA].empty()) << "an input of the Calculate now shown";
    EXPECT_EQ(fake.flightNotes[Field::LiftoffWt].mark, "used 4");
    EXPECT_EQ(fake.flightNotes[Field::MaxAlt].description.find("Calculated for the inputs shown: "), 0u);
}

// Calculate flies the 3 oz rocket on a -1 oz engine (liftoff weight 2 oz). The sweep starts
// at a 0.2 oz rocket, whose liftoff weight of -0.8 oz leaves the coast altitude's logarithm
// without a number above 0, so Chart stops there and names the engine weight.
TEST_F(MainWindowModelTest, ChartStopsAtAnEngineWeightBelowZeroWhereCalculateFlies) {
    enterWorkedEngine();
    // The rocket plus the engine is 3 - 1 = 2 oz, still a weight that Calculate can fly.
    enter({{Field::WtRocket, "3"}, {Field::WtEng, "-1"}, {Field::CDA, "0.75"}});
    model.calculate();
    ASSERT_TRUE(fake.failures.empty()) << fake.failures[0];
    EXPECT_EQ(model.text(Field::MaxAlt), "837.58");
    model.chart();
    ASSERT_EQ(fake.failures.size(), 1u);
    // The message gives the step at which the sweep stopped, 0.2 - 1 = -0.8 oz, although the user
    // entered a rocket of 3 oz.
    EXPECT_NE(fake.failures[0].find("rocket weight of 0.2 oz (liftoff weight -0.8 oz)"), std::string::npos)
        << fake.failures[0];
    EXPECT_NE(fake.failures[0].find("The engine weight (-1 oz) is below zero"), std::string::npos) << fake.failures[0];
    EXPECT_EQ(model.text(Field::MaxAlt), "837.58") << "a stopped sweep changes no field";
    EXPECT_EQ(fake.flightNotes[Field::MaxAlt].mark, "not real") << "nor the marks of the results shown";
}

// The stop at a rocket the engine cannot lift is told as ever, and asked whether the rocket
// weights it can lift are to be charted. No leaves everything as it was.
TEST_F(MainWindowModelTest, AStoppedSweepAnsweredNoWritesNothingAndShowsNothing) {
    enterWorkedEngine();
    // The 16 oz rocket has a mean weight of 16 + 1 - 0.25 = 16.75 oz, so the sweep fails there by
    // a hundredth of an ounce. At 8 oz the mean weight is 8.75 oz, which this engine can lift.
    model.setText(Field::AvgThrust, "16.74");  // just below the heaviest rocket's mean weight
    model.chart();
    EXPECT_TRUE(fake.failures.empty());
    // The cause of the stop is part of the question, so there is no failure message besides it.
    // The closing (Yes) is the preset button; the recorder itself answers No.
    EXPECT_EQ(fake.questions,
              std::vector<std::string>{
                  "Cannot chart: The chart stopped at a rocket weight of 16 oz (liftoff weight 17 oz) with CDA "
                  "0.05.\n\nThe average thrust (16.74 oz) is below the rocket's mean weight during the burn (16.75 "
                  "oz), so the rocket cannot lift off. Use a stronger engine or a lighter rocket.\n\nThe chart sweeps "
                  "rocket weights up to 16 oz, so it needs an average thrust of at least 16 oz plus the engine weight "
                  "minus half the propellant weight.\n\nChart the rocket weights this engine can lift? The chart then "
                  "sweeps rocket weights of 0.1 to 8 oz, in steps of 0.1 oz. (Yes)"});
    EXPECT_TRUE(fake.events.empty()) << "no file dialog, no file, no charts";
    // The 1 oz comes from typing the weights, 0 + 1, and the other three fields still hold their
    // startup texts.
    EXPECT_EQ(model.text(Field::LiftoffWt), "1");
    EXPECT_EQ(model.text(Field::CDA), "0.75");
    EXPECT_EQ(model.text(Field::MaxAlt), "0");
    EXPECT_EQ(model.text(Field::CstTime), "0");
    EXPECT_EQ(model.statusText(), "");
    EXPECT_TRUE(fake.flightNotes[Field::MaxAlt].empty());
}

// The results file's lines without their CR LF, and a line's items.
std::vector<std::string> split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Stops when no separator is left; the remainder is added after the loop. A text that ends in
    // the separator thus gives an empty last part, and an empty text gives one empty part.
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// A value as the results file keeps it: 15 significant digits.
double fifteenDigits(double value) {
    char text[40];
    // Writing the digits and reading them back gives the very double that reading the file's item
    // gives, so the two can be compared for equality without a tolerance. The longest such text
    // has 22 characters and fits the buffer.
    std::snprintf(text, sizeof text, "%.15g", value);
    return std::strtod(text, nullptr);
}

// A made-up A-class motor, 12.5 oz of average thrust, too weak for the grid's 16 oz rocket:
// answered Yes, it is charted on the rocket weights 0.1 to 8 oz, every cell the flight model's.
TEST_F(MainWindowModelTest, ASmallMotorIsChartedOnTheRocketWeightsItCanLift) {
    // At 16 oz the mean weight is 16 + 0.55 - 0.055 = 16.495 oz, more than the thrust; at 8 oz it
    // is 8.495 oz, which 12.5 oz can lift.
    enter({{Field::AvgThrust, "12.5"}, {Field::BurnTime, "0.5"}, {Field::WtProp, "0.11"}, {Field::WtEng, "0.55"}});
    fake.questionAnswer = Answer::Yes;
    model.chart();
    ASSERT_TRUE(fake.failures.empty()) << fake.failures[0];
    ASSERT_EQ(fake.questions.size(), 1u);
    EXPECT_NE(fake.questions[0].find("The chart sweeps rocket weights up to 16 oz"), std::string::npos);
    EXPECT_NE(fake.questions[0].find("\n\nChart the rocket weights this engine can lift? The chart then sweeps rocket "
                                     "weights of 0.1 to 8 oz, in steps of 0.1 oz. (Yes)"),
              std::string::npos)
        << fake.questions[0];
    EXPECT_EQ(fake.events, (std::vector<std::string>{"file dialog", "write /tmp/results.txt", "present charts"}));
    EXPECT_EQ(model.statusText(), "Done! Open /tmp/results.txt to see results");

    // The flight model evaluated step by step, apart from the program's sweep.
    FlightData engine = reference::SmallEngine();
    SweepTables expected;
    // Has to describe the same engine as the texts entered above. It fills the tables for steps of
    // 0.1 oz and the engine's highest altitude and longest coast time, which are used further
    // down; a returned value would be a stop.
    ASSERT_FALSE(reference::sweep(engine, expected, 0.1).has_value());

    std::vector<std::string> lines = split(fake.written["/tmp/results.txt"], "\r\n");
    // Five lines come before the 80 altitude rows, which start at index 5; index 88 is the second
    // CDA line, the 80 coast-time rows start at 89, and the empty part after the last line end
    // makes 170.
    ASSERT_EQ(lines.size(), 170u);
    EXPECT_EQ(lines.back(), "") << "the last line ends in CR LF";
    // The leading 1.74 agrees with 12.5 oz x 0.5 s = 6.25 oz s expressed in newton seconds, at
    // about 0.278 N to the ounce.
    EXPECT_EQ(lines[1], "1.74,12.5,0.5,0.11,0.55");
    EXPECT_EQ(lines[4], lines[88]) << "the CDA lines";
    for (const std::size_t firstRow : {5u, 89u})
        for (std::size_t w = 0; w < 80; ++w) {
            const std::vector<std::string> items = split(lines[firstRow + w], ",");
            // One liftoff weight followed by a value for each of the 22 CDAs; asserted because the
            // items are indexed below.
            ASSERT_EQ(items.size(), 23u) << "line " << firstRow + w + 1;
            // Row w is a rocket of (w + 1) x 0.1 oz with the 0.55 oz engine: 0.65 oz in the first
            // row and 8.55 oz in the last.
            EXPECT_EQ(std::strtod(items[0].c_str(), nullptr), fifteenDigits(static_cast<double>(w + 1) * 0.1 + 0.55))
                << "the liftoff weight of line " << firstRow + w + 1;
            for (std::size_t c = 0; c < 22; ++c)
                EXPECT_EQ(std::strtod(items[c + 1].c_str(), nullptr),
                          fifteenDigits(firstRow == 5 ? expected.altitudeAt(c, w) : expected.coastTimeAt(c, w)))
                    << "line " << firstRow + w + 1 << ", CDA " << GetCDA(c);
        }
    // The comma is part of the comparison, so a weight written with stray further digits would not
    // pass.
    EXPECT_EQ(lines[5].substr(0, 5), "0.65,");
    EXPECT_EQ(lines[84].substr(0, 5), "8.55,");

    EXPECT_EQ(model.text(Field::LiftoffWt), "8.55");
    EXPECT_EQ(model.text(Field::CDA), "0.05");
    EXPECT_EQ(model.text(Field::MaxAlt), FixedText(engine.MaxAltitude, 1));
    EXPECT_EQ(model.text(Field::CstTime), FixedText(engine.CoastTime, 2));

    // The axis rules on the new range: 8.55 oz rounds to 9, odd, so the weight axis runs to 10.
    ASSERT_TRUE(fake.presented.has_value());
    const ChartPlans& plans = *fake.presented;
    for (const ChartPlan* plan : {&plans.altitude, &plans.coastTime}) {
        EXPECT_EQ(plan->weightAxis.maximum, 10.0);
        // Five divisions of 2 oz make up the 10 oz of the axis.
        EXPECT_EQ(plan->weightAxis.majorDivisions, 5);
        EXPECT_EQ(plan->weightAxis.minorDivisions, 4);
    }
    // The altitude in thousands is rounded and one thousand added, so 4159 ft would give 5000;
    // there is one division to each 1000 ft.
    const double altitudeMaximum = 1000.0 + 1000.0 * std::nearbyint(engine.MaxAltitude / 1000.0);
    EXPECT_EQ(plans.altitude.valueAxis.maximum, altitudeMaximum);
    EXPECT_EQ(plans.altitude.valueAxis.majorDivisions, static_cast<int>(altitudeMaximum / 1000.0));
    const double coastRounded = std::nearbyint(engine.CoastTime);
    // An odd rounded time goes up by 1 and an even one by 2, so the maximum is even and divides
    // into steps of 2 s.
    const double coastMaximum = coastRounded + (std::fmod(coastRounded, 2.0) != 0.0 ? 1.0 : 2.0);
    EXPECT_EQ(plans.coastTime.valueAxis.maximum, coastMaximum);
    EXPECT_EQ(plans.coastTime.valueAxis.majorDivisions, static_cast<int>(coastMaximum / 2.0));
    for (std::size_t c = 0; c < 22; ++c)
        for (std::size_t w = 0; w < 80; ++w) {
            // The charts get the full doubles, unlike the file, so they are compared without
            // rounding to 15 digits.
            EXPECT_EQ(plans.altitude.curves[c].points[w].weight, expected.liftoffWeights[w]);
            EXPECT_EQ(plans.altitude.curves[c].points[w].value, expected.altitudeAt(c, w));
            EXPECT_EQ(plans.coastTime.curves[c].points[w].value, expected.coastTimeAt(c, w));
        }

    // The words adapt to the number: "an 8 oz rocket" here, "a 16 oz rocket" for the standard
    // sweep.
    EXPECT_EQ(fake.flightNotes[Field::LiftoffWt].description,
              "From the chart: the heaviest liftoff weight it swept, an 8 oz rocket with the 0.55 oz engine.");
    const std::string& altitudeWords = fake.flightNotes[Field::MaxAlt].description;
    // The liftoff weight at the end is left out of the comparison; the altitude comes from the
    // reference calculation and must appear in feet and in metres.
    EXPECT_EQ(altitudeWords.find("From the chart: the highest altitude of the CDA 0.05 curve, " +
                                 FixedText(engine.MaxAltitude, 2) + " ft (" +
                                 FixedText(engine.MaxAltitude * 0.3048, 2) + " m), at a liftoff weight of "),
              0u)
        << altitudeWords;
}

TEST_F(MainWindowModelTest, AnEngineTooWeakForEveryStepIsToldTheStopAlone) {
    // 0.005 oz steps: the heaviest rocket, 0.4 oz, on a 0.3 oz engine weighs 0.645 oz during the burn,
    // as the standard grid's 0.4 oz rocket does, which it stops at.
    enter({{Field::AvgThrust, "0.6"}, {Field::BurnTime, "0.5"}, {Field::WtProp, "0.11"}, {Field::WtEng, "0.3"}});
    model.chart();
    // No step size would help, so there must be no offer that could only lead to another stop.
    EXPECT_TRUE(fake.questions.empty());
    ASSERT_EQ(fake.failures.size(), 1u);
    EXPECT_EQ(fake.failures[0].find("Cannot chart: The chart stopped at a rocket weight of 0.4 oz (liftoff weight "
                                    "0.7 oz)"),
              0u)
        << fake.failures[0];
    EXPECT_NE(fake.failures[0].find("cannot lift off"), std::string::npos);
    // The wording of the offer must not slip into the plain message either.
    EXPECT_EQ(fake.failures[0].find("Chart the rocket weights"), std::string::npos);
    EXPECT_TRUE(fake.events.empty());
    EXPECT_EQ(model.text(Field::MaxAlt), "0");
}

// A burn of 150 s leaves the standard grid's first CDA computable up to the rocket it cannot
// lift, but the lighter grid's rockets with more drag overflow the hyperbolic cosine.
TEST_F(MainWindowModelTest, ALighterChartThatStopsOtherwiseIsToldAsChartsStopsAre) {
    enter({{Field::AvgThrust, "12.5"}, {Field::BurnTime, "150"}, {Field::WtProp, "0.11"}, {Field::WtEng, "0.55"}});
    fake.questionAnswer = Answer::Yes;
    model.chart();
    // Asked once: when the lighter sweep the user agreed to stops as well, that is told as a
    // failure and not followed by another offer.
    ASSERT_EQ(fake.questions.size(), 1u);
    EXPECT_NE(fake.questions[0].find("in steps of 0.1 oz"), std::string::npos) << fake.questions[0];
    ASSERT_EQ(fake.failures.size(), 1u);
    EXPECT_EQ(fake.failures[0].find("Cannot chart: The chart stopped at a rocket weight of "), 0u) << fake.failures[0];
    EXPECT_NE(fake.failures[0].find("The burn time (150 s) is too long"), std::string::npos) << fake.failures[0];
    // The message has to describe the lighter sweep, which ends at 8 oz, so the 16 oz of the first
    // stop must not turn up in it.
    EXPECT_EQ(fake.failures[0].find("16 oz"), std::string::npos) << fake.failures[0];
    EXPECT_TRUE(fake.events.empty()) << "no file dialog, no file, no charts";
    EXPECT_EQ(model.text(Field::LiftoffWt), "0.55");
    EXPECT_EQ(model.text(Field::MaxAlt), "0");
}

TEST_F(MainWindowModelTest, AStoppedSweepNamesTheCauseAndWritesNothing) {
    // The first row overflows before any rocket is flown: 1e300 x 1e300 is far beyond a double. In
    // the last, an empty thrust reads as 0, which lifts no rocket at any step size, so the stop is
    // told without an offer.
    const std::pair<std::vector<std::pair<Field, const char*>>, const char*> cases[] = {
        {{{Field::AvgThrust, "1e300"}, {Field::BurnTime, "1e300"}},
         "The total impulse (the average thrust times the burn time) grows beyond"},
        {{{Field::WtEng, "1e400"}}, "\"Total Engine Weight (oz)\" is too large"},
        {{{Field::WtEng, "-3"}}, "The engine weight (-3 oz) is below zero"},
        {{{Field::BurnTime, "1e6"}}, "The burn time (1000000 s) is too long"},
        {{{Field::AvgThrust, "1e300"}}, "The average thrust (1e+300 oz) is too large"},
        {{{Field::AvgThrust, ""}}, "cannot lift off"},
    };
    for (const auto& [texts, cause] : cases) {
        fake.failures.clear();
        // Sets all four engine fields again, which covers every field that a case changes.
        enterWorkedEngine();
        for (const auto& [field, text] : texts) model.setText(field, text);
        model.chart();
        ASSERT_EQ(fake.failures.size(), 1u) << cause;
        EXPECT_NE(fake.failures[0].find(cause), std::string::npos) << fake.failures[0];
        // The events are not cleared between the cases, so this covers all the runs so far.
        EXPECT_TRUE(fake.events.empty());
        EXPECT_EQ(model.text(Field::MaxAlt), "0");
    }
}

TEST_F(MainWindowModelTest, AnAxisOverflowStopsAfterTheFileAndBeforeTheCharts) {
    // The weight axis of a 70,000 oz engine would need 35,009 divisions; the altitude axis of
    // a 1000 oz engine burning 10 s at 1e8 oz climbs past 32,767,000 ft.
    const std::vector<std::pair<Field, const char*>> cases[] = {
        {{Field::AvgThrust, "1e6"}, {Field::BurnTime, "0.001"}, {Field::WtProp, "0.5"}, {Field::WtEng, "70000"}},
        {{Field::AvgThrust, "1e8"}, {Field::BurnTime, "10"}, {Field::WtProp, "0.5"}, {Field::WtEng, "1000"}},
    };
    // In the first case the heaviest liftoff weight, 70,016 oz, is even, so the axis would run to
    // 70,018 oz, which is 35,009 divisions of 2 oz. At 1000 ft to a division, the second case
    // passes 32,767 divisions.
    for (const auto& texts : cases) {
        fake.failures.clear();
        fake.events.clear();
        for (const auto& [field, text] : texts) model.setText(field, text);
        model.chart();
        ASSERT_EQ(fake.failures.size(), 1u) << texts[3].second;
        EXPECT_NE(fake.failures[0].find("axes"), std::string::npos) << fake.failures[0];
        // The file holds the numbers and needs no axes, so it stays written and the status line
        // still names it; only the charts are held back.
        EXPECT_EQ(fake.events, (std::vector<std::string>{"file dialog", "write /tmp/results.txt"}));
        EXPECT_EQ(model.statusText(), "Done! Open /tmp/results.txt to see results");
    }
}

// Print asks first where a chart shows no Chart's curves, and prints nothing on No.
TEST_F(MainWindowModelTest, PrintAsksBeforePrintingEmptyCharts) {
    struct Case {
        EmptyCharts empty;
        Answer answer;
        // Holds the title and the preset answer too, in the form the recorder stores them.
        const char* question;  // none: printed without a question
        bool printed;
    };
    const char* const both = "Print: The charts are empty: no Chart has filled them yet. Print them anyway? (No)";
    // The first flag of each row is for the altitude chart, the second for the coast time chart.
    // In the last row neither is empty, so nothing is asked and the No has no effect.
    const Case cases[] = {
        {{true, true}, Answer::No, both, false},
        {{true, true}, Answer::Yes, both, true},
        {{false, true},
         Answer::Yes,
         "Print: The coast time chart is empty: its window was closed after the last Chart. Print both charts "
         "anyway? (No)",
         true},
        {{true, false},
         Answer::No,
         "Print: The altitude chart is empty: its window was closed after the last Chart. Print both charts anyway? "
         "(No)",
         false},
        {{false, false}, Answer::No, nullptr, true},
    };
    for (const Case& c : cases) {
        fake.events.clear();
        fake.questions.clear();
        fake.empty = c.empty;
        fake.questionAnswer = c.answer;
        model.print();
        // A missing question stands for an empty list; the check on the pointer keeps a nullptr
        // from being turned into a string.
        EXPECT_EQ(fake.questions, c.question ? std::vector<std::string>{c.question} : std::vector<std::string>{});
        EXPECT_EQ(fake.events, c.printed ? std::vector<std::string>{"print"} : std::vector<std::string>{})
            << (c.question ? c.question : "no question");
    }
    EXPECT_TRUE(fake.failures.empty());
}

TEST_F(MainWindowModelTest, CommandsReachTheirServices) {
    model.openAverageThrust();
    model.openCalcCda();
    // Prints at once because the recorder reports charts that are not empty by default; otherwise
    // its preset No would hold the printing back.
    model.print();
    // Exit closes the main window first and the charts after it, and the list below fixes that
    // order.
    model.exit();
    EXPECT_EQ(fake.events,
              (std::vector<std::string>{"avg thrust dialog", "cda dialog", "print", "close main", "close charts"}));
}

}  // namespace
}  // namespace rocket
