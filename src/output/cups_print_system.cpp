/*
 * Asks the print scheduler about the default printer, submits a PDF document as a job and reports
 * how a job is doing. Each of the three methods opens its own connection, closed on return, so
 * nothing is carried between calls: a job is found again by printer name and job id. Failures come
 * back inside the returned value. CUPS keeps only the last error, so its text or status is read
 * before another request replaces it.
 */
#include "output/cups_print_system.h"

#include "output/cups_library.h"

#include <cups/cups.h>

#include <cstring>
#include <memory>

namespace rocket {

namespace {

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

// cupsFreeDests needs the number of destinations, so the count travels with the pointer.
struct DestsFreer {
    int count = 0;
    void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppMessage = std::unique_ptr<ipp_t, IppDeleter>;

// A connection of our own: CUPS_HTTP_DEFAULT would turn "no scheduler" into "no default
// printer".
Connection connect(int timeoutMs = 30000) {
    return Connection(
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, timeoutMs, nullptr));
}

std::string printerUri(const char* printer) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s", printer);
    return uri;
}

std::string textOf(ipp_t* response, const char* name) {
    // Empty when the attribute is absent, is not text or has no value; a std::string must not be
    // built from null.
    ipp_attribute_t* attribute = ippFindAttribute(response, name, IPP_TAG_TEXT);
    const char* text = attribute != nullptr ? ippGetString(attribute, 0, nullptr) : nullptr;
    return text != nullptr ? text : "";
}

// The text the printer's operator or the scheduler left with its state ("Paper jam"),
// empty when none.
std::string stateMessage(http_t* http, const char* printer) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(printer).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
    // cupsDoRequest frees the request, so only the response needs an owner.
    const IppMessage response(cupsDoRequest(http, request, "/"));
    return response ? textOf(response.get(), "printer-state-message") : "";
}

// Whether the scheduler stopped one of the printer's jobs (a filter failed, for instance) and
// left it in the queue: the printer itself may look idle, but its jobs do not print.
bool holdsStoppedJob(http_t* http, const char* printer) {
    cups_job_t* jobs = nullptr;
    // The 0 asks for everybody's jobs, since another user's stopped job counts as well. When the
    // question fails the count is not positive, the loop does not run and the answer is false.
    const int count = cupsGetJobs2(http, &jobs, printer, 0, CUPS_WHICHJOBS_ACTIVE);
    bool stopped = false;
    for (int i = 0; i < count; ++i) stopped = stopped || jobs[i].state == IPP_JSTATE_STOPPED;
    cupsFreeJobs(count, jobs);
    return stopped;
}

JobState stateOf(int ippState) {
    switch (ippState) {
    case IPP_JSTATE_PENDING:
    case IPP_JSTATE_HELD:
    case IPP_JSTATE_PROCESSING: return JobState::Waiting;
    case IPP_JSTATE_STOPPED: return JobState::Stopped;
    case IPP_JSTATE_CANCELED: return JobState::Cancelled;
    case IPP_JSTATE_ABORTED: return JobState::Aborted;
    case IPP_JSTATE_COMPLETED: return JobState::Completed;
    default: return JobState::Unknown;
    }
}

// Asked after a job failed: the library words a printer it could not find "No such file or
// directory", so the scheduler is asked whether the printer still exists.
bool printerMissing(http_t* http, const char* printer) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(printer).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state");
    const IppMessage response(cupsDoRequest(http, request, "/"));
    // The status of the request just made decides, not its contents. Other failures, such as a
    // lost connection, give false, so the printer counts as missing only when the scheduler says
    // so.
    return cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
}

bool optionIs(const cups_dest_t& dest, const char* name, const char* value) {
    // An option that is absent does not match, so a state the scheduler left out is not held
    // against the printer.
    const char* found = cupsGetOption(name, dest.num_options, dest.options);
    return found != nullptr && std::strcmp(found, value) == 0;
}

}  // namespace

