/*
 * Runs the design sweep on engine inputs given as text, renders the tables as the results file and
 * checks that text line by line and cell by cell. A swept case keeps its tables beside its text,
 * so that written cells can be compared with the numbers they came from. The file name rule is
 * tested apart, without a sweep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/design_sweep.h"
#include "output/results_file.h"

namespace rocket {
namespace {

// A last line without its CR LF gets a marker, so it cannot pass for a complete one: "a\r\nb"
// gives "a" and "b<no CR LF>". A closing CR LF adds no empty entry.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Cuts at every comma, even inside quotes, and drops an empty cell after a final comma: "1,2,"
// gives two items.
std::vector<std::string> items(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(item);
    return out;
}

struct SweptFile {
    FlightData data;
    SweepTables tables;
    std::string text;
};

// Propellant comes before burn time here, but after it in the file's second line.
SweptFile sweptFile(const char* thrust, const char* prop, const char* burn, const char* engine) {
    SweptFile f;
    EXPECT_FALSE(RunDesignSweep(f.data, f.tables, {thrust, prop, burn, engine}).has_value());
    f.text = ResultsFileText(f.data, f.tables);
    return f;
}

TEST(ExtensionRule, Table) {
    // A name is kept when its fourth character from the end is a dot. Characters count, not bytes:
    // the accented ending takes five bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"/tmp/results", "/tmp/results.txt"},
        {"/tmp/data.csv", "/tmp/data.csv"},
        {"/tmp/data.txt", "/tmp/data.txt"},
        {"/tmp/report.md", "/tmp/report.md.txt"},
        {"/tmp/grid.xlsx", "/tmp/grid.xlsx.txt"},
        {"abcd", "abcd.txt"},
        {".txt", ".txt"},
        {"/d/donn\xC3\xA9"
         "es.t\xC3\xA9t",
         "/d/donn\xC3\xA9"
         "es.t\xC3\xA9t"},
    };
    for (const auto& [chosen, expected] : cases) EXPECT_EQ(ApplyExtensionRule(chosen), expected) << chosen;
    for (const char* tooShort : {"", "a", "abc", "\xC3\xA9\xC3\xA9\xC3\xA9"})
        EXPECT_FALSE(ApplyExtensionRule(tooShort).has_value()) << tooShort;
}

TEST(ResultsFile, LayoutOfThe169Lines) {
    SweptFile f = sweptFile("20", "1.5", "1.5", "2.5");
    ASSERT_EQ(f.text.substr(f.text.size() - 2), "\r\n");
    const auto lines = splitLines(f.text);
    // 5 heading lines, 80 altitude rows, a separator, 3 headings and 80 coast rows make 169; the
    // fixed indexes below rely on it.
    ASSERT_EQ(lines.size(), 169u);
    EXPECT_EQ(lines[0], "\"Tot Impulse (N)\",\"Avg Thrust (oz)\",\"Burn Time (sec)\",\"Prop Wt (oz)\",\"Eng Wt (oz)\"");
    EXPECT_EQ(lines[1], "8.34,20,1.5,1.5,2.5");
    EXPECT_EQ(lines[2], "\"\",\"Altitude (ft)\"");
    EXPECT_EQ(lines[3], "\"Liftoff Wt\",\"CDA\"");
    EXPECT_EQ(lines[4], "\"\",0.05,0.1,0.15,0.2,0.25,0.3,0.4,0.5,0.6,0.7,0.8,0.9,1,1.25,1.5,1.75,2,2.5,3,5,7.5,10");
    EXPECT_EQ(lines[85], "\"\"");
    EXPECT_EQ(lines[86], "\"\",\"Coast Time (sec)\"");
    EXPECT_EQ(lines[87], lines[3]);
    EXPECT_EQ(lines[88], lines[4]);
    EXPECT_EQ(items(lines[5])[0], "2.7");
    EXPECT_EQ(items(lines[11])[0], "3.9");  // 7 * 0.2 + 2.5 is a few units above 3.9 in the 17th digit
    for (std::size_t w = 0; w < 80; ++w) {
        const auto altRow = items(lines[5 + w]);
        const auto cstRow = items(lines[89 + w]);
        ASSERT_EQ(altRow.size(), 23u) << w;
        ASSERT_EQ(cstRow.size(), 23u) << w;
        EXPECT_EQ(altRow[0], cstRow[0]) << w;
        const double cell = f.tables.altitudeAt(0, w);  // written to 15 significant digits
        // Rounding to 15 digits moves a value by at most 5 parts in 10^15.
        EXPECT_NEAR(std::stod(altRow[1]), cell, std::abs(cell) * 5e-15) << w;
        EXPECT_LE(altRow[1].size(), 17u) << altRow[1];
        EXPECT_EQ(altRow[1].find_first_of("e\""), std::string::npos) << altRow[1];
    }
}

TEST(ResultsFile, SameInputsSameBytes) {
    const SweptFile first = sweptFile("20", "0.5", "1.5", "1");
    const SweptFile second = sweptFile("20", "0.5", "1.5", "1");
    EXPECT_EQ(first.text, second.text);
    EXPECT_EQ(splitLines(first.text)[1], "8.34,20,1.5,0.5,1");
}

}  // namespace
}  // namespace rocket
