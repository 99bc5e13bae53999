// Helpers for driving real widgets: recording fakes of the main window's outside services,
// a watcher that acts on the next modal window (a dialog or a message box), waits until a
// window takes key presses, until an access key's pressed look is over and until a window
// is placed for its frame, and the tab order of each window with text boxes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include "qt_modal_watch.h"
#include "qt_patience.h"
#include "qt_waits.h"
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

// True once no button of `window` shows the pressed look an access key gives it for a
// moment, and its menu bar no longer highlights the command a key chose: the key press is
// over as the user sees it. False when that takes longer than the patience.
inline bool WaitUntilKeyPressShownOver(QWidget& window) {
    return QTest::qWaitFor(
        [&window] {
            // The window's own controls: a kept dialog's checked tool button counts as down.
            for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
                if (button->window() == &window && button->isDown()) return false;
            for (const QMenuBar* menuBar : window.findChildren<QMenuBar*>())
                if (menuBar->window() == &window && menuBar->activeAction() != nullptr) return false;
            return true;
        },
        kPatienceMs);
}

// A window is placed again at the program's first look at its frame, which a timer of the
// window's own makes a few hundredths of a second after each showing. True once the windows
// shown before the call have had that look and all it led to is over.
inline bool WaitUntilPlacedForItsFrame() {
    constexpr int kPastFirstLookMs = 100;
    return WaitPastTimersDueWithin(kPastFirstLookMs) && WaitUntilIdle();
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
