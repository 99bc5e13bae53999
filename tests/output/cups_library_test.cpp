// The print system's library opened on first use, through the program's own forwarders.
#include <gtest/gtest.h>

#include <cups/cups.h>
#include <dlfcn.h>

#include <string>

#include "output/cups_library.h"

namespace rocket {
namespace {

bool CupsInProcess() {
    void* handle = dlopen(kCupsLibrary, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
}

// First in this file: a run of all cases in one process meets it before anything loads.
TEST(CupsLibrary, IsOpenedByTheFirstCallNotAtStartUp) {
    ASSERT_FALSE(CupsInProcess()) << "libcups was loaded before any print-system question";
    const std::string server = cupsServer();
    EXPECT_TRUE(CupsInProcess());
    EXPECT_EQ(CupsLibraryFailure(), "");
    EXPECT_FALSE(server.empty());
}

TEST(CupsLibrary, ForwardsTheFormattedCallsWithTheirArguments) {
    char uri[HTTP_MAX_URI];
    ASSERT_EQ(httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 631, "/printers/%s",
                               "Office 2"),
              HTTP_URI_STATUS_OK);
    EXPECT_STREQ(uri, "ipp://localhost:631/printers/Office%202");

    cups_option_t* options = nullptr;
    int count = cupsAddOption("sides", "two-sided-long-edge", 0, &options);
    count = cupsAddOption("copies", "2", count, &options);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(cupsGetOption("sides", count, options), "two-sided-long-edge");
    cupsFreeOptions(count, options);
}

TEST(CupsLibrary, SaysWhyALibraryCannotServe) {
    EXPECT_EQ(CupsLibraryFailureOf(kCupsLibrary), "");
    // No such file: the loader's own words, naming it.
    const std::string missing = CupsLibraryFailureOf("libcups-not-installed.so.2");
    EXPECT_NE(missing.find("libcups-not-installed.so.2"), std::string::npos) << missing;
    EXPECT_NE(missing.find("No such file"), std::string::npos) << missing;
    // A library that is not the print system's: the first entry point it lacks.
    const std::string wrong = CupsLibraryFailureOf("libm.so.6");
    EXPECT_NE(wrong.find("cupsAddOption"), std::string::npos) << wrong;
}

}  // namespace
}  // namespace rocket
