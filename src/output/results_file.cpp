#include "output/results_file.h"

#include <vector>

#include "core/numbers.h"

namespace rocket {
namespace {

constexpr const char* lineEnd = "\r\n";

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The CDA line: the empty text, then the 22 CDA values.
std::string cdaLine(const SweepTables& t) {
    std::string line = quoted("");
    for (const double cda : t.CDAList) line += "," + GeneralText(cda);
    return line + lineEnd;
}

// One block of the file: its title lines, the CDA line and one row line per weight.
void appendBlock(std::string& out, const SweepTables& t, const char* title, bool altitude) {
    out += quoted("") + "," + quoted(title) + lineEnd;
    out += quoted("Liftoff Wt") + "," + quoted("CDA") + lineEnd;
    out += cdaLine(t);
    for (std::size_t w = 0; w < kWeightCount; ++w) {
        std::string line = GeneralText(t.LiftoffWtList[w]);
        for (std::size_t c = 0; c < kCdaCount; ++c)
            line += "," + GeneralText(altitude ? t.AltTable(c, w) : t.CstTable(c, w));
        out += line + lineEnd;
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
    out.reserve(64 * 1024);
    out += quoted("Tot Impulse (N)") + "," + quoted("Avg Thrust (oz)") + "," + quoted("Burn Time (sec)") +
           "," + quoted("Prop Wt (oz)") + "," + quoted("Eng Wt (oz)") + lineEnd;
    out += GeneralText(data.TotImp) + "," + GeneralText(data.AvgThrust) + "," + GeneralText(data.BurnTime) +
           "," + GeneralText(data.WtProp) + "," + GeneralText(data.WtEng) + lineEnd;
    appendBlock(out, tables, "Altitude (ft)", true);
    out += quoted("") + lineEnd;
    appendBlock(out, tables, "Coast Time (sec)", false);
    return out;
}

}  // namespace rocket
