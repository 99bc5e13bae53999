// The print system as the print command needs it: how the default printer stands, and
// handing it a finished document. Toolkit-free, so that the scheduler's answers can be
// read without the windowing side.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rocket {

// Whether the default printer can take a job now, and if not, why.
enum class PrinterCondition {
    Ready,        // idle or printing, and accepting jobs
    NoPrinter,    // no printer is set up on this computer
    NoDefault,    // printers are set up, but none is the default
    Unreachable,  // the print system does not answer
    NoLibrary,    // the print system's library could not be loaded (detail: why)
    Rejecting,    // the printer refuses new jobs
    Stopped,      // the printer is stopped: a job would wait in its queue unseen
    StoppedJob,   // the scheduler stopped a job of the printer's, which still waits in its queue
};

struct PrinterStatus {
    PrinterCondition condition = PrinterCondition::NoPrinter;
    std::string printer;  // the default printer's name; empty when there is none
    std::string server;   // where the print system was looked for
    std::string detail;   // the printer's state message, where its operator or the scheduler left one
};

struct JobOption {
    std::string name;
    std::string value;
};

// The print system's answer to a submitted job.
struct JobAnswer {
    bool accepted = false;
    int jobId = 0;
    std::string detail;        // why the job was refused, in the print system's words
    bool printerGone = false;  // the printer was removed from the print system
    bool noAnswer = false;     // the print system did not answer at all
};

// What became of a job that was handed over.
enum class JobState {
    Waiting,  // pending, held or printing: not finished yet
    Completed,
    Stopped,  // stopped by the scheduler (a filter failed, for instance); it waits in the queue
    Aborted,  // given up by the scheduler
    Cancelled,
    Unknown,  // the print system does not say (it no longer answers, or has forgotten the job)
};

struct JobProgress {
    JobState state = JobState::Unknown;
    std::string detail;  // the printer's state message as the job left it ("Filter failed")
};

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // Asks the print system about its default printer, now.
    virtual PrinterStatus defaultPrinter() = 0;
    // Hands `document` (a PDF file's bytes) to `printer` as one job named `title`. A job
    // that was refused part way has been cancelled: nothing of it prints.
    virtual JobAnswer submitPdf(const std::string& printer, std::string_view document, const std::string& title,
                                const std::vector<JobOption>& options) = 0;
    // Where the job `jobId` handed to `printer` stands, now. Answers within about a second.
    virtual JobProgress jobProgress(const std::string& printer, int jobId) = 0;
};

}  // namespace rocket
