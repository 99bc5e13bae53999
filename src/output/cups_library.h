// The print system's library (libcups) is opened the first time a CUPS function is called,
// not at start-up: it brings some twenty libraries of its own (TLS, Kerberos, Avahi) that
// only printing needs. cups_library.cpp defines the CUPS functions the program calls, each
// forwarding to the library's own through a table filled once by dlopen/dlsym.
#pragma once

#include <string>

namespace rocket {

// The library's file name, as the dynamic loader looks it up.
inline constexpr const char* kCupsLibrary = "libcups.so.2";

// Opens the library on first use; empty when it and every entry point the program calls
// were found, otherwise why not in the loader's words ("libcups.so.2: cannot open shared
// object file: No such file or directory").
const std::string& CupsLibraryFailure();

// Whether `file` could serve as the print system's library: empty when it opens and holds
// every entry point, otherwise why not, as above. Opens and closes it again; the program's
// own table is untouched.
std::string CupsLibraryFailureOf(const char* file);

}  // namespace rocket