PrinterStatus CupsPrintSystem::defaultPrinter() {
    PrinterStatus status;
    // Checked first: without the library connect gives null too, and the user would be told that
    // no scheduler answers.
    if (const std::string& problem = CupsLibraryFailure(); !problem.empty()) {
        status.condition = PrinterCondition::NoLibrary;
        status.detail = problem;
        return status;
    }
    status.server = cupsServer();
    const Connection http = connect();
    if (!http) {
        status.condition = PrinterCondition::Unreachable;
        return status;
    }
    // The user's own choice (LPDEST, PRINTER, lpoptions) first, then the scheduler's.
    const std::unique_ptr<cups_dest_t, DestsFreer> dest(cupsGetNamedDest(http.get(), nullptr, nullptr), DestsFreer{1});
    if (!dest) {
        // With no default found, the number of destinations separates a computer where none is
        // chosen from one that has no printer.
        cups_dest_t* all = nullptr;
        const int count = cupsGetDests2(http.get(), &all);
        cupsFreeDests(count, all);
        status.condition = count > 0 ? PrinterCondition::NoDefault : PrinterCondition::NoPrinter;
        return status;
    }
    status.printer = dest->name;
    // The first obstacle found is the one reported: a printer that rejects jobs and is also
    // stopped counts as Rejecting. The queue is asked about only when the printer's own state
    // shows no obstacle.
    if (optionIs(*dest, "printer-is-accepting-jobs", "false")) {
        status.condition = PrinterCondition::Rejecting;
    } else if (optionIs(*dest, "printer-state", "5")) {  // IPP_PSTATE_STOPPED
        status.condition = PrinterCondition::Stopped;
    } else if (holdsStoppedJob(http.get(), dest->name)) {
        status.condition = PrinterCondition::StoppedJob;
    } else {
        status.condition = PrinterCondition::Ready;
        return status;
    }
    status.detail = stateMessage(http.get(), dest->name);
    return status;
}

JobAnswer CupsPrintSystem::submitPdf(const std::string& printer, std::string_view document, const std::string& title,
                                     const std::vector<JobOption>& options) {
    JobAnswer answer;
    const Connection http = connect();
    if (!http) {
        answer.noAnswer = true;
        return answer;
    }

    cups_option_t* jobOptions = nullptr;
    int optionCount = 0;
    for (const JobOption& option : options) {
        // cupsAddOption may move the array and returns the new count, so both are fed back in. A
        // name given twice replaces the earlier value.
        optionCount = cupsAddOption(option.name.c_str(), option.value.c_str(), optionCount, &jobOptions);
    }
    const int job = cupsCreateJob(http.get(), printer.c_str(), title.c_str(), optionCount, jobOptions);
    cupsFreeOptions(optionCount, jobOptions);
    if (job == 0) {
        // Copied before printerMissing sends its own request, which replaces the last error. There
        // is no job yet, so none is cancelled.
        answer.detail = cupsLastErrorString();
        answer.printerGone = printerMissing(http.get(), printer.c_str());
        return answer;
    }
    // As lp does it: a refused write still ends with Finish, which reads the scheduler's answer.
    const bool started =
        cupsStartDocument(http.get(), printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    const bool sent =
        started && cupsWriteRequestData(http.get(), document.data(), document.size()) == HTTP_STATUS_CONTINUE;
    const bool finished = started && cupsFinishDocument(http.get(), printer.c_str()) == IPP_STATUS_OK;
    if (!sent || !finished) {
        answer.detail = cupsLastErrorString();
        answer.printerGone = printerMissing(http.get(), printer.c_str());
        // The job already exists in the queue without a complete document, so it is cancelled.
        // This comes last because it, too, changes the last error.
        cupsCancelJob2(http.get(), printer.c_str(), job, 0);
        return answer;
    }
    answer.accepted = true;
    answer.jobId = job;
    return answer;
}

JobProgress CupsPrintSystem::jobProgress(const std::string& printer, int jobId) {
    JobProgress progress;
    // Asked from the window's thread: a scheduler that does not answer at once is left alone.
    const Connection http = connect(1000);
    if (!http) return progress;
    // The limit passed to connect covers connecting; this one, in seconds, covers waiting for data
    // on the open connection.
    httpSetTimeout(http.get(), 1.0, nullptr, nullptr);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(printer.c_str()).c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    const char* const wanted[] = {"job-state", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    const IppMessage response(cupsDoRequest(http.get(), request, "/"));
    // Statuses up to IPP_STATUS_OK_CONFLICTING are the successful ones. After a failed question
    // progress is returned as it was created, with no claim about the job.
    if (!response || cupsLastError() > IPP_STATUS_OK_CONFLICTING) return progress;
    ipp_attribute_t* state = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM);
    if (state == nullptr) return progress;
    progress.state = stateOf(ippGetInteger(state, 0));
    // A job that waits or is done needs no explanation, which spares the second request below. For
    // the others the job's own message is preferred to the printer's.
    if (progress.state == JobState::Waiting || progress.state == JobState::Completed) return progress;
    progress.detail = textOf(response.get(), "job-printer-state-message");
    if (progress.detail.empty()) progress.detail = stateMessage(http.get(), printer.c_str());
    return progress;
}

}  // namespace rocket
