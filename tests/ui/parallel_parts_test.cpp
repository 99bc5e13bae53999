// Work shared out on kept threads: every part runs once a run, a failing part is told after
// all the others ran, and two callers at once each get their whole run.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <thread>

#include "ui/dialogs/parallel_parts.h"

namespace rocket {
namespace {

TEST(RunInParallel, RunsEveryPartOnceARun) {
    for (std::size_t parts : {1u, 2u, 8u, 3u, 8u}) {
        for (int run = 0; run < 200; ++run) {
            std::array<std::atomic<int>, 8> runs{};
            RunInParallel(parts, [&](std::size_t part) { ++runs.at(part); });
            for (std::size_t part = 0; part < runs.size(); ++part)
                ASSERT_EQ(runs[part].load(), part < parts ? 1 : 0) << parts << " parts, run " << run;
        }
    }
}

TEST(RunInParallel, AFailingPartIsToldOnceEveryPartRan) {
    std::atomic<int> ran{0};
    EXPECT_THROW(RunInParallel(6,
                               [&](std::size_t part) {
                                   ++ran;
                                   if (part == 2) throw std::runtime_error("part 2");
                               }),
                 std::runtime_error);
    EXPECT_EQ(ran.load(), 6);
    // The threads serve the next run as before.
    RunInParallel(6, [&](std::size_t) { ++ran; });
    EXPECT_EQ(ran.load(), 12);
}

TEST(RunInParallel, TwoCallersAtOnceEachGetTheirWholeRun) {
    std::atomic<int> first{0}, second{0};
    std::thread other([&] {
        for (int run = 0; run < 100; ++run) RunInParallel(4, [&](std::size_t) { ++second; });
    });
    for (int run = 0; run < 100; ++run) RunInParallel(5, [&](std::size_t) { ++first; });
    other.join();
    EXPECT_EQ(first.load(), 500);
    EXPECT_EQ(second.load(), 400);
}

}  // namespace
}  // namespace rocket
