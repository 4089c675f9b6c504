#include "platform/core/large_blocks.hpp"

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace lb = platform::large_blocks;

namespace {

bool onHugePage(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & (lb::kLargeBlock - 1)) == 0; }

void fill(void* p, std::size_t n) {
    auto* b = static_cast<std::uint8_t*>(p);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 1);
}

bool filled(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (b[i] != static_cast<std::uint8_t>(i * 7 + 1)) return false;
    return true;
}

}  // namespace

// Blocks from 2 MiB on are mapped on their own, on a huge page's edge, whole and writable to
// their last byte; smaller ones are the C library's. Each kind goes back the way it came.
TEST(LargeBlocks, LargeBlocksAreMappedOnHugePagesAndSmallOnesStayWithTheCLibrary) {
    struct Case {
        std::size_t size;
        bool large;
    } cases[] = {
        {1, false}, {1000, false}, {lb::kLargeBlock - 1, false}, {lb::kLargeBlock, true}, {1080u * 1920u * 4u, true}};
    const std::size_t before = lb::Count();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        void* p = lb::Allocate(c.size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(lb::Count(), before + (c.large ? 1 : 0));
        EXPECT_EQ(lb::Owns(p), c.large);
        if (c.large) {
            EXPECT_TRUE(onHugePage(p));
        }
        fill(p, c.size);
        EXPECT_TRUE(filled(p, c.size));
        lb::Free(p);
        EXPECT_EQ(lb::Count(), before);
    }
    lb::Free(nullptr);
}

TEST(LargeBlocks, ZeroedBlocksReadAsZerosAndAnOverflowingCountIsRefused) {
    for (const std::size_t n : {std::size_t{64}, std::size_t{3} << 20}) {
        SCOPED_TRACE(n);
        auto* p = static_cast<std::uint8_t*>(lb::AllocateZeroed(n, 4));
        ASSERT_NE(p, nullptr);
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < n * 4; ++i) nonZero += p[i] != 0;
        EXPECT_EQ(nonZero, 0u);
        lb::Free(p);
    }
    EXPECT_EQ(lb::AllocateZeroed(SIZE_MAX / 2, 4), nullptr);
}

// Growing and shrinking keeps what fits, across the two kinds, and frees the old block.
TEST(LargeBlocks, ReallocationKeepsTheContentsAcrossBothKinds) {
    const std::size_t before = lb::Count();
    const std::size_t small = 4096, big = std::size_t{3} << 20, bigger = std::size_t{9} << 20;
    void* p = lb::Allocate(big);
    fill(p, big);
    p = lb::Reallocate(p, bigger);  // large to larger
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(filled(p, big));
    EXPECT_EQ(lb::Count(), before + 1);
    p = lb::Reallocate(p, small);  // large to the C library's
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(filled(p, small));
    EXPECT_EQ(lb::Count(), before);
    p = lb::Reallocate(p, 2 * small);  // the C library's own
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(filled(p, small));
    lb::Free(p);
}
