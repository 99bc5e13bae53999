// The freed pages of the heap go back to the system once the event loop turns.
#include <gtest/gtest.h>

#include <QObject>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/process_tuning.h"
#include "qt_waits.h"
#include "resident_memory.h"

namespace rocket {
namespace {

using test::ResidentKb;

TEST(FreedHeap, ComesBackToTheSystemWhenTheEventLoopTurns) {
    // 24 MB in small blocks, each one written, then all freed but the last: the block
    // above them keeps glibc from shrinking the heap by itself.
    constexpr std::size_t kBlock = 2048, kBlocks = std::size_t{12} * 1024;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[kBlock]);
        std::fill_n(blocks.back().get(), kBlock, static_cast<char>(i));
    }
    std::unique_ptr<char[]> top(new char[kBlock]);
    // Used, as far as the compiler knows, so that it leaves none of the blocks out.
    for (const auto& block : blocks) asm volatile("" : : "r"(block.get()) : "memory");
    asm volatile("" : : "r"(top.get()) : "memory");
    const long filled = ResidentKb();
    blocks.clear();
    const long freed = ResidentKb();
    ASSERT_GT(freed, 0);
    EXPECT_LT(filled - freed, 4 * 1024) << "the freed blocks were given back without being asked";

    QObject context;
    ReleaseFreedHeapSoon(context);
    EXPECT_GT(ResidentKb(), freed - 4L * 1024) << "given back before the event loop turned";
    ASSERT_TRUE(test::WaitUntilIdle());
    EXPECT_LT(ResidentKb(), freed - 16L * 1024) << "the freed pages stayed resident";
}

}  // namespace
}  // namespace rocket
