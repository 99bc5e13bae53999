#include "output/qt/print_job_watch.h"

namespace rocket {

PrintJobWatch::PrintJobWatch(PrintSystem& system, PrintDestination printer, int jobId,
                             std::function<void(const QString&)> tell)
    : system_(system), printer_(std::move(printer)), jobId_(jobId), tell_(std::move(tell)) {
    since_.start();
    timer_.setInterval(kPollInterval);
    connect(&timer_, &QTimer::timeout, this, &PrintJobWatch::poll);
    timer_.start();
}

void PrintJobWatch::poll() {
    const JobProgress progress = system_.jobProgress(printer_.name.toStdString(), jobId_);
    if (progress.state == JobState::Waiting && since_.elapsed() < kWatchTime.count()) return;
    timer_.stop();
    finished_ = true;
    // Deleted by the event loop this poll came from, never by a message box's own loop.
    deleteLater();
    const QString text = JobEndedText(printer_, progress);
    if (!text.isEmpty()) tell_(text);
}

}  // namespace rocket
