// RockSim engine files: the <engine> elements of an XML document, each on its own.
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "motor_files/curve_check.h"
#include "motor_files/file_number.h"
#include "motor_files/motor_file.h"
#include "motor_files/motor_reading.h"
#include "motor_files/xml_tags.h"

namespace rocket {
namespace {

std::string attributeItem(const char* name, const std::string& value) {
    return std::string(name) + "=\"" + value + "\"";
}

// Turns the tag stream into motor entries. path_ follows the open elements, engine_ collects the
// current motor between its start and end tag, and closeElement moves it to entries_, with or
// without a problem. A reader serves one read(), which gives its entries away.
class RseReader {
public:
    RseReader(std::string_view text, const CancelFlag* cancel) : tags_(text), cancel_(cancel) {}

    MotorFileReading read() {
        std::size_t count = 0;
        while (!full_) {
            const std::optional<XmlTag> tag = tags_.next();
            if (!tag) break;
            // The count is tested before it is raised, so the flag is looked at on the first tag
            // and then on every 4096th after it; a flag set beforehand stops the reading before
            // any engine is taken.
            if (count++ % kReadsBetweenCancelChecks == 0 && IsCancelled(cancel_))
                return RefusedReading(MotorFileFailureKind::Cancelled);
            if (tag->closing) {
                // The end tag is handled before its name leaves path_, so closeElement still sees
                // the depth that startEngine recorded.
                closeElement(*tag);
                path_.pop_back();
            } else {
                path_.push_back(tag->name);
                openElement(*tag);
            }
        }
        // When the motor limit ended the loop, the entry for it is already in the list and nothing
        // more is added.
        if (!full_ && tags_.error()) stopAt(*tags_.error());
        return FinishedReading(std::move(entries_));
    }

private:
    void openElement(const XmlTag& tag) {
        if (tag.name == "engine") {
            // With 10000 entries stored, the next outer engine adds one last entry for itself and
            // the rest, and full_ ends the loop in read().
            if (!inEngine_ && entries_.size() == kMostMotors) {
                entries_.push_back(TooManyMotors(tag.line, tag.name));
                full_ = true;
                return;
            }
            if (!inEngine_) return startEngine(tag);
            // Only a still usable engine takes this fault, so an earlier problem is kept. The
            // inner engine never becomes an entry of its own.
            if (engine_.usable()) fail(tag, MotorFileFailureKind::MalformedXml, "an <engine> inside an <engine>");
        } else if (tag.name == "eng-data" && inEngine_ && engine_.usable() && path_.size() >= 2 &&
                   path_[path_.size() - 2] == "data") {
            addPoint(tag);
        }
    }

    void closeElement(const XmlTag& tag) {
        // The depth tells the engine's own end tag from that of an engine nested in it: if the
        // outer one began at depth 3, an inner one closes at 4 or deeper and is passed over.
        if (!inEngine_ || tag.name != "engine" || path_.size() != engineDepth_) return;
        inEngine_ = false;
        if (engine_.usable()) finishEngine();
        entries_.push_back(std::move(engine_));
    }

    // The document cannot be read on: the engine in progress, if any, is one more entry
    // with the fault, and so is the fault alone.
    void stopAt(const XmlFailure& error) {
        MotorFileFailure problem;
        problem.fault = MotorFileFailureKind::MalformedXml;
        problem.line = error.line;
        problem.element = path_.empty() ? "" : path_.back();
        problem.item = error.what;
        if (!inEngine_) {
            engine_ = MotorEntry{};
            engine_.line = error.line;
        }
        // The designation is copied before engine_ is moved into the list. The new problem
        // replaces any that the unfinished engine already had, since this one stops the whole
        // document.
        problem.motor = engine_.motor.designation;
        engine_.problem = std::move(problem);
        entries_.push_back(std::move(engine_));
    }

    // A number attribute; nothing stays in `into` when it is absent.
    bool number(const XmlTag& tag, const char* name, std::optional<double>& into) {
        // An absent attribute counts as success and leaves `into` empty, so callers decide whether
        // it was required. False means that the problem is already recorded and the caller only
        // has to return.
        const std::string* value = tag.attribute(name);
        if (!value) return true;
        into = ReadFileNumber(*value);
        if (!into) fail(tag, MotorFileFailureKind::MalformedNumber, attributeItem(name, *value));
        return into.has_value();
    }

