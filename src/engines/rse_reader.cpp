// RockSim engine files: the <engine> elements of an XML document.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engines/curve_check.h"
#include "engines/file_number.h"
#include "engines/motor_file.h"
#include "engines/xml_tags.h"

namespace rocket {
namespace {

// Goes through the tags in one pass: an opening engine tag starts a fresh motor_, the attributes
// and points fill it, and the closing tag moves it to motors_. The first problem put in result_
// ends the loop and keeps back the motors already read, so one bad engine refuses the whole
// document. read() moves the result out, so a reader serves for one text.
class RseReader {
public:
    explicit RseReader(std::string_view text) : tags_(text) {}

    MotorFileReading read() {
        while (!result_.problem) {
            const std::optional<XmlTag> tag = tags_.next();
            if (!tag) break;
            if (tag->closing) {
                closeElement(*tag);
                path_.pop_back();
            } else {
                // Pushed before openElement, which looks for the parent at the last place but one:
                // for a point, path_ then ends in "data", "eng-data".
                path_.push_back(tag->name);
                openElement(*tag);
            }
        }
        // next() gives nothing at the end of the text and on malformed XML alike; error() tells
        // the two apart.
        if (!result_.problem && tags_.error()) {
            MotorFileProblem problem;
            problem.fault = MotorFileFault::MalformedXml;
            problem.line = tags_.error()->line;
            problem.element = path_.empty() ? "" : path_.back();
            problem.item = tags_.error()->what;
            // Outside an engine motor_ is either untouched or moved from, so its designation names
            // nothing there.
            problem.motor = inEngine_ ? motor_.designation : "";
            result_.problem = std::move(problem);
        }
        if (!result_.problem && motors_.empty()) {
            MotorFileProblem problem;
            problem.fault = MotorFileFault::NoMotor;
            result_.problem = std::move(problem);
        }
        // Motors go into the entries only once the whole document has passed.
        if (!result_.problem)
            for (Motor& motor : motors_) result_.entries.push_back({std::move(motor), std::nullopt, 0});
        return std::move(result_);
    }

private:
    void openElement(const XmlTag& tag) {
        if (tag.name == "engine") {
            // Starting the inner engine would overwrite the outer one, still unfinished in motor_.
            if (inEngine_) return fail(tag, MotorFileFault::MalformedXml, "an <engine> inside an <engine>");
            startEngine(tag);
        } else if (tag.name == "eng-data" && inEngine_ && path_.size() >= 2 && path_[path_.size() - 2] == "data") {
            addPoint(tag);
        }
    }

    void closeElement(const XmlTag& tag) {
        if (tag.name != "engine" || !inEngine_) return;
        inEngine_ = false;
        // Without points both totals are needed, since the average thrust is impulse over burn
        // time: an Itot alone still ends in NoCurve, reported at the opening tag's line.
        if (motor_.curve.empty() && !(motor_.statedImpulse && motor_.statedBurnTime))
            return fail(engineLine_, "engine", MotorFileFault::NoCurve, "");
        motors_.push_back(std::move(motor_));
    }

    // A text attribute that must be there.
    bool need(const XmlTag& tag, const char* name, const char* meaning, MotorFileFault fault, std::string& into) {
        const std::string* value = tag.attribute(name);
        if (!value || value->empty()) {
            fail(tag, fault, std::string(meaning) + " (attribute " + name + ")");
            return false;
        }
        into = *value;
        return true;
    }

    // A number attribute; nothing stays in `into` when it is absent and not needed.
    bool number(const XmlTag& tag, const char* name, std::optional<double>& into) {
        const std::string* value = tag.attribute(name);
        if (!value) return true;
        into = ReadFileNumber(*value);
        if (!into) fail(tag, MotorFileFault::MalformedNumber, std::string(name) + "=\"" + *value + "\"");
        return into.has_value();
    }

    // The code is read first so that every later problem of this engine can carry its designation.
    // Each failure returns at once, which keeps the first problem from being replaced by a later
    // one.
    void startEngine(const XmlTag& tag) {
        motor_ = Motor{};
        // Makes the ounce conversion divide by 1000 first.
        motor_.weightsInGrams = true;
        inEngine_ = true;
        engineLine_ = tag.line;
        if (!need(tag, "code", "engine code", MotorFileFault::MissingName, motor_.designation)) return;
        if (!need(tag, "mfg", "maker", MotorFileFault::MissingName, motor_.maker)) return;
        if (const std::string* delays = tag.attribute("delays")) motor_.delays = *delays;
        for (auto [name, meaning, weight] :
             {std::tuple{"propWt", "propellant weight", &motor_.propellantWeight},
              std::tuple{"initWt", "total engine weight", &motor_.totalWeight}}) {
            std::optional<double> value;
            if (!number(tag, name, value)) return;
            if (!value) return fail(tag, MotorFileFault::MissingWeight, std::string(meaning) + " (attribute " + name + ", in grams)");
            if (*value < 0.0) return fail(tag, MotorFileFault::NegativeWeight, std::string(name) + "=\"" + *tag.attribute(name) + "\"");
            *weight = *value;
        }
        if (!number(tag, "Itot", motor_.statedImpulse)) return;
        // The result needs no test: nothing follows, and read() stops on the stored problem.
        number(tag, "burn-time", motor_.statedBurnTime);
    }

    void addPoint(const XmlTag& tag) {
        const std::string* timeText = tag.attribute("t");
        const std::string* thrustText = tag.attribute("f");
        if (!timeText || !thrustText) return fail(tag, MotorFileFault::MissingPoint, !timeText ? "t" : "f");
        std::optional<double> time, thrust;
        if (!number(tag, "t", time) || !number(tag, "f", thrust)) return;
        // The check knows only the curve and the two texts, so the place and the motor's name are
        // added here.
        if (auto problem = CheckNextPoint(motor_.curve, {*time, *thrust}, *timeText, *thrustText)) {
            problem->line = tag.line;
            problem->element = tag.name;
            problem->motor = motor_.designation;
            result_.problem = std::move(*problem);
            return;
        }
        // Appended only after the check, so the curve stays in time order and its last point is
        // the one the next is held against.
        motor_.curve.push_back({*time, *thrust});
    }

    void fail(const XmlTag& tag, MotorFileFault fault, std::string item) { fail(tag.line, tag.name, fault, std::move(item)); }
    void fail(int line, std::string element, MotorFileFault fault, std::string item) {
        MotorFileProblem problem;
        problem.fault = fault;
        problem.line = line;
        problem.element = std::move(element);
        problem.item = std::move(item);
        problem.motor = motor_.designation;
        result_.problem = std::move(problem);
    }

    XmlTagReader tags_;
    MotorFileReading result_;
    std::vector<Motor> motors_;
    std::vector<std::string> path_;
    Motor motor_;
    bool inEngine_ = false;
    int engineLine_ = 0;
};

}  // namespace

MotorFileReading ReadRseText(std::string_view text, const CancelFlag*) { return RseReader(text).read(); }

}  // namespace rocket
