// Motor files read off the window's thread, so that the windows keep painting and answering
// while a file is read: a busy pointer after 0.2 s, and after 1 s a progress window whose
// Cancel stops the reading. A reading asked for while one runs waits for it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "motor_files/motor_file.h"
#include "ui/dialogs/motor_guide.h"

class QThread;
class QWidget;

namespace rocket {

class MotorFilesRead final : public QObject {
    Q_OBJECT
public:
    using Reader = std::function<MotorFileReading(const std::string& path, const CancelFlag* cancel)>;
    using Done = std::function<void(std::vector<GuideFile> files)>;

    // `owner` is the window the progress window stands over.
    explicit MotorFilesRead(QWidget& owner, Reader reader = defaultReader());
    ~MotorFilesRead() override;

    // Reads the files in order, then hands them to `done` on the window's thread; nothing
    // is handed over when the user cancels the reading.
    void read(const QStringList& paths, Done done);
    bool reading() const { return current_ != nullptr; }

    static Reader defaultReader();

private:
    struct Job;
    struct Request {
        QStringList paths;
        Done done;
    };

    void startNext();
    void finished();
    void showBusy();
    void showProgress();
    void endFeedback();

    QWidget& owner_;
    Reader reader_;
    std::deque<Request> waiting_;
    std::shared_ptr<Job> current_;
    QThread* worker_ = nullptr;
    QTimer busyDelay_;
    QTimer progressDelay_;
    bool busyShown_ = false;
    // Owned by the window it stands over, which may close first.
    QPointer<QProgressDialog> progress_;
};

}  // namespace rocket