    void startEngine(const XmlTag& tag) {
        // A fresh entry clears the points and problem of the previous engine. inEngine_ and the
        // depth are set before any check can return, so that a refused engine still reaches its
        // end tag and is listed with its problem.
        engine_ = MotorEntry{};
        engine_.line = tag.line;
        inEngine_ = true;
        engineDepth_ = path_.size();
        Motor& motor = engine_.motor;
        motor.weightsInGrams = true;
        if (const std::string* code = tag.attribute("code")) motor.designation = *code;
        if (const std::string* mfg = tag.attribute("mfg")) motor.maker = *mfg;
        if (const std::string* delays = tag.attribute("delays")) motor.delays = *delays;
        if (motor.designation.empty())
            return fail(tag, MotorFileFailureKind::MissingName, "engine code (attribute code)");
        if (motor.maker.empty()) return fail(tag, MotorFileFailureKind::MissingName, "maker (attribute mfg)");
        // Both weights follow the same rules: absent, malformed or negative refuses the engine,
        // while 0 is accepted. The first fault ends the checks, so propWt is reported ahead of
        // initWt.
        for (auto [name, meaning, weight] : {std::tuple{"propWt", "propellant weight", &motor.propellantWeight},
                                             std::tuple{"initWt", "total engine weight", &motor.totalWeight}}) {
            std::optional<double> value;
            if (!number(tag, name, value)) return;
            if (!value)
                return fail(tag, MotorFileFailureKind::MissingWeight,
                            std::string(meaning) + " (attribute " + name + ", in grams)");
            if (*value < 0.0)
                return fail(tag, MotorFileFailureKind::NegativeWeight, attributeItem(name, *tag.attribute(name)));
            *weight = *value;
        }
        // Both totals are optional here; finishEngine requires them only when the engine turns out
        // to have no points.
        if (!number(tag, "Itot", motor.statedImpulse)) return;
        if (!number(tag, "burn-time", motor.statedBurnTime)) return;
        // The start tag is gone by the time finishEngine runs, so the attribute texts are kept for
        // its messages exactly as the file writes them.
        statedImpulse_ = motor.statedImpulse ? attributeItem("Itot", *tag.attribute("Itot")) : "";
        statedBurnTime_ = motor.statedBurnTime ? *tag.attribute("burn-time") : "";
    }

    void addPoint(const XmlTag& tag) {
        const std::string* timeText = tag.attribute("t");
        const std::string* thrustText = tag.attribute("f");
        // With both attributes missing, the message names t.
        if (!timeText || !thrustText) return fail(tag, MotorFileFailureKind::MissingPoint, !timeText ? "t" : "f");
        std::optional<double> time, thrust;
        if (!number(tag, "t", time) || !number(tag, "f", thrust)) return;
        std::vector<ThrustPoint>& curve = engine_.motor.curve;
        // The point is checked against those already accepted before it is added, and the original
        // texts go along for the message. A refused point leaves the curve as it was.
        if (auto problem = CheckNextPoint(curve, {*time, *thrust}, *timeText, *thrustText))
            return fail(tag.line, tag.name, std::move(*problem));
        curve.push_back({*time, *thrust});
        lastThrust_ = *thrustText;
    }

    // The data points count where there are any; else the engine's stated totals.
    void finishEngine() {
        // Runs at the end tag, when all points are in, and only for an engine that is still
        // usable.
        Motor& motor = engine_.motor;
        if (!motor.curve.empty()) {
            if (auto problem = CheckWholeCurve(motor)) return fail(engine_.line, "engine", std::move(*problem));
            // A curve that does not come back to zero thrust is still accepted; the last thrust is
            // noted in the file's own writing.
            if (motor.curve.back().thrust != 0.0) motor.openEndThrust = lastThrust_;
            return;
        }
        MotorFileFailure problem;
        // The order matters: both totals must be present before either is dereferenced. An Itot of
        // 0 is refused as no impulse, and a burn time below 0 as time running backwards.
        if (!motor.statedImpulse || !motor.statedBurnTime) {
            problem.fault = MotorFileFailureKind::NoCurve;
        } else if (*motor.statedImpulse <= 0.0) {
            problem.fault = MotorFileFailureKind::NoImpulse;
            problem.item = statedImpulse_;
        } else if (*motor.statedBurnTime < 0.0) {
            problem.fault = MotorFileFailureKind::TimeBackwards;
            problem.item = statedBurnTime_;
        } else {
            return;
        }
        // Totals belong to the engine as a whole, so the fault carries the line of its start tag
        // and not that of the end tag being handled.
        fail(engine_.line, "engine", std::move(problem));
    }

    void fail(const XmlTag& tag, MotorFileFailureKind fault, std::string item) {
        MotorFileFailure problem;
        problem.fault = fault;
        problem.item = std::move(item);
        fail(tag.line, tag.name, std::move(problem));
    }
    // Every fault but those of stopAt and the motor limit ends up here, where line, element and
    // designation are filled in. It overwrites engine_.problem, so callers must return after the
    // first fault to keep it.
    void fail(int line, std::string element, MotorFileFailure problem) {
        problem.line = line;
        problem.element = std::move(element);
        problem.motor = engine_.motor.designation;
        engine_.problem = std::move(problem);
    }

    XmlTagReader tags_;
    const CancelFlag* cancel_ = nullptr;
    std::vector<MotorEntry> entries_;
    std::vector<std::string> path_;  // the names of the elements open
    MotorEntry engine_;              // the engine being read
    bool inEngine_ = false;
    bool full_ = false;            // kMostMotors read
    std::size_t engineDepth_ = 0;  // path_'s size within the engine
    std::string lastThrust_;       // the curve's last thrust as the file writes it
    std::string statedImpulse_;    // the Itot attribute, Itot="20"
    std::string statedBurnTime_;   // the burn-time attribute's value
};

}  // namespace

// The entries own their strings, so the result does not depend on `text` once this returns.
MotorFileReading ReadRseText(std::string_view text, const CancelFlag* cancel) { return RseReader(text, cancel).read(); }

}  // namespace rocket
