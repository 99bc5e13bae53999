// A chart's numbers as a spreadsheet reads them: RFC 4180 fields and CR LF lines, each cell
// written exactly as the results file of the same sweep writes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/design_sweep.h"
#include "output/results_file.h"
#include "ui/charts/chart_csv.h"
#include "ui/charts/chart_plan.h"

namespace rocket {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// An RFC 4180 reading: records end in CR LF, fields are split by commas, a field in double
// quotes may hold commas and doubled quotes. A stray CR or LF, or text after a closing
// quote, ends the reading with an empty result.
Rows readCsv(const std::string& text) {
    Rows rows(1, std::vector<std::string>(1));
    bool inQuotes = false;
    bool wasQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = rows.back().back();
        if (inQuotes) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                inQuotes = false;
        } else if (c == '"' && field.empty() && !wasQuoted) {
            inQuotes = wasQuoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
            wasQuoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            rows.emplace_back(1);
            wasQuoted = false;
        } else if (c == '\r' || c == '\n' || wasQuoted) {
            return {};
        } else {
            field += c;
        }
    }
    // The last record ends in CR LF, which leaves one empty record behind it.
    if (inQuotes || rows.back() != std::vector<std::string>(1)) return {};
    rows.pop_back();
    return rows;
}

struct Sweep {
    FlightData data;
    SweepTables tables;
};

Sweep sweep(const SweepTexts& engine) {
    Sweep s;
    EXPECT_FALSE(RunDesignSweep(s.data, s.tables, engine).has_value());
    return s;
}

// The block of the results file under the title line `title`: its CDA line, then the 80
// weight lines, each split at its commas.
Rows resultsBlock(const std::string& resultsFile, const std::string& title) {
    const Rows lines = readCsv(resultsFile);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == std::vector<std::string>{"", title} && i + 2 + kWeightCount < lines.size())
            return Rows(lines.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                        lines.begin() + static_cast<std::ptrdiff_t>(i) + 3 + kWeightCount);
    }
    return {};
}

TEST(ChartCsv, EveryCellIsTheResultsFilesTextForTheSameSweep) {
    const SweepTexts engines[] = {
        {"20", "0.5", "1.5", "1"},       // the worked example
        {"40", "1.5", "2", "3"},         // a heavier engine
        {"1000", "200", "2000", "200"},  // altitudes in the millions of feet
        {"70000", "1", "1", "65500"},    // liftoff weights in the tens of thousands
    };
    for (const SweepTexts& engine : engines) {
        const std::string what = std::string(engine.AvgThrust) + " oz";
        const Sweep s = sweep(engine);
        const ChartPlans plans = BuildChartPlans(s.data, s.tables);
        const std::string resultsFile = ResultsFileText(s.data, s.tables);
        for (const auto& [plan, title] :
             {std::pair{&plans.altitude, "Altitude (ft)"}, std::pair{&plans.coastTime, "Coast Time (sec)"}}) {
            const Rows block = resultsBlock(resultsFile, title);
            ASSERT_EQ(block.size(), 1u + kWeightCount) << what << ", " << title;
            const Rows csv = readCsv(ChartCsv(*plan));
            ASSERT_EQ(csv.size(), 1u + kWeightCount) << what << ", " << title;
            // The header names each curve by the CDA the results file lists for it.
            ASSERT_EQ(csv[0].size(), 1u + kCdaCount);
            EXPECT_EQ(csv[0][0], "Liftoff Weight (oz)");
            for (std::size_t c = 0; c < kCdaCount; ++c) EXPECT_EQ(csv[0][c + 1], "CDA " + block[0][c + 1]) << c;
            for (std::size_t row = 1; row < csv.size(); ++row) {
                EXPECT_EQ(csv[row], block[row]) << what << ", " << title << ", weight row " << row;
            }
        }
    }
}

TEST(ChartCsv, TheHeaderIsQuotedAndEveryLineEndsInCrLf) {
    const Sweep s = sweep({"20", "0.5", "1.5", "1"});
    const std::string text = ChartCsv(BuildChartPlans(s.data, s.tables).altitude);
    const std::string header = text.substr(0, text.find("\r\n") + 2);
    EXPECT_EQ(header.rfind(R"x("Liftoff Weight (oz)","CDA 0.05","CDA 0.1","CDA 0.15",)x", 0), 0u) << header;
    EXPECT_EQ(header.substr(header.size() - 20), "\"CDA 7.5\",\"CDA 10\"\r\n") << header;
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        EXPECT_EQ(i > 0 ? text[i - 1] : 'x', '\r') << "at byte " << i;
        ++lineEnds;
    }
    EXPECT_EQ(lineEnds, 1u + kWeightCount);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// A label with a comma and a double quote still comes back as one field.
TEST(ChartCsv, ALabelWithACommaAndAQuoteStaysOneField) {
    const Sweep s = sweep({"20", "0.5", "1.5", "1"});
    ChartPlan plan = BuildChartPlans(s.data, s.tables).coastTime;
    plan.curves[3].label = "2\" tube, fins";
    const std::string text = ChartCsv(plan);
    EXPECT_NE(text.find(R"(,"CDA 2"" tube, fins",)"), std::string::npos);
    const Rows csv = readCsv(text);
    ASSERT_EQ(csv.size(), 1u + kWeightCount);
    ASSERT_EQ(csv[0].size(), 1u + kCdaCount);
    EXPECT_EQ(csv[0][4], "CDA 2\" tube, fins");
}

}  // namespace
}  // namespace rocket
