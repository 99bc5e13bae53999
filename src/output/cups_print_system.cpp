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
Connection connect() {
    return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr));
}

// The text the printer's operator or the scheduler left with its state ("Paper jam"),
// empty when none.
std::string stateMessage(http_t* http, const char* printer) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s", printer);
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    const IppMessage response(cupsDoRequest(http, request, "/"));
    if (!response) return {};
    ipp_attribute_t* message = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
    const char* text = message != nullptr ? ippGetString(message, 0, nullptr) : nullptr;
    return text != nullptr ? text : "";
}

bool optionIs(const cups_dest_t& dest, const char* name, const char* value) {
    const char* found = cupsGetOption(name, dest.num_options, dest.options);
    return found != nullptr && std::strcmp(found, value) == 0;
}

}  // namespace

PrinterStatus CupsPrintSystem::defaultPrinter() {
    PrinterStatus status;
    if (const std::string& problem = CupsLibraryProblem(); !problem.empty()) {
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
    const std::unique_ptr<cups_dest_t, DestsFreer> dest(cupsGetNamedDest(http.get(), nullptr, nullptr),
                                                        DestsFreer{1});
    if (!dest) {
        cups_dest_t* all = nullptr;
        const int count = cupsGetDests2(http.get(), &all);
        cupsFreeDests(count, all);
        status.condition = count > 0 ? PrinterCondition::NoDefault : PrinterCondition::NoPrinter;
        return status;
    }
    status.printer = dest->name;
    if (optionIs(*dest, "printer-is-accepting-jobs", "false")) {
        status.condition = PrinterCondition::Rejecting;
    } else if (optionIs(*dest, "printer-state", "5")) {  // IPP_PSTATE_STOPPED
        status.condition = PrinterCondition::Stopped;
    } else {
        status.condition = PrinterCondition::Ready;
        return status;
    }
    status.detail = stateMessage(http.get(), dest->name);
    return status;
}

JobAnswer CupsPrintSystem::submitPdf(const std::string& printer, std::string_view document,
                                     const std::string& title, const std::vector<JobOption>& options) {
    JobAnswer answer;
    const Connection http = connect();
    if (!http) {
        answer.detail = "the print system no longer answers";
        return answer;
    }

    cups_option_t* jobOptions = nullptr;
    int optionCount = 0;
    for (const JobOption& option : options) {
        optionCount = cupsAddOption(option.name.c_str(), option.value.c_str(), optionCount, &jobOptions);
    }
    const int job = cupsCreateJob(http.get(), printer.c_str(), title.c_str(), optionCount, jobOptions);
    cupsFreeOptions(optionCount, jobOptions);
    if (job == 0) {
        answer.detail = cupsLastErrorString();
        return answer;
    }
    // As lp does it: a refused write still ends with Finish, which reads the scheduler's answer.
    const bool started = cupsStartDocument(http.get(), printer.c_str(), job, title.c_str(), CUPS_FORMAT_PDF, 1) ==
                         HTTP_STATUS_CONTINUE;
    const bool sent = started && cupsWriteRequestData(http.get(), document.data(), document.size()) ==
                                     HTTP_STATUS_CONTINUE;
    const bool finished = started && cupsFinishDocument(http.get(), printer.c_str()) == IPP_STATUS_OK;
    if (!sent || !finished) {
        answer.detail = cupsLastErrorString();
        cupsCancelJob2(http.get(), printer.c_str(), job, 0);
        return answer;
    }
    answer.accepted = true;
    answer.jobId = job;
    return answer;
}

}  // namespace rocket
