// The Engine command on the desktop: the "&Engine…" menu command with its Open dialog, a
// motor file dropped on the main window, and the "Choose Engine" list where a file holds
// several motors.
#pragma once

#include <QObject>
#include <QString>

#include <vector>

#include "ui/main/engine_command.h"

class QMainWindow;
class QWidget;

namespace rocket {

class EngineLoading final : public QObject, public MotorChooser {
    Q_OBJECT
public:
    // Adds the menu command to the window's menu bar, after those already there, and takes
    // drops of motor files on the window and on `dropTakers`, its controls that take drops
    // of their own (the text boxes).
    EngineLoading(QMainWindow& window, MainWindowModel& model, UserNotices& notices,
                  const std::vector<QWidget*>& dropTakers);

    // The Open dialog, then the file chosen.
    void openFromDialog();
    void load(const QString& path);

    std::optional<std::size_t> chooseMotor(const std::vector<std::string>& labels) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& window_;
    MainWindowModel& model_;
    UserNotices& notices_;
};

}  // namespace rocket
