// Following a job after it was handed to a printer: the scheduler may still stop it (a
// filter that fails, for instance) after it accepted it. The job's state is asked a few
// times a second from the event loop, so the windows keep answering, and the watch ends
// after a few seconds whatever the job does: a printer that is only slow, or a scheduler
// that stops answering, is not waited for.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

#include "output/file_and_print_messages.h"
#include "output/print_system.h"

namespace rocket {

class PrintJobWatch final : public QObject {
public:
    static constexpr std::chrono::milliseconds kPollInterval{200};
    static constexpr std::chrono::milliseconds kWatchTime{5000};

    // Starts watching at once; the user is told when the job of `pages` stops, is aborted or
    // is cancelled within the watch. The watch deletes itself (deleteLater) when it is over.
    PrintJobWatch(PrintSystem& system, PrintPlace printer, int jobId, PrintedPages pages);

    bool finished() const { return finished_; }

private:
    void poll();

    PrintSystem& system_;
    PrintPlace printer_;
    int jobId_;
    PrintedPages pages_;
    QElapsedTimer since_;
    QTimer timer_;
    bool finished_ = false;
};

}  // namespace rocket
