#include "output/results_file.h"

#include <initializer_list>
#include <vector>

#include "core/numbers.h"

namespace rocket {
namespace {

constexpr const char* lineEnd = "\r\n";

// Each line is appended to the file's text piece by piece, never as a sum of temporaries.
void appendQuoted(std::string& out, const char* text) {
    out += '"';
    out += text;
    out += '"';
}

// Quoted texts separated by commas, then the line end.
void appendQuotedLine(std::string& out, std::initializer_list<const char*> texts) {
    const char* separator = "";
    for (const char* text : texts) {
        out += separator;
        appendQuoted(out, text);
        separator = ",";
    }
    out += lineEnd;
}

// General texts of numbers separated by commas, then the line end.
void appendNumberLine(std::string& out, std::initializer_list<double> values) {
    const char* separator = "";
    for (double value : values) {
        out += separator;
        out += GeneralText(value);
        separator = ",";
    }
    out += lineEnd;
}

// The CDA line: the empty text, then the 22 CDA values.
void appendCdaLine(std::string& out, const SweepTables& t) {
    appendQuoted(out, "");
    for (const double cda : t.cdaValues) {
        out += ',';
        out += GeneralText(cda);
    }
    out += lineEnd;
}

// One block of the file: its title lines, the CDA line and one row line per weight.
void appendBlock(std::string& out, const SweepTables& t, const char* title, bool altitude) {
    appendQuotedLine(out, {"", title});
    appendQuotedLine(out, {"Liftoff Wt", "CDA"});
    appendCdaLine(out, t);
    for (std::size_t w = 0; w < kWeightCount; ++w) {
        out += GeneralText(t.liftoffWeights[w]);
        for (std::size_t c = 0; c < kCdaCount; ++c) {
            out += ',';
            out += GeneralText(altitude ? t.altitudeAt(c, w) : t.coastTimeAt(c, w));
        }
        out += lineEnd;
    }
}

}  // namespace

std::optional<std::string> ApplyExtensionRule(const std::string& chosen) {
    // Count characters, not bytes: the name is UTF-8 and a folder may be "données".
    std::vector<std::size_t> characterStarts;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        if ((static_cast<unsigned char>(chosen[i]) & 0xC0) != 0x80) characterStarts.push_back(i);
    if (characterStarts.size() < 4) return std::nullopt;
    if (chosen[characterStarts[characterStarts.size() - 4]] == '.') return chosen;
    return chosen + ".txt";
}

std::string ResultsFileText(const FlightData& data, const SweepTables& tables) {
    std::string out;
    out.reserve(std::size_t{64} * 1024);
    appendQuotedLine(out, {"Tot Impulse (N)", "Avg Thrust (oz)", "Burn Time (sec)", "Prop Wt (oz)", "Eng Wt (oz)"});
    appendNumberLine(out, {data.TotImp, data.AvgThrust, data.BurnTime, data.WtProp, data.WtEng});
    appendBlock(out, tables, "Altitude (ft)", true);
    appendQuotedLine(out, {""});
    appendBlock(out, tables, "Coast Time (sec)", false);
    return out;
}

}  // namespace rocket
