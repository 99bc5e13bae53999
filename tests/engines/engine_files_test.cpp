// Motor files as the program reads them: the made-up files under motors/, and a table of
// bad files, each told with the file, the line (or element) and what is wrong.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/failure_text.h"
#include "engines/engine_texts.h"
#include "engines/file_number.h"
#include "engines/motor_file.h"

namespace rocket {
namespace {

// The macro ROCKET_MOTOR_FILES must expand to text that a std::string can be built from; the slash
// is added here, so it needs none at its end.
std::string motorFile(const char* name) { return std::string(ROCKET_MOTOR_FILES) + "/" + name; }

// The expected values are texts, not numbers, so the digits written count too: "0.8" and "0.80"
// are one number but would not match here.
struct Expected {
    const char* label;
    const char* avgThrust;
    const char* burnTime;
    const char* wtProp;
    const char* wtEng;
};

// Motors are matched by position, so the expected list has to follow the order of the file. A
// failed ASSERT leaves this helper but not the test that called it, which goes on to its next
// file.
void expectMotors(const std::string& path, const std::vector<Expected>& expected) {
    const MotorFileReading reading = ReadMotorFile(path);
    // The message is put together only when the assertion fails, which is just when there is a
    // problem to dereference.
    ASSERT_FALSE(reading.problem) << ExplainMotorFileProblem(path, *reading.problem);
    // Equal sizes are asserted, not merely expected, because the loop below uses one index for
    // both lists.
    ASSERT_EQ(reading.entries.size(), expected.size()) << path;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Motor& motor = reading.entries[i].motor;
        EXPECT_EQ(MotorLabel(motor), expected[i].label) << path;
        const EngineTexts texts = EngineFieldTexts(motor);
        EXPECT_EQ(texts.avgThrust, expected[i].avgThrust) << expected[i].label;
        EXPECT_EQ(texts.burnTime, expected[i].burnTime) << expected[i].label;
        EXPECT_EQ(texts.wtProp, expected[i].wtProp) << expected[i].label;
        EXPECT_EQ(texts.wtEng, expected[i].wtEng) << expected[i].label;
    }
}

// Expected alone from single.eng and again as the second motor of several.eng, so a change here
// moves both checks.
const Expected kT16{"Testworks T16, delays 3-5-7", "16.00", "0.8", "0.500", "1.000"};

TEST(MotorFiles, RaspFilesGiveEachMotorsFieldTexts) {
    expectMotors(motorFile("single.eng"), {kT16});
    // Windows line ends, tabs, a curve from (0, 0) and one that starts late.
    expectMotors(motorFile("several.eng"), {{"Alpha Rockets A8, delays 3-5", "21.16", "0.73", "0.116", "0.571"},
                                            kT16,
                                            {"Bravo B6, delays 0-4-6", "13.19", "1.86", "0.219", "0.684"}});
}

// How the two sources differ for the first motor: 3.56 N s over 0.8 s is 4.45 N, about 16.01 oz,
// while the curve gives 16.00 oz. A bare & is not allowed in an XML attribute, so from a
// well-formed file the & in these labels comes out of a decoded entity.
TEST(MotorFiles, RockSimFilesGiveEachMotorsFieldTexts) {
    // The data points count, not the stated Itot (3.56 N s would give 16.01).
    expectMotors(motorFile("single.rse"), {{"R&D Motors T16, delays 3,5", "16.00", "0.8", "0.500", "1.000"}});
    // The second engine has no data points: its Itot and burn-time attributes.
    expectMotors(motorFile("several.rse"), {{"Charlie & Sons C10, delays 4", "26.72", "1.25", "0.335", "0.896"},
                                            {"Delta D12, delays 0-3-5", "44.96", "1.6", "0.741", "1.556"}});
}

// The header of the second motor starts with "1/4A1" and follows the curve of the first, where a
// line that begins with a digit would normally be a point. Read as a point, it would end in a
// malformed number instead of a second motor.
TEST(MotorFiles, ADesignationMayBeginWithADigit) {
    const MotorFileReading reading =
        ReadEngText("A2 13 45 0-2 0.002 0.005 Tiny\n0.1 4\n0.3 0\n1/4A1 13 45 0 0.001 0.004 Tiny\n0.2 1\n0.4 0\n");
    ASSERT_FALSE(reading.problem) << ExplainMotorFileProblem("tiny.eng", *reading.problem);
    ASSERT_EQ(reading.entries.size(), 2u);
    EXPECT_EQ(MotorLabel(reading.entries[1].motor), "Tiny 1/4A1, delays 0");
}

// The name decides how a file is read, so the capital .RSE must lead to the same reader as .rse.
// The copy replaces one left by an interrupted run, which copy_file would otherwise refuse to
// overwrite.
TEST(MotorFiles, AFileNamedInCapitalsIsReadByItsKind) {
    const auto path = std::filesystem::temp_directory_path() / "rocket-engine-CAPITALS.RSE";
    std::filesystem::copy_file(motorFile("single.rse"), path, std::filesystem::copy_options::overwrite_existing);
    const MotorFileReading reading = ReadMotorFile(path.string());
    // Removed before the assertions, because a failing ASSERT returns at once and would leave the
    // copy in the temporary folder.
    std::filesystem::remove(path);
    ASSERT_FALSE(reading.problem);
    EXPECT_EQ(reading.entries.size(), 1u);
}

// The single point at 0 s is accepted by the reader, so the motor is in the entries; the failure
// comes later, when the field texts need a division by the burn time.
TEST(MotorFiles, ABurnTimeOfZeroIsToldNotWritten) {
    const MotorFileReading reading = ReadEngText("Z0 10 10 0 0.001 0.002 Nil\n0 0\n");
    ASSERT_EQ(reading.entries.size(), 1u);
    try {
        EngineFieldTexts(reading.entries.front().motor);
        // Reached only if nothing was thrown. An exception of another type is not caught below and
        // fails the test as well.
        FAIL() << "a burn time of 0 gave texts";
    } catch (const ArithmeticError& error) {
        EXPECT_EQ(error.kind(), FailureKind::DivisionByZero);
        // "zero.eng" is just the name to put into the words; the motor came from the text above,
        // not from a file.
        const std::string words = ExplainMotorFailure("zero.eng", MotorLabel(reading.entries.front().motor), error);
        EXPECT_NE(words.find("Nil Z0, delays 0 from zero.eng"), std::string::npos) << words;
        EXPECT_NE(words.find("burn time is 0"), std::string::npos) << words;
    }
}

// Each number in the text fits a double, so reading succeeds. The area under the curve does not:
// 1e308 N held for about 1e10 s is about 1e318, beyond the largest double of about 1.8e308.
TEST(MotorFiles, ACurveTooLargeForTheNumbersIsToldNotWritten) {
    const MotorFileReading reading = ReadEngText("Big 10 10 0 0.001 0.002 Huge\n1 1e308\n1e10 1e308\n2e10 0\n");
    ASSERT_EQ(reading.entries.size(), 1u);
    EXPECT_THROW(EngineFieldTexts(reading.entries.front().motor), ArithmeticError);
}

struct BadFile {
    // Becomes part of the test's name through caseName, so two cases must still differ once spaces
    // are replaced by underscores.
    const char* name;
    const char* file;  // its name decides how it is read
    const char* text;  // nullptr: no such file
    MotorFileFault fault;
    // Counted from 1. A 0 stands for a fault of the whole file, such as one without a motor; the
    // words are then not searched for a line.
    int line;
    // Empty where the fault is told without an element, as in all the .eng cases. It must not be
    // nullptr, since the test looks at its first character.
    const char* element;
    const char* mentions;  // in the words told
};

// GoogleTest finds this by the type's namespace. Without it a failing case would be shown as the
// raw bytes of the struct, which are mostly pointers.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

std::string caseName(const testing::TestParamInfo<BadFile>& info) {
    std::string name;
    // GoogleTest takes only letters, digits and underscores in these names: "missing initWt"
    // becomes "missing_initWt". The cast is needed because std::isalnum is undefined for a
    // negative char.
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

class BadMotorFile : public testing::TestWithParam<BadFile> {};

TEST_P(BadMotorFile, IsToldWithTheFileTheLineAndWhatIsWrong) {
    const BadFile& c = GetParam();
    // The case's file name goes last so that its ending still picks the reader. The names differ
    // between the cases, so cases run side by side do not write over each other's file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("rocket-bad-" + std::string(c.file));
    // The test is on the pointer, not the content: "" still creates an empty file, and nullptr
    // creates none. Binary mode keeps the bytes as given, and the temporary stream closes at the
    // end of this statement, before the file is read.
    if (c.text) std::ofstream(path, std::ios::binary) << c.text;
    const MotorFileReading reading = ReadMotorFile(path.string());
    if (c.text) std::filesystem::remove(path);

    // Has to stop the case here, because the lines below dereference the problem.
    ASSERT_TRUE(reading.problem) << "read " << reading.entries.size() << " motors";
    EXPECT_EQ(reading.usableCount(), 0u);
    EXPECT_EQ(reading.problem->fault, c.fault);
    EXPECT_EQ(reading.problem->line, c.line);
    EXPECT_EQ(reading.problem->element, c.element);
    const std::string words = ExplainMotorFileProblem(path.string(), *reading.problem);
    EXPECT_NE(words.find("The engine file " + path.string()), std::string::npos) << words;
    if (c.line > 0) {
        std::string place = "Line " + std::to_string(c.line);
        if (*c.element) place += std::string(", element <") + c.element + ">";
        EXPECT_NE(words.find(place), std::string::npos) << words;
    }
    EXPECT_NE(words.find(c.mentions), std::string::npos) << words;
    EXPECT_NE(words.find("No field was changed."), std::string::npos) << words;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadMotorFile,
    testing::Values(
        BadFile{"missing file", "missing.eng", nullptr, MotorFileFault::Unreadable, 0, "", "No such file"},
        BadFile{"empty file", "empty.eng", "", MotorFileFault::NoMotor, 0, "", "holds no engine"},
        BadFile{"comments only", "comments.eng", "; nothing\n\n;\n", MotorFileFault::NoMotor, 0, "", "holds no engine"},
        BadFile{"malformed thrust", "thrust.eng", "T1 18 70 4 0.01 0.02 Maker\n0.1 1O.5\n0.2 0\n",
                MotorFileFault::MalformedNumber, 2, "", "\"1O.5\" is not a number"},
        BadFile{"malformed weight", "weight.eng", "T1 18 70 4 0.0l 0.02 Maker\n0.1 1\n0.2 0\n",
                MotorFileFault::MalformedNumber, 1, "", "\"0.0l\" is not a number"},
        BadFile{"time going backwards", "backwards.eng", "T1 18 70 4 0.01 0.02 Maker\n0.1 5\n0.3 4\n0.2 0\n",
                MotorFileFault::TimeBackwards, 4, "", "time 0.2 s goes backwards: it comes before the point before it, at 0.3 s"},
        BadFile{"time before ignition", "early.eng", "T1 18 70 4 0.01 0.02 Maker\n-0.1 5\n0.2 0\n",
                MotorFileFault::TimeBackwards, 2, "", "before the ignition at 0 s"},
        BadFile{"negative thrust", "negative.eng", "T1 18 70 4 0.01 0.02 Maker\n0.1 5\n0.2 -3\n0.3 0\n",
                MotorFileFault::NegativeThrust, 3, "", "thrust -3 N is below zero"},
        BadFile{"missing total weight", "total.eng", "T1 18 70 4 0.01\n0.1 5\n0.2 0\n", MotorFileFault::MissingWeight,
                1, "", "total engine weight (kg) is missing"},
        BadFile{"missing both weights", "weights.eng", "T1 18 70 4\n0.1 5\n0.2 0\n", MotorFileFault::MissingWeight, 1,
                "", "propellant weight (kg) is missing"},
        BadFile{"negative weight", "lighter.eng", "T1 18 70 4 -0.01 0.02 Maker\n0.1 5\n0.2 0\n",
                MotorFileFault::NegativeWeight, 1, "", "weight -0.01 kg is below zero"},
        BadFile{"short header", "short.eng", "0.1 5\n0.2 0\n", MotorFileFault::BadHeader, 1, "", "reads \"0.1 5\""},
        BadFile{"point without thrust", "point.eng", "T1 18 70 4 0.01 0.02 Maker\n0.1\n0.2 0\n",
                MotorFileFault::MissingPoint, 2, "", "needs a time and a thrust"},
        BadFile{"header without points", "bare.eng", "T1 18 70 4 0.01 0.02 Maker\n", MotorFileFault::NoCurve, 1, "",
                "no thrust-curve points"},
        BadFile{"XML never closed", "open.rse", "<engine-database><engine-list>\n", MotorFileFault::MalformedXml, 2,
                "engine-list", "<engine-list> is not closed"},
        BadFile{"XML end tag crossed", "crossed.rse", "<a>\n<b>\n</a>\n</b>", MotorFileFault::MalformedXml, 3, "b",
                "</a> stands where </b> belongs"},
        BadFile{"unknown entity", "entity.rse", "<engine code=\"A&nbsp;\" mfg=\"M\" propWt=\"1\" initWt=\"2\"/>",
                MotorFileFault::MalformedXml, 1, "", "unknown entity"},
        BadFile{"no engine element", "none.rse", "<?xml version=\"1.0\"?><engine-database/>", MotorFileFault::NoMotor,
                0, "", "holds no engine"},
        BadFile{"missing initWt", "initwt.rse", "<engine-list>\n<engine code=\"E1\" mfg=\"M\" propWt=\"10\">\n</engine></engine-list>",
                MotorFileFault::MissingWeight, 2, "engine", "total engine weight (attribute initWt, in grams) is missing"},
        BadFile{"missing code", "code.rse", "<engine mfg=\"M\" propWt=\"10\" initWt=\"20\" Itot=\"5\" burn-time=\"1\"/>",
                MotorFileFault::MissingName, 1, "engine", "engine code (attribute code) is missing"},
        BadFile{"malformed data point", "time.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\"><data>\n<eng-data t=\"abc\" f=\"1\"/>\n</data></engine>",
                MotorFileFault::MalformedNumber, 2, "eng-data", "t=\"abc\" is not a number"},
        BadFile{"negative thrust in XML", "thrust.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\"><data>\n<eng-data t=\"0.1\" f=\"5\"/>\n"
                "<eng-data t=\"0.2\" f=\"-2\"/></data></engine>",
                MotorFileFault::NegativeThrust, 3, "eng-data", "(engine E1): the thrust -2 N is below zero"},
        BadFile{"time backwards in XML", "time-back.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\"><data>\n<eng-data t=\"0.5\" f=\"5\"/>\n"
                "<eng-data t=\"0.4\" f=\"0\"/></data></engine>",
                MotorFileFault::TimeBackwards, 3, "eng-data", "at 0.5 s"},
        BadFile{"point without thrust in XML", "nof.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\"><data><eng-data t=\"0.5\"/></data></engine>",
                MotorFileFault::MissingPoint, 1, "eng-data", "f is missing"},
        BadFile{"neither points nor totals", "empty.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\" Itot=\"5\">\n</engine>", MotorFileFault::NoCurve, 1,
                "engine", "neither data points nor its Itot and burn-time"}),
    caseName);

// A folder exists but has no content to read, so it must be told as unreadable rather than as a
// file without motors. The "x" is only the name used in the words.
TEST(MotorFiles, AFolderIsNotAMotorFile) {
    const MotorFileReading reading = ReadMotorFile(std::filesystem::temp_directory_path().string());
    ASSERT_TRUE(reading.problem);
    EXPECT_EQ(reading.problem->fault, MotorFileFault::Unreadable);
    EXPECT_NE(ExplainMotorFileProblem("x", *reading.problem).find("it is a folder"), std::string::npos);
}

TEST(FileNumbers, TakeTheWholeItemAsANumberOrNothing) {
    // Too small becomes 0, too large becomes nothing, judged by the value and not by the exponent
    // alone: "0.00001e309" is 1e304 and fits, "179e306" is 1.79e308 and fits, "180e306" is 1.8e308
    // and does not. A comma, a leading space, hexadecimal, "inf" and "nan" are all refused.
    const std::vector<std::pair<const char*, std::optional<double>>> cases{
        {"0.8", 0.8},         {"+1.5", 1.5},        {"-2", -2.0},          {".5", 0.5},          {"5.", 5.0},
        {"1.5e2", 150.0},     {"2E-1", 0.2},        {"1e-400", 0.0},       {"0.001e-330", 0.0},  {"1e400", std::nullopt},
        {"180e306", std::nullopt}, {"179e306", 1.79e308}, {"0.00001e309", 1e304}, {"1.2.3", std::nullopt}, {"1O", std::nullopt},
        {"", std::nullopt},   {"-", std::nullopt},  {".", std::nullopt},   {"1e", std::nullopt}, {"inf", std::nullopt},
        {"nan", std::nullopt}, {"0x10", std::nullopt}, {"1,5", std::nullopt}, {" 1", std::nullopt}};
    for (const auto& [item, expected] : cases) EXPECT_EQ(ReadFileNumber(item), expected) << '"' << item << '"';
}

}  // namespace
}  // namespace rocket
