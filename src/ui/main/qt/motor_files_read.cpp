/*
 * Reads batches of files one batch at a time on a worker thread. A request joins a queue; starting
 * it sets up a shared job, a thread and two delay timers. The thread's end brings control back to
 * the window's thread, which clears the busy signs, delivers the files and starts the next
 * request. The queue, timers and dialog are touched on the window's thread alone.
 */
#include "ui/main/qt/motor_files_read.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QThread>
#include <QWidget>

namespace rocket {

// What the worker and the window share: the request, the cancel flag and the files read.
struct MotorFilesRead::Job {
    Request request;
    std::vector<std::string> paths;
    CancelFlag cancel{false};
    // Filled by the worker without a lock, so the window's thread takes it only after waiting for
    // that thread to end.
    std::vector<GuideFile> files;
};

namespace {

constexpr int kBusyAfterMs = 200;
constexpr int kProgressAfterMs = 1000;

}  // namespace

MotorFilesRead::Reader MotorFilesRead::defaultReader() {
    return [](const std::string& path, const CancelFlag* cancel) { return ReadMotorFile(path, cancel); };
}

MotorFilesRead::MotorFilesRead(QWidget& owner, Reader reader)
    : QObject(&owner), owner_(owner), reader_(std::move(reader)) {
    busyDelay_.setSingleShot(true);
    busyDelay_.setInterval(kBusyAfterMs);
    progressDelay_.setSingleShot(true);
    progressDelay_.setInterval(kProgressAfterMs);
    connect(&busyDelay_, &QTimer::timeout, this, &MotorFilesRead::showBusy);
    connect(&progressDelay_, &QTimer::timeout, this, &MotorFilesRead::showProgress);
}

// A running QThread must not be destroyed, so this raises the cancel flag and blocks until the
// reader returns. Requests still queued are dropped without calling their callbacks.
MotorFilesRead::~MotorFilesRead() {
    waiting_.clear();
    if (worker_) {
        current_->cancel = true;
        worker_->wait();
        delete worker_;
    }
    endFeedback();
}

void MotorFilesRead::read(const QStringList& paths, Done done) {
    waiting_.push_back({paths, std::move(done)});
    if (!current_) startNext();
}

void MotorFilesRead::startNext() {
    if (current_ || waiting_.empty()) return;
    auto job = std::make_shared<Job>();
    job->request = std::move(waiting_.front());
    waiting_.pop_front();
    for (const QString& path : job->request.paths) job->paths.push_back(QDir::toNativeSeparators(path).toStdString());
    current_ = job;
    // The lambda holds the job and a copy of the reader, not this object, so the worker touches
    // none of its members.
    worker_ = QThread::create([job, reader = reader_] {
        for (const std::string& path : job->paths) {
            if (job->cancel) return;
            job->files.push_back({path, reader(path, &job->cancel)});
        }
    });
    connect(worker_, &QThread::finished, this, &MotorFilesRead::finished);
    busyDelay_.start();
    progressDelay_.start();
    worker_->start();
}

void MotorFilesRead::finished() {
    const std::shared_ptr<Job> job = std::move(current_);
    current_.reset();
    // The signal is emitted just before the thread has fully ended; without this wait the delete
    // could hit a running thread.
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
    endFeedback();
    // Idle again before the files are handed over: what they bring up may ask for more.
    if (!job->cancel && job->request.done) job->request.done(std::move(job->files));
    // If the callback of A asked for C while B was queued, that call has already started B, and
    // this one returns at once.
    startNext();
}

void MotorFilesRead::showBusy() {
    if (busyShown_ || !current_) return;
    busyShown_ = true;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

void MotorFilesRead::showProgress() {
    if (progress_ || !current_) return;
    const QString name = current_->request.paths.size() == 1
                             ? QFileInfo(current_->request.paths.front()).fileName()
                             : QStringLiteral("%1 engine files").arg(current_->request.paths.size());
    // Over the window in front: where a modal window (the guide adding files) blocks the
    // main window, a progress window of the main window could not be cancelled.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &owner_;
    progress_ =
        new QProgressDialog(QStringLiteral("Reading %1\u2026").arg(name), QStringLiteral("Cancel"), 0, 0, owner);
    progress_->setObjectName(QStringLiteral("EngineFileProgress"));
    progress_->setWindowTitle(QStringLiteral("Open Engine File"));
    // The windows go on answering: only the reading waits.
    progress_->setWindowModality(Qt::NonModal);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(0);
    // Cancelling leaves current_ set until the worker has stopped, so the next queued request
    // still starts from finished().
    connect(progress_, &QProgressDialog::canceled, this, [this] {
        if (current_) current_->cancel = true;
        endFeedback();
    });
    progress_->show();
}

void MotorFilesRead::endFeedback() {
    busyDelay_.stop();
    progressDelay_.stop();
    if (busyShown_) {
        QGuiApplication::restoreOverrideCursor();
        busyShown_ = false;
    }
    if (progress_) {
        progress_->hide();
        // Cancel gets here from inside the dialog's own signal, so a direct delete would destroy
        // the sender during its call.
        progress_->deleteLater();
        progress_ = nullptr;
    }
}

}  // namespace rocket
