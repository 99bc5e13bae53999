/*
 * Defines the CUPS functions the program calls under their own names, so that callers need only
 * <cups/cups.h> and the program links without libcups. A forwarder goes through Call, which takes
 * a function pointer from the table that Loaded keeps; the first request for that table opens the
 * library and fills it. The table is all or nothing: one missing entry point empties it. Calls
 * then return a failure value of the right type, so callers take their ordinary error paths, and
 * the loader's reason is kept for the messages.
 */
#include "output/cups_library.h"

#include <cups/cups.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <type_traits>

namespace rocket {
namespace {

// Every CUPS function the program calls. A new call needs its line here and its forwarder
// below: without them the program does not link.
#define ROCKET_CUPS_ENTRY_POINTS(X) \
    X(cupsAddOption)                \
    X(cupsCancelJob2)               \
    X(cupsCreateJob)                \
    X(cupsDoRequest)                \
    X(cupsEncryption)               \
    X(cupsFinishDocument)           \
    X(cupsFreeDests)                \
    X(cupsFreeJobs)                 \
    X(cupsFreeOptions)              \
    X(cupsGetDests2)                \
    X(cupsGetJobs2)                 \
    X(cupsGetNamedDest)             \
    X(cupsGetOption)                \
    X(cupsLastError)                \
    X(cupsLastErrorString)          \
    X(cupsServer)                   \
    X(cupsStartDocument)            \
    X(cupsWriteRequestData)         \
    X(httpAssembleURI)              \
    X(httpClose)                    \
    X(httpConnect2)                 \
    X(httpSetTimeout)               \
    X(ippAddInteger)                \
    X(ippAddString)                 \
    X(ippAddStrings)                \
    X(ippDelete)                    \
    X(ippFindAttribute)             \
    X(ippGetInteger)                \
    X(ippGetString)                 \
    X(ippNewRequest)                \
    X(ippPort)

// Turns the list above into one function pointer per entry point, typed from the header's
// declaration. For cupsServer the member reads decltype(&::cupsServer) cupsServer = nullptr; the
// leading :: is needed because the member hides the global function of the same name.
struct EntryPoints {
// A member is named as its entry point: the name cannot be put in parentheses.
#define ROCKET_CUPS_MEMBER(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
    ROCKET_CUPS_ENTRY_POINTS(ROCKET_CUPS_MEMBER)
#undef ROCKET_CUPS_MEMBER
};

// After Open, either handle is set, entry is filled and problem is empty, or handle and entry are
// null and problem says why. Destruction does not close the handle; whoever holds it calls
// dlclose.
struct Library {
    void* handle = nullptr;
    EntryPoints entry;
    std::string problem;
};

// dlerror clears its message as it returns it, so it is read once and copied at once. It may have
// none even though a lookup gave null; the fallback name then keeps the problem from being empty,
// which would read as success.
std::string LoaderError(const char* fallback) {
    const char* error = dlerror();
    return error != nullptr ? error : fallback;
}

// Opens `file` and looks up every entry point; on any failure the library is closed again
// and the problem kept.
Library Open(const char* file) {
    Library library;
    // Discards a message left by an earlier loader call, so that a later one belongs to this
    // attempt.
    dlerror();
    // RTLD_NOW resolves the library's undefined functions here, so an unsuitable dependency fails
    // where it can be reported and not in the middle of a later call. RTLD_LOCAL keeps its names
    // out of the lookups of libraries loaded afterwards.
    library.handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library.handle == nullptr) {
        library.problem = LoaderError(file);
        return library;
    }
// Expanded once per listed name. After the first failure the other lookups are skipped, so the
// problem names the first missing entry point.
#define ROCKET_CUPS_LOOKUP(name)                                                                \
    if (library.problem.empty()) {                                                              \
        library.entry.name = reinterpret_cast<decltype(&::name)>(dlsym(library.handle, #name)); \
        if (library.entry.name == nullptr) library.problem = LoaderError(#name);                \
    }
    ROCKET_CUPS_ENTRY_POINTS(ROCKET_CUPS_LOOKUP)
#undef ROCKET_CUPS_LOOKUP
    if (!library.problem.empty()) {
        // The pointers found so far lead into the library being closed, so they are cleared along
        // with the handle. The problem text is a copy and outlives it.
        dlclose(library.handle);
        library.handle = nullptr;
        library.entry = {};
    }
    return library;
}

// The program's table, filled on the first call; it stays open for the rest of the run.
const Library& Loaded() {
    // Initialised once, even when several threads arrive together. A failed attempt is kept too: a
    // library installed later is not noticed until the program restarts.
    static const Library library = Open(kCupsLibrary);
    return library;
}

// What a call answers when the library could not be loaded: the library's own answer for
// "no connection" or "failed".
template <typename R>
R Failed() {
    // The return type alone picks the answer. HTTP_STATUS_ERROR and the IPP status both read as
    // failures; a new function whose zero value means success needs a branch of its own here.
    if constexpr (std::is_same_v<R, ipp_status_t>)
        return IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    else if constexpr (std::is_same_v<R, http_status_t>)
        return HTTP_STATUS_ERROR;
    else if constexpr (std::is_same_v<R, http_uri_status_t>)
        return HTTP_URI_STATUS_BAD_ARGUMENTS;
    else if constexpr (std::is_same_v<R, http_encryption_t>)
        return HTTP_ENCRYPTION_IF_REQUESTED;
    else
        return R{};  // null pointers, no options, no job, no port
}

// The template argument names the table member to call. For example, Call<&E::cupsGetDests2>(http,
// dests) has R = int, so without the library it answers 0 destinations and leaves *dests as the
// caller set it. Callers must therefore initialise such output pointers themselves.
template <auto member, typename... Args>
auto Call(Args... args) {
    const auto function = Loaded().entry.*member;
    using R = decltype(function(args...));
    if constexpr (std::is_void_v<R>) {
        // The void functions release objects or set a timeout on one; without the library no such
        // object exists, so doing nothing is enough.
        if (function != nullptr) function(args...);
    } else {
        return function != nullptr ? function(args...) : Failed<R>();
    }
}

}  // namespace

const std::string& CupsLibraryFailure() { return Loaded().problem; }

std::string CupsLibraryFailureOf(const char* file) {
    // A handle separate from the one in Loaded. The loader counts openings, so closing this one
    // does not unload a library that the program's table still uses.
    Library library = Open(file);
    if (library.handle != nullptr) dlclose(library.handle);
    return library.problem;
}

}  // namespace rocket

// The forwarders, with the library's own declarations from <cups/cups.h>.
using rocket::Call;
using E = rocket::EntryPoints;

// These definitions take their C linkage from the header's declarations. Inside, Call goes to the
// pointer in the table, not back to the function being defined.
int cupsAddOption(const char* name, const char* value, int num_options, cups_option_t** options) {
    return Call<&E::cupsAddOption>(name, value, num_options, options);
}
ipp_status_t cupsCancelJob2(http_t* http, const char* name, int job_id, int purge) {
    return Call<&E::cupsCancelJob2>(http, name, job_id, purge);
}
int cupsCreateJob(http_t* http, const char* name, const char* title, int num_options, cups_option_t* options) {
    return Call<&E::cupsCreateJob>(http, name, title, num_options, options);
}
// CUPS frees the request itself, whatever the outcome. Without the library ippNewRequest has
// returned null, so no request is left over.
ipp_t* cupsDoRequest(http_t* http, ipp_t* request, const char* resource) {
    return Call<&E::cupsDoRequest>(http, request, resource);
}
http_encryption_t cupsEncryption() { return Call<&E::cupsEncryption>(); }
ipp_status_t cupsFinishDocument(http_t* http, const char* name) { return Call<&E::cupsFinishDocument>(http, name); }
void cupsFreeDests(int num_dests, cups_dest_t* dests) { Call<&E::cupsFreeDests>(num_dests, dests); }
void cupsFreeJobs(int num_jobs, cups_job_t* jobs) { Call<&E::cupsFreeJobs>(num_jobs, jobs); }
void cupsFreeOptions(int num_options, cups_option_t* options) { Call<&E::cupsFreeOptions>(num_options, options); }
int cupsGetDests2(http_t* http, cups_dest_t** dests) { return Call<&E::cupsGetDests2>(http, dests); }
int cupsGetJobs2(http_t* http, cups_job_t** jobs, const char* name, int myjobs, int whichjobs) {
    return Call<&E::cupsGetJobs2>(http, jobs, name, myjobs, whichjobs);
}
cups_dest_t* cupsGetNamedDest(http_t* http, const char* name, const char* instance) {
    return Call<&E::cupsGetNamedDest>(http, name, instance);
}
const char* cupsGetOption(const char* name, int num_options, cups_option_t* options) {
    return Call<&E::cupsGetOption>(name, num_options, options);
}
ipp_status_t cupsLastError() { return Call<&E::cupsLastError>(); }
// Without the library, its last error is why it could not be loaded, and the server is none.
const char* cupsLastErrorString() {
    // Call would return null here, and callers build a std::string from the result, which null
    // does not allow. The same holds for cupsServer below.
    if (rocket::Loaded().entry.cupsLastErrorString == nullptr) return rocket::CupsLibraryFailure().c_str();
    return Call<&E::cupsLastErrorString>();
}
const char* cupsServer() {
    if (rocket::Loaded().entry.cupsServer == nullptr) return "";
    return Call<&E::cupsServer>();
}
http_status_t cupsStartDocument(http_t* http, const char* name, int job_id, const char* docname, const char* format,
                                int last_document) {
    return Call<&E::cupsStartDocument>(http, name, job_id, docname, format, last_document);
}
http_status_t cupsWriteRequestData(http_t* http, const char* buffer, size_t length) {
    return Call<&E::cupsWriteRequestData>(http, buffer, length);
}
http_uri_status_t httpAssembleURI(http_uri_coding_t encoding, char* uri, int urilen, const char* scheme,
                                  const char* username, const char* host, int port, const char* resource) {
    return Call<&E::httpAssembleURI>(encoding, uri, urilen, scheme, username, host, port, resource);
}
// The library's own variadic form formats the resource path and hands it on, as here.
http_uri_status_t httpAssembleURIf(http_uri_coding_t encoding, char* uri, int urilen, const char* scheme,
                                   const char* username, const char* host, int port, const char* resourcef, ...) {
    char resource[1024];
    va_list ap;
    va_start(ap, resourcef);
    const int length = std::vsnprintf(resource, sizeof resource, resourcef, ap);
    va_end(ap);
    // vsnprintf returns the length the whole text needs, without the terminator: 1023 characters
    // fit in the 1024 bytes, 1024 do not. A cut-off path would name another resource, so it is
    // refused, and the caller's buffer becomes an empty string that can still be read.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof resource) {
        if (uri != nullptr && urilen > 0) *uri = '\0';
        return HTTP_URI_STATUS_OVERFLOW;
    }
    return httpAssembleURI(encoding, uri, urilen, scheme, username, host, port, resource);
}
void httpClose(http_t* http) { Call<&E::httpClose>(http); }
http_t* httpConnect2(const char* host, int port, http_addrlist_t* addrlist, int family, http_encryption_t encryption,
                     int blocking, int msec, int* cancel) {
    return Call<&E::httpConnect2>(host, port, addrlist, family, encryption, blocking, msec, cancel);
}
void httpSetTimeout(http_t* http, double timeout, http_timeout_cb_t cb, void* user_data) {
    Call<&E::httpSetTimeout>(http, timeout, cb, user_data);
}
ipp_attribute_t* ippAddInteger(ipp_t* ipp, ipp_tag_t group, ipp_tag_t value_tag, const char* name, int value) {
    return Call<&E::ippAddInteger>(ipp, group, value_tag, name, value);
}
ipp_attribute_t* ippAddString(ipp_t* ipp, ipp_tag_t group, ipp_tag_t value_tag, const char* name, const char* language,
                              const char* value) {
    return Call<&E::ippAddString>(ipp, group, value_tag, name, language, value);
}
ipp_attribute_t* ippAddStrings(ipp_t* ipp, ipp_tag_t group, ipp_tag_t value_tag, const char* name, int num_values,
                               const char* language, const char* const* values) {
    return Call<&E::ippAddStrings>(ipp, group, value_tag, name, num_values, language, values);
}
void ippDelete(ipp_t* ipp) { Call<&E::ippDelete>(ipp); }
ipp_attribute_t* ippFindAttribute(ipp_t* ipp, const char* name, ipp_tag_t value_tag) {
    return Call<&E::ippFindAttribute>(ipp, name, value_tag);
}
int ippGetInteger(ipp_attribute_t* attr, int element) { return Call<&E::ippGetInteger>(attr, element); }
const char* ippGetString(ipp_attribute_t* attr, int element, const char** language) {
    return Call<&E::ippGetString>(attr, element, language);
}
ipp_t* ippNewRequest(ipp_op_t op) { return Call<&E::ippNewRequest>(op); }
int ippPort() { return Call<&E::ippPort>(); }
