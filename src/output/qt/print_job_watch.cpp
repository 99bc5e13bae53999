#include "output/qt/print_job_watch.h"

#include "output/qt/print_dialogs.h"

namespace rocket {

PrintJobWatch::PrintJobWatch(PrintSystem& system, PrintPlace printer, int jobId, PrintedPages pages)
    : system_(system), printer_(std::move(printer)), jobId_(jobId), pages_(pages) {
    since_.start();
    timer_.setInterval(kPollInterval);
    connect(&timer_, &QTimer::timeout, this, &PrintJobWatch::poll);
    timer_.start();
}

void PrintJobWatch::poll() {
    const JobProgress progress = system_.jobProgress(printer_.name, jobId_);
    // A scheduler busy starting the job's filters may leave one question unanswered; only
    // what it says about the job, or the end of the watch, ends the watch.
    const bool undecided = progress.state == JobState::Waiting || progress.state == JobState::Unknown;
    if (undecided && since_.elapsed() < kWatchTime.count()) return;
    timer_.stop();
    finished_ = true;
    // Deleted by the event loop this poll came from, never by a message box's own loop.
    deleteLater();
    const std::string text = JobProgressText(printer_, progress, pages_);
    if (!text.empty()) TellPrintFailure(QString::fromStdString(text));
}

}  // namespace rocket
