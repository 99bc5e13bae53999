// A case that finds something missing on this machine (a locale, a device, a user) is
// skipped with a line saying what, except under CI=true: CI is meant to have everything a
// test needs, so there the case fails.
//   if (!found) GTEST_SKIP() << MissingPrerequisite("the de_DE.UTF-8 locale is not installed");
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace rocket {

inline std::string MissingPrerequisite(const std::string& what) {
    const char* ci = std::getenv("CI");
    // A failure recorded before the skip makes the case fail, and prints no skip line.
    if (ci && std::strcmp(ci, "true") == 0) ADD_FAILURE() << what << ", and under CI=true that is a failure";
    return what;
}

}  // namespace rocket
