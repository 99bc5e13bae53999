// Motor files as the program reads them: the made-up files under motors/, a table of bad
// files, each told with the file, the line (or element) and what is wrong, files of several
// motors with a wrong one among them, and files made to harm the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#if defined(__unix__)
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "core/failure_messages.h"
#include "core/quoted_item.h"
#include "motor_files/engine_texts.h"
#include "motor_files/file_number.h"
#include "motor_files/motor_file.h"
#include "motor_files/motor_reading.h"

namespace rocket {
namespace {

// ROCKET_MOTOR_FILES names the folder without a closing slash, since the slash is added here. Each
// call builds a new string, so the result may be passed on as a temporary.
std::string motorFile(const char* name) { return std::string(ROCKET_MOTOR_FILES) + "/" + name; }

// What one motor should give, kept as texts and not as numbers, so that a change in rounding or in
// the count of digits shows too: 16.00 and 16.0 are different results here.
struct Expected {
    const char* label;
    const char* avgThrust;
    const char* burnTime;
    const char* wtProp;
    const char* wtEng;
};

// Reads the file by its path and compares the motors one by one in the order of the file. An
// ASSERT that fails here leaves this helper alone and not the test that called it, so later calls
// in the same test still run.
void expectMotors(const std::string& path, const std::vector<Expected>& expected) {
    const MotorFileReading reading = ReadMotorFile(path);
    // The problem is dereferenced in the message alone, which is built when the assertion fails,
    // that is, when there is a problem to explain.
    ASSERT_FALSE(reading.problem) << ExplainMotorFileFailure(path, *reading.problem);
    // The sizes must agree before the loop, which uses one index for both lists.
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

// Shared by the tests of the files and of the texts put together below: the same motor must give
// these texts wherever it stands.
const Expected kT16{"Testworks T16, delays 3-5-7", "16.00", "0.8", "0.500", "1.000"};

TEST(MotorFiles, RaspFilesGiveEachMotorsFieldTexts) {
    expectMotors(motorFile("single.eng"), {kT16});
    // Windows line ends, tabs, a curve from (0, 0) and one that starts late.
    expectMotors(motorFile("several.eng"), {{"Alpha Rockets A8, delays 3-5", "21.16", "0.73", "0.116", "0.571"},
                                            kT16,
                                            {"Bravo B6, delays 0-4-6", "13.19", "1.86", "0.219", "0.684"}});
}

// RockSim files state weights in grams where RASP files use kilograms, and their delays are shown
// as written: "3,5" keeps its comma in the label. The "&" in two of the makers must come out as a
// plain character.
TEST(MotorFiles, RockSimFilesGiveEachMotorsFieldTexts) {
    // The data points count, not the stated Itot (3.56 N s would give 16.01).
    expectMotors(motorFile("single.rse"), {{"R&D Motors T16, delays 3,5", "16.00", "0.8", "0.500", "1.000"}});
    // The second engine has no data points: its Itot and burn-time attributes.
    expectMotors(motorFile("several.rse"), {{"Charlie & Sons C10, delays 4", "26.72", "1.25", "0.335", "0.896"},
                                            {"Delta D12, delays 0-3-5", "44.96", "1.6", "0.741", "1.556"}});
}

// The second header follows directly on the points of the first motor, where another point could
// stand. Its first item "1/4A1" begins with a digit, so a leading digit alone must not make the
// line a curve point.
TEST(MotorFiles, ADesignationMayBeginWithADigit) {
    const MotorFileReading reading =
        ReadEngText("A2 13 45 0-2 0.002 0.005 Tiny\n0.1 4\n0.3 0\n1/4A1 13 45 0 0.001 0.004 Tiny\n0.2 1\n0.4 0\n");
    ASSERT_FALSE(reading.problem) << ExplainMotorFileFailure("tiny.eng", *reading.problem);
    // Guards the index 1 below; a header taken for a point would leave one entry.
    ASSERT_EQ(reading.entries.size(), 2u);
    EXPECT_EQ(MotorLabel(reading.entries[1].motor), "Tiny 1/4A1, delays 0");
}

// ReadMotorFile chooses between the two formats by the extension, and ".RSE" must count as ".rse".
TEST(MotorFiles, AFileNamedInCapitalsIsReadByItsKind) {
    const auto path = std::filesystem::temp_directory_path() / "rocket-engine-CAPITALS.RSE";
    // Overwriting lets the test run again when an earlier run was stopped before it removed the
    // copy; without the option copy_file would fail on the existing file.
    std::filesystem::copy_file(motorFile("single.rse"), path, std::filesystem::copy_options::overwrite_existing);
    const MotorFileReading reading = ReadMotorFile(path.string());
    // Removed before the assertions, since a failing ASSERT returns from the test and would leave
    // the copy behind.
    std::filesystem::remove(path);
    ASSERT_FALSE(reading.problem);
    EXPECT_EQ(reading.entries.size(), 1u);
}

// The reader accepts this engine, as its Itot of 5 is above 0, so the motor counts as usable. The
// division of the impulse by the burn time comes later, in EngineFieldTexts, and has to end in an
// error and not in a text such as "inf".
TEST(MotorFiles, ABurnTimeOfZeroIsToldNotWritten) {
    const MotorFileReading reading =
        ReadRseText("<engine code=\"Z0\" mfg=\"Nil\" propWt=\"1\" initWt=\"2\" Itot=\"5\" burn-time=\"0\"/>");
    ASSERT_EQ(reading.usableCount(), 1u);
    // A plain EXPECT_THROW would check the type alone; the error itself is needed here for its
    // kind and for the words made from it.
    try {
        EngineFieldTexts(reading.entries.front().motor);
        // Reached when nothing was thrown. FAIL records the failure and returns from the test.
        FAIL() << "a burn time of 0 gave texts";
    } catch (const ArithmeticError& error) {
        EXPECT_EQ(error.kind(), FailureKind::DivisionByZero);
        const std::string words = ExplainMotorFailure("zero.rse", MotorLabel(reading.entries.front().motor), error);
        EXPECT_NE(words.find("Nil Z0 from zero.rse"), std::string::npos) << words;
        EXPECT_NE(words.find("burn time is 0"), std::string::npos) << words;
    }
}

// Each number in the file fits a double, but the area does not: between 1 s and 1e10 s at 1e308 N
// it is about 1e318, and a double ends near 1.8e308. The overflow must be thrown as an error and
// not written as a text.
TEST(MotorFiles, ACurveTooLargeForTheNumbersIsToldNotWritten) {
    const MotorFileReading reading = ReadEngText("Big 10 10 0 0.001 0.002 Huge\n1 1e308\n1e10 1e308\n2e10 0\n");
    ASSERT_EQ(reading.entries.size(), 1u);
    EXPECT_THROW(EngineFieldTexts(reading.entries.front().motor), ArithmeticError);
}

// One row of the table below: a file to write, the problem its reading must report, and a part of
// the sentence that explains it. An empty text still makes an empty file, which is a different
// case from no text at all.
struct BadFile {
    const char* name;
    const char* file;                 // its name decides how it is read
    std::optional<std::string> text;  // nothing: no such file
    MotorFileFailureKind fault;
    // Counted from 1; 0 stands for a problem of the file as a whole, such as a missing file or one
    // without a motor, and then no line is looked for in the words.
    int line;
    // Empty where no XML element is concerned, as in RASP files. It must not be null, since the
    // test reads its first character.
    const char* element;
    const char* mentions;  // in the words told
};

// GoogleTest finds this function through the namespace of BadFile and uses it to print a
// parameter. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

// A text in UTF-16 or UTF-32 (little or big endian) as a text editor saves it, with or
// without its byte-order mark; only ASCII is made.
std::string wide(std::string_view text, std::size_t width, bool bigEndian, bool mark) {
    std::string out;
    // Appends one character as `width` bytes. With width 2, "T" (0x54) becomes 54 00 in little
    // endian and 00 54 in big endian; with width 4 it becomes 54 00 00 00 or 00 00 00 54.
    const auto put = [&](char32_t c) {
        for (std::size_t i = 0; i < width; ++i) {
            // The width may be at most 4: a fifth byte would need a shift by 32, which is
            // undefined for a 32-bit value.
            const std::size_t shift = 8 * (bigEndian ? width - 1 - i : i);
            out += static_cast<char>((c >> shift) & 0xFF);
        }
    };
    // The mark is the character U+FEFF in the same encoding. In little endian it gives FF FE for
    // UTF-16 and FF FE 00 00 for UTF-32, so the shorter mark is also the start of the longer one,
    // and the cases below hold the reader to telling them apart.
    if (mark) put(0xFEFF);
    // The cast keeps a byte from 0x80 up from turning into a huge character number where char is
    // signed.
    for (char c : text) put(static_cast<unsigned char>(c));
    return out;
}

// Whether the words hold a raw control character other than the line breaks of a message.
bool holdsControl(const std::string& words) {
    // Without the cast, the bytes of any UTF-8 character beyond ASCII would be negative where char
    // is signed, and so would count as below 0x20. Tabs and carriage returns do count as control
    // characters here; 0x7F is DEL.
    return std::ranges::any_of(words,
                               [](char c) { return (static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F; });
}

// GoogleTest takes letters, digits and underscores in the name of a parameterized case, so all
// else becomes an underscore: "UTF-16 with its mark" gives "UTF_16_with_its_mark". The results
// must differ from each other, so two names must not differ in punctuation alone.
std::string caseName(const testing::TestParamInfo<BadFile>& info) {
    std::string name;
    // std::isalnum is undefined for negative values other than EOF, hence the cast.
    for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Holds no state; it ties the BadFile parameter to the test.
class BadMotorFile : public testing::TestWithParam<BadFile> {};

// Takes one bad file through the whole path: writing, reading by name, the full message for the
// file, and the short note used where the file is already known.
TEST_P(BadMotorFile, IsToldWithTheFileTheLineAndWhatIsWrong) {
    const BadFile& c = GetParam();
    // Each row of the table has a file name of its own, so cases that run side by side do not
    // overwrite each other's file, and no other case creates the one that must be missing.
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("rocket-bad-" + std::string(c.file));
    // Binary mode keeps the bytes as given: a text stream on Windows would put a CR before each LF
    // and spoil the UTF-16 and UTF-32 texts. The unnamed stream is closed at the end of this
    // statement, so the content is on the file before it is read.
    if (c.text) std::ofstream(path, std::ios::binary) << *c.text;
    const MotorFileReading reading = ReadMotorFile(path.string());
    // Removed before the first ASSERT, which may leave the test early.
    if (c.text) std::filesystem::remove(path);

    // The lines below dereference the problem, so the test stops here without one.
    ASSERT_TRUE(reading.problem) << "read " << reading.entries.size() << " motors";
    EXPECT_EQ(reading.usableCount(), 0u);
    EXPECT_EQ(reading.problem->fault, c.fault);
    EXPECT_EQ(reading.problem->line, c.line);
    EXPECT_EQ(reading.problem->element, c.element);
    const std::string words = ExplainMotorFileFailure(path.string(), *reading.problem);
    EXPECT_NE(words.find("The engine file " + path.string()), std::string::npos) << words;
    if (c.line > 0) {
        std::string place = "Line " + std::to_string(c.line);
        if (*c.element) place += std::string(", element <") + c.element + ">";
        EXPECT_NE(words.find(place), std::string::npos) << words;
    }
    EXPECT_NE(words.find(c.mentions), std::string::npos) << words;
    EXPECT_NE(words.find("No field was changed."), std::string::npos) << words;
    EXPECT_FALSE(holdsControl(words)) << words;

    // The same problem in a list of motors: where and what, without the file.
    const std::string note = MotorFailureNote(*reading.problem);
    // The note leaves out the name of the engine, so an expectation that begins with it is cut:
    // "(engine E1): the thrust -2 N is below zero" becomes "the thrust -2 N is below zero".
    std::string what = c.mentions;
    // The 3 is the length of "): ". A row that begins with "(engine " must also hold "): ", or
    // find gives npos and the sum wraps round to a wrong place.
    if (what.starts_with("(engine ")) what = what.substr(what.find("): ") + 3);
    EXPECT_NE(note.find(what), std::string::npos) << note;
    // The file name is looked for without its folder, so that a note holding just the short name
    // would be caught too.
    EXPECT_EQ(note.find(path.filename().string()), std::string::npos) << note;
    EXPECT_EQ(note.find("No field was changed."), std::string::npos) << note;
    // The note stands as a sentence of its own, whether it begins with "Line" or, for a problem of
    // the whole file, with other words.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(note.front()))) << note;
    if (c.line > 0) {
        // rfind from position 0 can match at the very beginning and nowhere else, so this asks
        // whether the note starts with the line.
        EXPECT_EQ(note.rfind("Line " + std::to_string(c.line), 0), 0u) << note;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadMotorFile,
    testing::Values(
        BadFile{"missing file", "missing.eng", std::nullopt, MotorFileFailureKind::Unreadable, 0, "", "No such file"},
        BadFile{"empty file", "empty.eng", "", MotorFileFailureKind::NoMotor, 0, "", "holds no engine"},
        BadFile{"comments only", "comments.eng", "; nothing\n\n;\n", MotorFileFailureKind::NoMotor, 0, "",
                "holds no engine"},
        BadFile{"malformed thrust", "thrust.eng", "T1 18 70 4 0.01 0.02 Maker\n0.1 1O.5\n0.2 0\n",
                MotorFileFailureKind::MalformedNumber, 2, "", "\"1O.5\" is not a number"},
        BadFile{"malformed weight", "weight.eng", "T1 18 70 4 0.0l 0.02 Maker\n0.1 1\n0.2 0\n",
                MotorFileFailureKind::MalformedNumber, 1, "", "\"0.0l\" is not a number"},
        BadFile{"time going backwards", "backwards.eng", "T1 18 70 4 0.01 0.02 Maker\n0.1 5\n0.3 4\n0.2 0\n",
                MotorFileFailureKind::TimeBackwards, 4, "",
                "time 0.2 s goes backwards: it comes before the point before it, at 0.3 s"},
        BadFile{"time before ignition", "early.eng", "T1 18 70 4 0.01 0.02 Maker\n-0.1 5\n0.2 0\n",
                MotorFileFailureKind::TimeBackwards, 2, "", "before the ignition at 0 s"},
        BadFile{"negative thrust", "negative.eng", "T1 18 70 4 0.01 0.02 Maker\n0.1 5\n0.2 -3\n0.3 0\n",
                MotorFileFailureKind::NegativeThrust, 3, "", "thrust -3 N is below zero"},
        BadFile{"missing total weight", "total.eng", "T1 18 70 4 0.01\n0.1 5\n0.2 0\n",
                MotorFileFailureKind::MissingWeight, 1, "", "total engine weight (kg) is missing"},
        BadFile{"missing both weights", "weights.eng", "T1 18 70 4\n0.1 5\n0.2 0\n",
                MotorFileFailureKind::MissingWeight, 1, "", "propellant weight (kg) is missing"},
        BadFile{"negative weight", "lighter.eng", "T1 18 70 4 -0.01 0.02 Maker\n0.1 5\n0.2 0\n",
                MotorFileFailureKind::NegativeWeight, 1, "", "weight -0.01 kg is below zero"},
        BadFile{"short header", "short.eng", "0.1 5\n0.2 0\n", MotorFileFailureKind::BadHeader, 1, "",
                "reads \"0.1 5\""},
        BadFile{"point without thrust", "point.eng", "T1 18 70 4 0.01 0.02 Maker\n0.1\n0.2 0\n",
                MotorFileFailureKind::MissingPoint, 2, "", "needs a time and a thrust"},
        BadFile{"header without points", "bare.eng", "T1 18 70 4 0.01 0.02 Maker\n", MotorFileFailureKind::NoCurve, 1,
                "", "no thrust-curve points"},
        BadFile{"XML never closed", "open.rse", "<engine-database><engine-list>\n", MotorFileFailureKind::MalformedXml,
                2, "engine-list", "<engine-list> is not closed"},
        BadFile{"XML end tag crossed", "crossed.rse", "<a>\n<b>\n</a>\n</b>", MotorFileFailureKind::MalformedXml, 3,
                "b", "</a> stands where </b> belongs"},
        BadFile{"unknown entity", "entity.rse", "<engine code=\"A&nbsp;\" mfg=\"M\" propWt=\"1\" initWt=\"2\"/>",
                MotorFileFailureKind::MalformedXml, 1, "", "unknown entity"},
        BadFile{"no engine element", "none.rse", "<?xml version=\"1.0\"?><engine-database/>",
                MotorFileFailureKind::NoMotor, 0, "", "holds no engine"},
        BadFile{"missing initWt", "initwt.rse",
                "<engine-list>\n<engine code=\"E1\" mfg=\"M\" propWt=\"10\">\n</engine></engine-list>",
                MotorFileFailureKind::MissingWeight, 2, "engine",
                "total engine weight (attribute initWt, in grams) is missing"},
        BadFile{"missing code", "code.rse",
                "<engine mfg=\"M\" propWt=\"10\" initWt=\"20\" Itot=\"5\" burn-time=\"1\"/>",
                MotorFileFailureKind::MissingName, 1, "engine", "engine code (attribute code) is missing"},
        BadFile{"malformed data point", "time.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\"><data>\n<eng-data t=\"abc\" "
                "f=\"1\"/>\n</data></engine>",
                MotorFileFailureKind::MalformedNumber, 2, "eng-data", "t=\"abc\" is not a number"},
        BadFile{"negative thrust in XML", "thrust.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\"><data>\n<eng-data t=\"0.1\" f=\"5\"/>\n"
                "<eng-data t=\"0.2\" f=\"-2\"/></data></engine>",
                MotorFileFailureKind::NegativeThrust, 3, "eng-data", "(engine E1): the thrust -2 N is below zero"},
        BadFile{"time backwards in XML", "time-back.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\"><data>\n<eng-data t=\"0.5\" f=\"5\"/>\n"
                "<eng-data t=\"0.4\" f=\"0\"/></data></engine>",
                MotorFileFailureKind::TimeBackwards, 3, "eng-data", "at 0.5 s"},
        BadFile{"point without thrust in XML", "nof.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\"><data><eng-data t=\"0.5\"/></data></engine>",
                MotorFileFailureKind::MissingPoint, 1, "eng-data", "f is missing"},
        BadFile{"neither points nor totals", "empty.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\" Itot=\"5\">\n</engine>",
                MotorFileFailureKind::NoCurve, 1, "engine", "neither data points nor its Itot and burn-time"},
        BadFile{"every thrust 0", "idle.eng", "T1 18 70 4 0.01 0.02 Maker\n0.1 0\n0.5 0\n",
                MotorFileFailureKind::NoImpulse, 1, "",
                "(engine T1): the thrust curve has no impulse: every thrust is 0."},
        BadFile{"burn time 0", "zero.eng", "Z0 10 10 0 0.001 0.002 Nil\n0 0\n", MotorFileFailureKind::NoImpulse, 1, "",
                "it ends at 0 s, so its burn time is 0."},
        BadFile{"thrust for no time", "instant.eng", "T1 18 70 4 0.01 0.02 Maker\n0 0\n1 0\n1 5\n",
                MotorFileFailureKind::NoImpulse, 1, "", "no thrust above 0 lasts any time in its 1 s."},
        BadFile{"every thrust 0 in XML", "idle.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\"><data>\n<eng-data t=\"0.5\" f=\"0\"/>\n"
                "</data></engine>",
                MotorFileFailureKind::NoImpulse, 1, "engine", "every thrust is 0."},
        BadFile{"Itot of 0", "itot.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\" Itot=\"0\" burn-time=\"1\"/>",
                MotorFileFailureKind::NoImpulse, 1, "engine",
                "the engine states no impulse: its Itot=\"0\" is not above 0."},
        BadFile{"burn time before ignition", "burn.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\" Itot=\"5\" burn-time=\"-1\"/>",
                MotorFileFailureKind::TimeBackwards, 1, "engine",
                "the time -1 s goes backwards: it comes before the ignition"},
        BadFile{"engine inside an engine", "nested.rse",
                "<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\" Itot=\"5\" burn-time=\"1\">\n"
                "<engine code=\"E2\"/></engine>",
                MotorFileFailureKind::MalformedXml, 2, "engine",
                "(engine E1): the XML cannot be read: an <engine> inside an <engine>"},
        BadFile{"control character where a name belongs", "control.rse", "<engine code=\"E1\" \x01/>",
                MotorFileFailureKind::MalformedXml, 1, "",
                "a name is expected where \"[0x01]\" stands (it holds a control character (0x01))."},
        BadFile{"UTF-16 with its mark", "utf16.eng", wide("T1 18 70 4 0.01 0.02 M\n0.1 1\n0.2 0\n", 2, false, true),
                MotorFileFailureKind::NotText, 0, "", "is not a text file in UTF-8 or ASCII. It is written in UTF-16."},
        BadFile{"UTF-16 big-endian with its mark", "utf16be.rse", wide("<engine-database/>", 2, true, true),
                MotorFileFailureKind::NotText, 0, "", "is not a text file in UTF-8 or ASCII. It is written in UTF-16."},
        BadFile{"UTF-32 with its mark", "utf32.eng", wide("T1 18 70 4 0.01 0.02 M\n", 4, false, true),
                MotorFileFailureKind::NotText, 0, "", "It is written in UTF-32."},
        BadFile{"UTF-32 big-endian with its mark", "utf32be.eng", wide("T1 18 70 4 0.01 0.02 M\n", 4, true, true),
                MotorFileFailureKind::NotText, 0, "", "It is written in UTF-32."},
        BadFile{"UTF-16 without a mark", "bare16.eng", wide("T1 18 70 4 0.01 0.02 M\r\n0.1 1\r\n", 2, false, false),
                MotorFileFailureKind::NotText, 0, "", "It is written in UTF-16."},
        BadFile{"UTF-16 big-endian without a mark", "bare16be.rse", wide("<engine-database/>\n", 2, true, false),
                MotorFileFailureKind::NotText, 0, "", "It is written in UTF-16."},
        BadFile{"UTF-32 without a mark", "bare32.eng", wide("T1 18 70 4 0.01 0.02 M\n", 4, false, false),
                MotorFileFailureKind::NotText, 0, "", "It is written in UTF-32."},
        BadFile{"UTF-32 big-endian without a mark", "bare32be.rse", wide("<engine-database/>", 4, true, false),
                MotorFileFailureKind::NotText, 0, "", "It is written in UTF-32."}),
    caseName);

// The motors of the made-up files under motors/, to put files of several motors together.
constexpr const char* kRaspA8 = "A8 18 70 3-5 0.0033 0.0162 Alpha Rockets\n0 0\n0.2 10\n0.7 3\n0.73 0\n";
// The impulse is 0.05 + 0.6 + 2.339 + 0.5695 = 3.5585 N s, counting the rise from (0, 0) to the
// first point. Over 0.8 s that is 4.448 N, or 16.00 ounces-force, and 0.014175 kg is 0.500 ounces:
// the texts of kT16.
constexpr const char* kRaspT16 = "T16 18 70 3-5-7 0.014175 0.02835 Testworks\n0.05 2.0\n0.2 6.0\n0.6 5.695\n0.8 0.0\n";
// Items are parted by tabs here. The curve starts at 0.1 s, so the rise from (0, 0) adds 0.1 * 12
// / 2 = 0.6 N s to 1.7, 2.52 and 2; without it the average thrust would come out too low.
constexpr const char* kRaspB6 = "B6\t18\t70\t0-4-6\t0.0062\t0.0194\tBravo\n0.1\t12\n0.3\t5\n0.86\t4\n1.86\t0\n";
// Takes five lines, which the expected line numbers below count on. The reference &#38; has to be
// decoded to "&" for the label to match kC10.
constexpr const char* kRseC10 =
    "<engine code=\"C10\" mfg=\"Charlie &#38; Sons\" delays=\"4\" propWt=\"9.5\" initWt=\"25.4\">\n<data>\n"
    "<eng-data t=\"0.02\" f=\"15\"/><eng-data t=\"0.5\" f=\"9\"/><eng-data t=\"1.25\" f=\"0\"/>\n</data>\n</engine>\n";
constexpr const char* kRseD12 =
    "<engine code=\"D12\" mfg=\"Delta\" delays=\"0-3-5\" propWt=\"21\" initWt=\"44.1\" Itot=\"20\" "
    "burn-time=\"1.6\"/>\n";
// From kRaspA8: 1 + 3.25 + 0.045 = 4.295 N s over 0.73 s is 5.884 N, or 21.16 ounces-force.
const Expected kA8{"Alpha Rockets A8, delays 3-5", "21.16", "0.73", "0.116", "0.571"};
// From kRaspB6: 6.82 N s over 1.86 s is 3.667 N, or 13.19 ounces-force.
const Expected kB6{"Bravo B6, delays 0-4-6", "13.19", "1.86", "0.219", "0.684"};
// From kRseC10: 0.15 + 5.76 + 3.375 = 9.285 N s over 1.25 s is 7.428 N, or 26.72 ounces-force. The
// weights are in grams there: 9.5 g is 0.335 ounces.
const Expected kC10{"Charlie & Sons C10, delays 4", "26.72", "1.25", "0.335", "0.896"};
const Expected kD12{"Delta D12, delays 0-3-5", "44.96", "1.6", "0.741", "1.556"};

// What one entry of a reading should be. With `texts` set, the names and the fault are not
// compared, so rows for usable motors leave them empty or at their defaults; without it, they are
// what counts.
struct Listed {
    int line;                 // where the motor begins
    const Expected* texts;    // a usable motor's, or nullptr
    const char* designation;  // as kept for an unusable one
    const char* maker;
    MotorFileFailureKind fault = MotorFileFailureKind::Unreadable;
    int problemLine = 0;
    const char* element = "";
};

// A text of several motors and the entries it must give, in the order of the text, with one entry
// for each motor reached, usable or not.
struct SeveralMotors {
    const char* name;
    // Chooses the format, since ReadMotorText is given a text and no file name to judge by.
    bool rockSim;
    std::string text;  // with LF line ends
    std::vector<Listed> listed;
};

// Replaces each LF by the given line end, so one text serves for all three kinds: "a\nb" becomes
// "a\r\nb" or "a\rb". The text must hold no CR of its own, or the result would have mixed line
// ends.
std::string withLineEnds(const std::string& text, std::string_view end) {
    std::string out;
    for (char c : text) c == '\n' ? out.append(end) : out.append(1, c);
    return out;
}

const std::string kRseStart = "<?xml version=\"1.0\"?><engine-database><engine-list>\n";
const std::string kRseEnd = "</engine-list></engine-database>\n";

// Each motor is read on its own: a wrong one is listed with its fault and names, and the
// others give the texts they give in a file of their own, whatever the line ends and with a
// UTF-8 byte-order mark or without.
TEST(MotorFiles, EachMotorOfAFileIsReadOnItsOwn) {
    const std::vector<SeveralMotors> cases{
        {"RASP: a time going backwards between good motors",
         false,
         std::string("; made up\n") + kRaspA8 + "B1 18 70 4 0.01 0.02 Bad Maker\n0.1 5\n0.3 4\n0.2 1\n0.4 -1\n0.5 0\n" +
             kRaspT16,
         {{2, &kA8, "", ""},
          {7, nullptr, "B1", "Bad Maker", MotorFileFailureKind::TimeBackwards, 10},
          {13, &kT16, "", ""}}},
        {"RASP: a malformed header between good motors",
         false,
         std::string(kRaspA8) + "C2 18 7O 4 0.01 0.02 Maker\n0.1 5\n0.5 0\n" + kRaspB6,
         {{1, &kA8, "", ""}, {6, nullptr, "C2", "Maker", MotorFileFailureKind::MalformedNumber, 6}, {9, &kB6, "", ""}}},
        {"RASP: no impulse, no points, then a good motor",
         false,
         std::string(kRaspA8) + "N0 18 70 4 0.01 0.02 Idle\n0.1 0\n0.4 0\nP1 18 70 4 0.01 0.02 Bare\n" + kRaspT16,
         {{1, &kA8, "", ""},
          {6, nullptr, "N0", "Idle", MotorFileFailureKind::NoImpulse, 6},
          {9, nullptr, "P1", "Bare", MotorFileFailureKind::NoCurve, 9},
          {10, &kT16, "", ""}}},
        {"RASP: a short header, its points passed over",
         false,
         std::string("X1 18 70\n0.1 4\n0.2 0\n") + kRaspT16,
         {{1, nullptr, "", "", MotorFileFailureKind::BadHeader, 1}, {4, &kT16, "", ""}}},
        {"RASP: only wrong motors",
         false,
         "B1 18 70 4 0.01 0.02 Bad\n0.1 -5\n0.2 0\nC2 18 70 4 0.01\n0.1 1\n0.2 0\n",
         {{1, nullptr, "B1", "Bad", MotorFileFailureKind::NegativeThrust, 2},
          {4, nullptr, "C2", "", MotorFileFailureKind::MissingWeight, 4}}},
        {"RockSim: a negative thrust between good engines",
         true,
         kRseStart + kRseC10 +
             "<engine code=\"E1\" mfg=\"Echo\" propWt=\"10\" initWt=\"20\">\n<data><eng-data t=\"0.1\" f=\"5\"/>\n"
             "<eng-data t=\"0.2\" f=\"-2\"/><eng-data t=\"0.1\" f=\"1\"/></data></engine>\n" +
             kRseD12 + kRseEnd,
         {{2, &kC10, "", ""},
          {7, nullptr, "E1", "Echo", MotorFileFailureKind::NegativeThrust, 9, "eng-data"},
          {10, &kD12, "", ""}}},
        {"RockSim: a missing weight between good engines",
         true,
         kRseStart + kRseD12 + "<engine code=\"F1\" mfg=\"Foxtrot\"\n propWt=\"10\" Itot=\"5\" burn-time=\"1\"/>\n" +
             kRseC10 + kRseEnd,
         {{2, &kD12, "", ""},
          {3, nullptr, "F1", "Foxtrot", MotorFileFailureKind::MissingWeight, 3, "engine"},
          {5, &kC10, "", ""}}},
        {"RockSim: the XML breaks off within an engine",
         true,
         kRseStart + kRseC10 +
             "<engine code=\"G1\" mfg=\"Golf\" propWt=\"1\" initWt=\"2\">\n<data><eng-data t=\"0.1\" f=\"5\"/>\n"
             "<eng-data t=\"0.2\" f=\"0\"></data>\n</engine>\n" +
             kRseD12 + kRseEnd,
         {{2, &kC10, "", ""}, {7, nullptr, "G1", "Golf", MotorFileFailureKind::MalformedXml, 9, "eng-data"}}},
        {"RockSim: the XML breaks off between engines",
         true,
         kRseStart + kRseC10 +
             "<engine code=\"H1\" mfg=\"M\" propWt=\"1\" initWt=\"2\" Itot=\"1\" burn-time=\"1\"/ >\n" + kRseD12 +
             kRseEnd,
         {{2, &kC10, "", ""}, {7, nullptr, "", "", MotorFileFailureKind::MalformedXml, 7, "engine-list"}}},
    };
    // Each case runs with every line end, with and without the mark, and must give the same
    // entries. The line numbers must agree too, so CR LF has to count as one line end and a lone
    // CR as one as well.
    const std::pair<const char*, const char*> lineEnds[]{{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
    for (const SeveralMotors& c : cases) {
        for (const auto& [endName, end] : lineEnds) {
            for (const bool mark : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + ", " + endName + (mark ? ", byte-order mark" : ""));
                // Where the text starts with a header, a mark that was not skipped would become
                // part of the first designation.
                const std::string text = (mark ? "\xEF\xBB\xBF" : "") + withLineEnds(c.text, end);
                const MotorFileReading reading = ReadMotorText(text, c.rockSim);
                // The entries and the expected rows share one index from here on.
                ASSERT_EQ(reading.entries.size(), c.listed.size());
                for (std::size_t i = 0; i < c.listed.size(); ++i) {
                    SCOPED_TRACE("entry " + std::to_string(i + 1));
                    const MotorEntry& entry = reading.entries[i];
                    const Listed& listed = c.listed[i];
                    EXPECT_EQ(entry.line, listed.line);
                    // Decides which side may be dereferenced below: the expected texts for a
                    // usable motor, the problem for a wrong one. A mismatch therefore ends the
                    // test.
                    ASSERT_EQ(entry.usable(), listed.texts != nullptr)
                        << (entry.problem ? MotorFailureNote(*entry.problem) : "usable");
                    if (entry.usable()) {
                        EXPECT_EQ(MotorLabel(entry.motor), listed.texts->label);
                        const EngineTexts texts = EngineFieldTexts(entry.motor);
                        EXPECT_EQ(texts.avgThrust, listed.texts->avgThrust);
                        EXPECT_EQ(texts.burnTime, listed.texts->burnTime);
                        EXPECT_EQ(texts.wtProp, listed.texts->wtProp);
                        EXPECT_EQ(texts.wtEng, listed.texts->wtEng);
                        continue;
                    }
                    // A wrong motor keeps the names that could be read. "C2 18 70 4 0.01" ends
                    // before the maker, so C2 is kept and the maker stays empty; a header that is
                    // too short keeps neither.
                    EXPECT_EQ(entry.motor.designation, listed.designation);
                    EXPECT_EQ(entry.motor.maker, listed.maker);
                    EXPECT_EQ(entry.problem->fault, listed.fault) << MotorFailureNote(*entry.problem);
                    EXPECT_EQ(entry.problem->line, listed.problemLine);
                    EXPECT_EQ(entry.problem->element, listed.element);
                    // The problem carries the designation itself, so a message can name the engine
                    // without the entry.
                    EXPECT_EQ(entry.problem->motor, listed.designation);
                    EXPECT_EQ(MotorFailureNote(*entry.problem).rfind("Line " + std::to_string(listed.problemLine), 0),
                              0u)
                        << MotorFailureNote(*entry.problem);
                }
                // Refused as a whole only with no usable motor, then for its first one's problem.
                ASSERT_EQ(reading.problem.has_value(), reading.usableCount() == 0);
                if (reading.problem) {
                    EXPECT_EQ(reading.problem->fault, reading.entries.front().problem->fault);
                    EXPECT_EQ(reading.problem->line, reading.entries.front().problem->line);
                }
            }
        }
    }
}

// Compares whole sentences, where the table above looks for parts of them, so the place, the
// punctuation and the closing full stop are all fixed here.
TEST(MotorFiles, ProblemNotesTellWhereAndWhatWithoutTheFile) {
    // Gives a text of its own when there is nothing to explain, so that a reading without a fault
    // fails the comparison and an empty optional is not dereferenced.
    const auto noteOf = [](const MotorFileReading& reading) {
        return reading.entries.empty() || !reading.entries.front().problem
                   ? std::string("no problem")
                   : MotorFailureNote(*reading.entries.front().problem);
    };
    EXPECT_EQ(noteOf(ReadEngText("T1 18 70 4 0.01 0.02 Maker\n0.1 5\n0.3 4\n0.2 0\n")),
              "Line 4: the time 0.2 s goes backwards: it comes before the point before it, at 0.3 s.");
    EXPECT_EQ(noteOf(ReadRseText("<engine code=\"E1\" mfg=\"M\" propWt=\"10\" initWt=\"20\"><data>\n"
                                 "<eng-data t=\"0.1\" f=\"5\"/>\n<eng-data t=\"0.2\" f=\"-2\"/></data></engine>")),
              "Line 3, element <eng-data>: the thrust -2 N is below zero.");
    // Without a motor there is no entry, so the problem is taken from the reading itself. It has
    // no line, and the note therefore begins without one.
    EXPECT_EQ(MotorFailureNote(*ReadEngText("; nothing\n").problem), "The file holds no engine.");
}

// A last point above 0 ends the curve there: the impulse is the trapezoid sum over the
// points as given, the burn time that point's time, and the thrust is remarked on.
TEST(MotorFiles, ACurveThatEndsAboveZeroEndsAtItsLastPoint) {
    // The same motor in both formats, with 0.01 kg in one and 10 g in the other, so one set of
    // texts must fit both.
    const std::pair<const char*, MotorFileReading> cases[]{
        {"RASP", ReadEngText("T1 18 70 4 0.01 0.02 Maker\n0.1 5\n0.5 0.23\n")},
        {"RockSim", ReadRseText("<engine code=\"T1\" mfg=\"Maker\" delays=\"4\" propWt=\"10\" initWt=\"20\"><data>"
                                "<eng-data t=\"0.1\" f=\"5\"/><eng-data t=\"0.5\" f=\"0.23\"/></data></engine>")}};
    for (const auto& [name, reading] : cases) {
        SCOPED_TRACE(name);
        ASSERT_EQ(reading.usableCount(), 1u);
        const Motor& motor = reading.entries.front().motor;
        // Kept as a text, so the remark can show the thrust as the file has it; an empty text
        // means that the curve closes at 0.
        EXPECT_EQ(motor.openEndThrust, "0.23");
        EXPECT_EQ(MotorRemarkNote(motor.openEndThrust), "curve ends at 0.23 N");
        // The triangle from (0, 0) to 5 N at 0.1 s gives 0.25 N s and the trapezoid up to 0.5 s
        // gives 1.046, in all 1.296. Nothing is added for a fall to 0 after the last point.
        EXPECT_DOUBLE_EQ(MotorImpulse(motor), 0.1 * 5.0 / 2.0 + 0.4 * 5.23 / 2.0);
        const EngineTexts texts = EngineFieldTexts(motor);
        // 1.296 N s over 0.5 s is 2.592 N, or 9.32 ounces-force.
        EXPECT_EQ(texts.avgThrust, "9.32");
        EXPECT_EQ(texts.burnTime, "0.5");
        EXPECT_EQ(texts.wtProp, "0.353");
        EXPECT_EQ(texts.wtEng, "0.705");
    }
    // The counterpart: a curve whose last thrust is 0 leaves no remark.
    const MotorFileReading closed = ReadMotorFile(motorFile("single.eng"));
    ASSERT_EQ(closed.usableCount(), 1u);
    EXPECT_EQ(closed.entries.front().motor.openEndThrust, "");
    EXPECT_EQ(MotorRemarkNote(""), "");
}

// File text in a message: what cannot be shown is named in words, and a long item is cut at
// a character's boundary.
TEST(MotorFiles, QuotedFileTextIsShownSafely) {
    // 1000 characters of two bytes each, so that a cut counted in bytes and one counted in
    // characters give different results.
    const std::string longItem = [] {
        std::string text;
        for (int i = 0; i < 1000; ++i) text += "\xC3\xA9";  // é
        return text;
    }();
    // The part that should be left of the long item: kQuotedCharacters whole characters. The limit
    // must stay below 1000 for the case to be cut at all.
    std::string cut;
    for (std::size_t i = 0; i < kQuotedCharacters; ++i) cut += "\xC3\xA9";
    using namespace std::string_literals;
    // The text with the NUL needs the s suffix, since a string made from a plain pointer would end
    // at the NUL. Some literals are split because an escape takes in the digits after it: "\0"
    // followed by "010" would be read as "\001" and "0", and "\xAE" followed by "AB" as one long
    // hexadecimal escape.
    const struct {
        const char* name;
        bool rockSim;
        std::string text;
        std::string mentions;
    } cases[]{
        {"a NUL byte", false,
         "T1 18 70 4 0.01 0.02 M\n0.1\0"
         "010 5\n0.2 0\n"s,
         "\"0.1[NUL]010\" is not a number (it holds a NUL byte)."},
        {"an escape, and one in the designation", false, "T\x1b 18 70 4 0.01 0.02 M\n0.1 5\x1b\n0.2 0\n",
         "(engine T[0x1B]): \"5[0x1B]\" is not a number (it holds a control character (0x1B))."},
        {"a byte that is not UTF-8", false, "T1 18 70 4 0.01 0.02 M\n0.1 caf\xE9\n",
         "\"caf[0xE9]\" is not a number (it holds a byte 0xE9 that is not UTF-8)."},
        {"a character that turns the text", false,
         "\xE2\x80\xAE"
         "AB\n",
         "reads \"[U+202E]AB\" (it holds a control character (U+202E))."},
        {"a control character from a reference", true,
         "<engine code=\"E1\" mfg=\"M\" propWt=\"1\" initWt=\"2\"><data><eng-data t=\"0.1&#27;\" "
         "f=\"1\"/></data></engine>",
         "t=\"0.1[0x1B]\" is not a number (it holds a control character (0x1B))."},
        {"a long item", false, "T1 18 70 4 0.01 0.02 M\n0.1 " + longItem + "\n",
         "\"" + cut + "\xE2\x80\xA6\" is not a number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MotorFileReading reading = ReadMotorText(c.text, c.rockSim);
        ASSERT_TRUE(reading.problem);
        const std::string words = ExplainMotorFileFailure("quoted.eng", *reading.problem);
        EXPECT_NE(words.find(c.mentions), std::string::npos) << words;
        // The replacements such as [0x1B] must stand in place of the raw characters and not beside
        // them.
        EXPECT_FALSE(holdsControl(words)) << words;
        // Keeps the message short even for the item of 2000 bytes.
        EXPECT_LT(words.size(), 400u);
    }
}

// Files made to harm the reader, in a folder of the test's own.
class HostileMotorFile : public testing::Test {
protected:
    void SetUp() override {
        // The random number and the name of the test keep runs that go on at the same time out of
        // each other's folder.
        folder_ =
            std::filesystem::temp_directory_path() / ("rocket-hostile-" + std::to_string(std::random_device()()) + "-" +
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    // Runs after a failed ASSERT too. remove_all removes a symbolic link itself and does not
    // follow it, so the devices and the motor file linked to below stay untouched.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }
    // Writes the bytes unchanged and returns the full path, so a call can stand as the argument of
    // expectRefused. The stream is closed before the path is returned.
    std::string write(const char* name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    // The file refused as a whole, at once, for `fault`, with `mentions` in the words.
    static void expectRefused(const std::string& file, MotorFileFailureKind fault, const std::string& mentions,
                              const CancelFlag* cancel = nullptr) {
        // The helper is called several times in a test, and the trace tells which file a failure
        // belongs to.
        SCOPED_TRACE(file);
        const MotorFileReading reading = ReadMotorFile(file, cancel);
        ASSERT_TRUE(reading.problem);
        EXPECT_EQ(reading.problem->fault, fault);
        EXPECT_EQ(reading.usableCount(), 0u);
        const std::string words = ExplainMotorFileFailure(file, *reading.problem);
        EXPECT_NE(words.find(mentions), std::string::npos) << words;
        // The message holds the path, whose length depends on the machine, so the limit is set
        // beyond it. This is also what shows that an item of several megabytes is not quoted in
        // full.
        EXPECT_LT(words.size(), file.size() + 400) << words.size();
    }

    std::filesystem::path folder_;
};

// The name ends in .eng, so the extension alone would let it pass as a motor file.
TEST_F(HostileMotorFile, AFolderIsNotRead) {
    std::filesystem::create_directory(path("folder.eng"));
    expectRefused(path("folder.eng"), MotorFileFailureKind::NotRegularFile, "is not a regular file: it is a folder.");
}

#if defined(__unix__)
// FIFOs, devices and sockets are files only on POSIX systems.
TEST_F(HostileMotorFile, OnlyARegularFileIsRead) {
    // A FIFO without a writer would block a reader that waited for one.
    ASSERT_EQ(mkfifo(path("pipe.eng").c_str(), 0600), 0);
    expectRefused(path("pipe.eng"), MotorFileFailureKind::NotRegularFile,
                  "is not a regular file: it is a FIFO (named pipe).");
    // Endless files.
    std::filesystem::create_symlink("/dev/zero", path("zero.eng"));
    // The link itself has a motor file's name; what must be judged is the thing it leads to.
    // Reading on to the end of either device would not finish.
    expectRefused(path("zero.eng"), MotorFileFailureKind::NotRegularFile, "it is a character device.");
    std::filesystem::create_symlink("/dev/urandom", path("random.rse"));
    expectRefused(path("random.rse"), MotorFileFailureKind::NotRegularFile, "it is a character device.");
    // A socket cannot even be opened.
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // Set to zero throughout, so the path copied in below is followed by a NUL, which copy does
    // not write.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = path("socket.eng");
    // The room for a path in a socket address is small. "Less than" and not "at most" leaves a
    // byte for the closing NUL.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is enough to create the socket in the folder; nothing has to listen on it.
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    expectRefused(socketPath, MotorFileFailureKind::NotRegularFile, "it is a socket.");
    // Closing does not remove the socket's name from the folder; TearDown does that.
    close(listener);
    // A link to a motor file is followed.
    std::filesystem::create_symlink(motorFile("single.eng"), path("link.eng"));
    // The check for a regular file must apply to the target of a link, or this one would be
    // refused like the links to devices.
    EXPECT_EQ(ReadMotorFile(path("link.eng")).usableCount(), 1u);
}
#endif

TEST_F(HostileMotorFile, AFileLargerThanAMotorFileIsRefusedWithItsSize) {
    // Makes a file of the given size without writing its content: resize_file fills the added part
    // with zeros, and many file systems store such a stretch without using the space. The file has
    // to exist first, hence the empty write.
    const auto sparse = [&](const char* name, std::uintmax_t size) {
        write(name, "");
        std::filesystem::resize_file(path(name), size);
        return path(name);
    };
    expectRefused(sparse("large.eng", 70ull * 1024 * 1024), MotorFileFailureKind::TooLarge,
                  "is 70.0 MB, more than the 64 MB an engine file may have.");
    // One byte over the limit of 64 * 1024 * 1024 = 67108864. The size is told in bytes here,
    // since rounded to megabytes it would look the same as the limit.
    expectRefused(sparse("just-over.rse", kLargestMotorFile + 1), MotorFileFailureKind::TooLarge,
                  "is 67108865 bytes, more than the 64 MB");
    // The largest one is read through: its NULs make it no text.
    expectRefused(sparse("largest.eng", kLargestMotorFile), MotorFileFailureKind::NotText, "not a text file");
}

// Linear in the file's size: a scan to the end of the file for each item would not finish
// within the test's time.
TEST_F(HostileMotorFile, TenMegabytesAreReadInOneScan) {
    // Far below the limit for a file's size, so these texts are read and not refused as too large.
    constexpr std::size_t kSize = std::size_t{10} * 1024 * 1024;
    // Repeats the piece until the size is reached, so the result may be longer by less than one
    // piece, which the reserved space allows for. The piece must not be empty, or the loop would
    // not end.
    const auto repeated = [](std::string_view piece, std::size_t size) {
        std::string text;
        text.reserve(size + piece.size());
        while (text.size() < size) text += piece;
        return text;
    };
    expectRefused(write("declarations.rse", repeated("<!a>", kSize)), MotorFileFailureKind::NoMotor,
                  "holds no engine.");
    // A single item of ten megabytes: the message may quote no more than its beginning, which the
    // limit in expectRefused checks.
    expectRefused(write("header.eng", repeated("x", kSize) + "\n0.1 1\n0.2 0\n"), MotorFileFailureKind::BadHeader,
                  "but this one reads \"xxxxx");
    // The fault lies in the weight, but the message also names the engine, so the huge designation
    // has to be cut as well.
    expectRefused(write("designation.eng", repeated("T", kSize) + " 18 70 4 0.0l 0.02 M\n0.1 1\n0.2 0\n"),
                  MotorFileFailureKind::MalformedNumber, "\"0.0l\" is not a number.");

    // Writes a0='1' a1='1' and so on, more than 800 thousand attributes, and then a0 once more.
    // The repeated name shows up at the very end, so comparing each name with all those before it
    // would take time that grows with the square of their number.
    const std::string attributes = [&] {
        std::string text = "<engine-database";
        for (int i = 0; text.size() < kSize; ++i) text += " a" + std::to_string(i) + "='1'";
        return text + " a0=''/>";
    }();
    // Each text repeats one small construct, so that work done per piece over the rest of the text
    // would show as a test that does not finish. The unclosed declaration, the ampersands and the
    // nested elements end in an error of the XML; the curve points repeat one time and thrust,
    // which is allowed and leaves the motor usable.
    const struct {
        const char* name;
        bool rockSim;
        std::string text;
        const char* mentions;
    } cases[]{
        {"comments", true, repeated("<!-- - -->", kSize), "holds no engine."},
        {"processing instructions", true, repeated("<?a?>", kSize), "holds no engine."},
        {"CDATA sections", true, "<a>" + repeated("<![CDATA[]]>", kSize) + "</a>", "holds no engine."},
        {"a declaration never closed", true, "<!a" + repeated("a", kSize), "the document type is not closed"},
        {"entities", true, "<a b=\"" + repeated("&amp;&#x41;", kSize) + "\"/>", "holds no engine."},
        {"ampersands", true, "<a b=\"" + repeated("&", kSize) + "\"/>", "unknown entity"},
        {"attributes, one given twice", true, attributes, "the attribute a0 is given twice"},
        {"elements nested", true, repeated("<a>", kSize), "nested more than 256 deep"},
        {"text", true, repeated("a", kSize), "holds no engine."},
        {"lines of one item", false, repeated("x\n", kSize), "reads \"x\""},
        {"headers", false, repeated("a b c d\n", kSize), "the propellant weight (kg) is missing."},
        {"engines", true, repeated("<engine/>", kSize), "the engine code (attribute code) is missing."},
        {"curve points", false, std::string(kRaspT16) + repeated("0.9 0\n", kSize), "Testworks T16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MotorFileReading reading = ReadMotorText(c.text, c.rockSim);
        // Without a problem there is at least one usable motor, and its label stands in for the
        // message. This is the way of the curve points.
        const std::string words = reading.problem ? ExplainMotorFileFailure("big", *reading.problem)
                                                  : MotorLabel(reading.entries.front().motor);
        // Shows just the beginning, in case the words themselves are the huge text.
        EXPECT_NE(words.find(c.mentions), std::string::npos) << words.substr(0, 400);
        EXPECT_LT(words.size(), 400u);
    }
}

// The first kMostMotors motors are listed, and one entry more says that the rest are not.
TEST_F(HostileMotorFile, AFileOfTooManyMotorsListsTheFirstOnes) {
    // The motors are as short as the formats allow here, and each takes a fixed number of lines,
    // from which the line of the last entry is worked out.
    const struct {
        const char* name;
        bool rockSim;
        const char* motor;  // of one line
        const char* element;
    } cases[]{{"RASP", false, "A 1 1 1 1 1 M\n1 1\n", ""},
              {"RockSim", true, "<engine code=\"A\" mfg=\"M\" propWt=\"1\" initWt=\"1\" Itot=\"1\" burn-time=\"1\"/>\n",
               "engine"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        // Five motors too many, to show that the surplus gives one entry in all and not one for
        // each.
        for (std::size_t i = 0; i < kMostMotors + 5; ++i) text += c.motor;
        const MotorFileReading reading = ReadMotorText(text, c.rockSim);
        // The entry about the limit carries a problem, but the reading does not, since the motors
        // before it are usable.
        ASSERT_FALSE(reading.problem);
        ASSERT_EQ(reading.entries.size(), kMostMotors + 1);
        EXPECT_EQ(reading.usableCount(), kMostMotors);
        const MotorEntry& last = reading.entries.back();
        const int line = static_cast<int>(kMostMotors) * (c.rockSim ? 1 : 2) + 1;
        EXPECT_EQ(last.line, line);
        ASSERT_TRUE(last.problem);
        EXPECT_EQ(last.problem->fault, MotorFileFailureKind::TooLarge);
        EXPECT_EQ(MotorFailureNote(*last.problem),
                  "Line " + std::to_string(line) + (*c.element ? ", element <engine>" : "") +
                      ": the file holds more than 10000 engines: this one and those after it are not read.");
    }
}

// The flag is set before the reading starts, so it must be looked at even for short texts that are
// soon read.
TEST_F(HostileMotorFile, ACancelledReadingGivesNoMotor) {
    const CancelFlag cancel{true};
    expectRefused(motorFile("several.eng"), MotorFileFailureKind::Cancelled, "was not read: the reading was stopped.",
                  &cancel);
    expectRefused(motorFile("several.rse"), MotorFileFailureKind::Cancelled, "the reading was stopped", &cancel);
    for (const bool rockSim : {false, true}) {
        const MotorFileReading reading = ReadMotorText(rockSim ? kRseC10 : kRaspT16, rockSim, &cancel);
        ASSERT_TRUE(reading.problem);
        EXPECT_EQ(reading.problem->fault, MotorFileFailureKind::Cancelled);
        // A stopped reading lists nothing, so a part of a file cannot be taken for the whole of
        // it.
        EXPECT_TRUE(reading.entries.empty());
    }
    // A flag that is given but not set must change nothing: the file gives its three motors as it
    // does without one.
    const CancelFlag going{false};
    EXPECT_EQ(ReadMotorFile(motorFile("several.eng"), &going).usableCount(), 3u);
}

// Range is judged by the value and not by the exponent: "0.00001e309" is 1e304 and fits, while
// "180e306" is 1.8e308 and lies just above the largest double, about 1.7977e308. A value too small
// for a double becomes 0, but one too large gives nothing. Spaces, commas, hexadecimal, "inf" and
// "nan" are refused, as is a number with anything left after it.
TEST(FileNumbers, TakeTheWholeItemAsANumberOrNothing) {
    const std::vector<std::pair<const char*, std::optional<double>>> cases{{"0.8", 0.8},
                                                                           {"+1.5", 1.5},
                                                                           {"-2", -2.0},
                                                                           {".5", 0.5},
                                                                           {"5.", 5.0},
                                                                           {"1.5e2", 150.0},
                                                                           {"2E-1", 0.2},
                                                                           {"1e-400", 0.0},
                                                                           {"0.001e-330", 0.0},
                                                                           {"1e400", std::nullopt},
                                                                           {"180e306", std::nullopt},
                                                                           {"179e306", 1.79e308},
                                                                           {"0.00001e309", 1e304},
                                                                           {"1.2.3", std::nullopt},
                                                                           {"1O", std::nullopt},
                                                                           {"", std::nullopt},
                                                                           {"-", std::nullopt},
                                                                           {".", std::nullopt},
                                                                           {"1e", std::nullopt},
                                                                           {"inf", std::nullopt},
                                                                           {"nan", std::nullopt},
                                                                           {"0x10", std::nullopt},
                                                                           {"1,5", std::nullopt},
                                                                           {" 1", std::nullopt}};
    // The optionals are compared as they are, so nothing and 0 are different results, and the
    // doubles must agree exactly with the literals.
    for (const auto& [item, expected] : cases) EXPECT_EQ(ReadFileNumber(item), expected) << '"' << item << '"';
}

}  // namespace
}  // namespace rocket
