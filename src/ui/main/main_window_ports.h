// What the main window's commands need of the platform, one small interface each, so the
// model runs under test with recording fakes and in the program with Qt.
#pragma once

#include <optional>
#include <string>

#include "core/failure_messages.h"
#include "ui/charts/chart_plan.h"
#include "ui/main/main_fields.h"

namespace rocket {

// What the model tells the window that shows it.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    virtual void fieldTextChanged(Field field, const std::string& text) = 0;
    virtual void statusTextChanged(const std::string& text) = 0;
    virtual void selectWholeText(Field field) = 0;
    // A weight text that cannot be added up, about one weight field or (a sum too large)
    // both; shown without interrupting typing. Empty when the liftoff weight is in step again.
    virtual void weightWarningChanged(const std::string& warning, std::optional<Field> field) = 0;
    // The number an input field's text is read as, where the reading ignored part of it;
    // shown without interrupting typing. Empty once the text reads as written again.
    virtual void readingNoteChanged(Field field, const FieldNote& note) = 0;
    // Where results are shown that are no real flight, or not for the liftoff weight shown:
    // the note on a result field, the input field at fault or the liftoff weight field;
    // shown beside the reading note. Empty once that no longer holds.
    virtual void flightNoteChanged(Field field, const FieldNote& note) = 0;
    // Calculate has read the inputs and flown them, or stopped: lastCalculated() is new.
    virtual void flightCalculated() {}
};

enum class Answer { Yes, No };

// Messages to the user, in a box owned by the main window.
class UserNotices {
public:
    virtual ~UserNotices() = default;
    virtual void tellFailure(const std::string& title, const std::string& message) = 0;
    // A question answered Yes or No; `preset` is the answer that Return gives.
    virtual Answer ask(const std::string& title, const std::string& question, Answer preset) = 0;
};

// The two calculators, each shown modally over the main window; returns once it closed.
class CalculatorDialogs {
public:
    virtual ~CalculatorDialogs() = default;
    virtual void runAverageThrust(MainFieldWriter& main) = 0;
    virtual void runCalcCda(MainFieldWriter& main) = 0;
};

// The results file: choosing its name in a Save dialog, and writing it whole.
class ResultsFileService {
public:
    virtual ~ResultsFileService() = default;
    // The chosen full path, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> chooseFile() = 0;
    // Whether the file at `path` may be written: nothing is stored there, or the user
    // agreed to replace it.
    virtual bool mayReplace(const std::string& path) = 0;
    // Writes the bytes so that the file is either complete or not replaced; returns the
    // reason in plain words when it could not.
    virtual std::optional<std::string> write(const std::string& path, const std::string& bytes) = 0;
};

// Which charts show no Chart's curves: their window never filled, or closed since.
struct EmptyCharts {
    bool altitude = false;
    bool coastTime = false;
    bool any() const { return altitude || coastTime; }
};

// The two chart windows.
class ChartService {
public:
    virtual ~ChartService() = default;
    virtual EmptyCharts emptyCharts() const = 0;
    // Fills both charts (creating a window that does not exist), shows the coast-time
    // window and then the altitude window.
    virtual void present(const ChartPlans& plans) = 0;
    // Prints both charts in one landscape job, altitude first.
    virtual void printBoth() = 0;
    // Closes the altitude window, then the coast-time window, where they exist.
    virtual void closeAll() = 0;
};

// Closing the main window itself.
class MainWindowCloser {
public:
    virtual ~MainWindowCloser() = default;
    virtual void closeMainWindow() = 0;
};

struct MainWindowPorts {
    UserNotices& notices;
    CalculatorDialogs& dialogs;
    ResultsFileService& resultsFile;
    ChartService& charts;
    MainWindowCloser& closer;
};

}  // namespace rocket
