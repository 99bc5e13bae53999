// The Engine command on the desktop: the "&Engine…" menu command with its Open dialog (one
// file or several), motor files dropped on the main window, the files read off the window's
// thread, and the "Choose Engine" motor guide where they hold more than one motor.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

#include "ui/main/engine_command.h"
#include "ui/main/qt/built_ahead.h"
#include "ui/main/qt/engine_file_dialog.h"
#include "ui/main/qt/motor_files_read.h"

class QMainWindow;
class QWidget;

namespace rocket {

class ChooseEngineDialog;

class EngineLoading final : public QObject {
    Q_OBJECT
public:
    // Adds the menu command to the window's menu bar, after those already there, and takes
    // drops of motor files on the window and on `dropTakers`, its controls that take drops
    // of their own (the text boxes).
    EngineLoading(QMainWindow& window, MainWindowModel& model, UserNotices& notices,
                  const std::vector<QWidget*>& dropTakers);

    // The Open dialog, then the files chosen.
    void openFromDialog();
    void load(const QStringList& paths);

    // Whether files are being read.
    bool reading() const { return read_->reading(); }

    // Building the Open dialog, as steps to run ahead (built_ahead.h), so that the first
    // Engine command does not build it.
    AheadSteps stepsAhead();

    // How the files are read: the motor files on disk, unless a test reads them its own way.
    void setReader(MotorFilesRead::Reader reader);

signals:
    // The files of one Engine command, a drop or the guide's Open Engine File… were read and
    // what they lead to is over: a motor loaded, a refusal told, or the guide closed.
    void engineFilesHandled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::optional<QStringList> chooseFiles(QWidget& over);
    void filesRead(std::vector<GuideFile> files);
    void addFilesToGuide();

    QMainWindow& window_;
    MainWindowModel& model_;
    UserNotices& notices_;
    MotorFilesRead* read_ = nullptr;
    EngineFileDialog openDialog_;
    QPointer<ChooseEngineDialog> guide_;
    // The files whose motors the guide lists, while it is open.
    std::vector<GuideFile> guideFiles_;
};

}  // namespace rocket
