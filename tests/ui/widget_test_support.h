// Helpers for driving real widgets: recording fakes of the main window's outside services,
// a watcher that acts on the next modal window (a dialog or a message box), a wait until a
// window takes key presses, and the tab order of each window with text boxes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "qt_modal_watch.h"
#include "qt_patience.h"
#include "ui/main/main_window_ports.h"

namespace rocket::test {

class RecordingResultsFile final : public ResultsFileService {
public:
    std::optional<std::string> chooseFile() override {
        ++chooseCount;
        return std::string("/tmp/rocket-results.csv");
    }
    bool mayReplace(const std::string&) override { return true; }
    std::optional<std::string> write(const std::string& path, const std::string&) override {
        writtenPaths.push_back(path);
        return std::nullopt;
    }
    int chooseCount = 0;
    std::vector<std::string> writtenPaths;
};

class RecordingCharts final : public ChartService {
public:
    // Told as filled, so that Print asks nothing.
    EmptyCharts emptyCharts() const override { return {}; }
    void present(const ChartPlans&) override { ++presentCount; }
    void printBoth() override { ++printCount; }
    void closeAll() override { ++closeAllCount; }
    int presentCount = 0;
    int printCount = 0;
    int closeAllCount = 0;
};

// Runs `action` once, on the first visible modal window other than `except`.
class OnModal {
public:
    explicit OnModal(std::function<void(QWidget&)> action, QWidget* except = nullptr)
        : watch_(
              [this, action = std::move(action)](QWidget& modal) {
                  watch_.stop();
                  seen_ = &modal;
                  action(modal);
              },
              except) {}
    bool ran() const { return seen_ != nullptr; }
    QWidget* seen() const { return seen_; }

private:
    QWidget* seen_ = nullptr;
    ModalWatch watch_;
};

// True once `window` is the active window and holds the keyboard focus, so that keys
// pressed now reach it; false when it has not within the patience. On a busy machine the
// focus can arrive a moment after the window became active.
inline bool WaitUntilTakingKeys(QWidget& window) {
    if (!QTest::qWaitForWindowActive(&window, kPatienceMs)) return false;
    return QTest::qWaitFor(
        [&window] {
            QWidget* focus = QApplication::focusWidget();
            return focus != nullptr && (focus == &window || window.isAncestorOf(focus));
        },
        kPatienceMs);
}

// What a dismissed message box said and who owned it.
struct NoticeSeen {
    QString title;
    QString text;
    QWidget* owner = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Records and dismisses the next message box.
inline std::function<void(QWidget&)> dismissNotice(NoticeSeen& seen) {
    return [&seen](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box) {
            seen = {box->windowTitle(), box->text(), box->parentWidget(), box->icon()};
            box->accept();
        } else {
            modal.close();
        }
    };
}

template <class W>
W* child(QWidget& parent, std::string_view name) {
    return parent.findChild<W*>(QString::fromUtf8(name));
}

// The controls that take the focus, in the order Tab moves it from the first.
inline const std::vector<const char*> kMainWindowTabOrder{
    "txtAvgThrust", "txtBurnTime", "txtWtProp",    "txtWtEng", "txtWtRocket",  "txtCDA",     "cmdCalc",
    "txtMaxAlt",    "txtCstTime",  "txtLiftoffWt", "cmdChart", "cmdAvgThrust", "cmdCalcCDA", "cmdExit"};
inline const std::vector<const char*> kAverageThrustTabOrder{"txtTotImp", "txtBurnTime", "cmdCalc", "cmdOK",
                                                             "txtAvgThrust"};
inline const std::vector<const char*> kCalcCdaTabOrder{"txtMajDia", "txtCD", "cmdCalc", "cmdOK", "txtCDA"};

}  // namespace rocket::test
