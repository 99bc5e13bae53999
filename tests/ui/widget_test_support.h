// Helpers for driving real widgets: recording fakes of the main window's outside services,
// and a watcher that acts on a modal window (a dialog or a message box) once it is shown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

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
    void present(const ChartPlans&) override { ++presentCount; }
    void printBoth() override { ++printCount; }
    void closeAll() override { ++closeAllCount; }
    int presentCount = 0;
    int printCount = 0;
    int closeAllCount = 0;
};

// Runs `action` once on the first visible modal window other than `except`. Polls, since
// the window appears only inside the exec() that the test's click starts.
class OnModal {
public:
    explicit OnModal(std::function<void(QWidget&)> action, QWidget* except = nullptr)
        : action_(std::move(action)), except_(except) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == except_ || !modal->isVisible()) return;
            timer_.stop();
            seen_ = modal;
            action_(*modal);
        });
        timer_.start(5);
    }
    bool ran() const { return seen_ != nullptr; }
    QWidget* seen() const { return seen_; }

private:
    std::function<void(QWidget&)> action_;
    QWidget* except_;
    QWidget* seen_ = nullptr;
    QTimer timer_;
};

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
W* child(QWidget& parent, const char* name) {
    return parent.findChild<W*>(QString::fromLatin1(name));
}

}  // namespace rocket::test
