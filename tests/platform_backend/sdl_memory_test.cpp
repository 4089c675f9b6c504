#include "platform/backend/sdl_memory.hpp"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace sm = platform::sdl_memory;

namespace {

bool onHugePage(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & (sm::kLargeBlock - 1)) == 0; }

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
TEST(SdlMemory, LargeBlocksAreMappedOnHugePagesAndSmallOnesStayWithTheCLibrary) {
    struct Case {
        std::size_t size;
        bool large;
    } cases[] = {
        {1, false}, {1000, false}, {sm::kLargeBlock - 1, false}, {sm::kLargeBlock, true}, {1080u * 1920u * 4u, true}};
    const std::size_t before = sm::LargeBlocks();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        void* p = sm::Allocate(c.size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(sm::LargeBlocks(), before + (c.large ? 1 : 0));
        if (c.large) {
            EXPECT_TRUE(onHugePage(p));
        }
        fill(p, c.size);
        EXPECT_TRUE(filled(p, c.size));
        sm::Free(p);
        EXPECT_EQ(sm::LargeBlocks(), before);
    }
    sm::Free(nullptr);
}

TEST(SdlMemory, ZeroedBlocksReadAsZerosAndAnOverflowingCountIsRefused) {
    for (const std::size_t n : {std::size_t{64}, std::size_t{3} << 20}) {
        SCOPED_TRACE(n);
        auto* p = static_cast<std::uint8_t*>(sm::AllocateZeroed(n, 4));
        ASSERT_NE(p, nullptr);
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < n * 4; ++i) nonZero += p[i] != 0;
        EXPECT_EQ(nonZero, 0u);
        sm::Free(p);
    }
    EXPECT_EQ(sm::AllocateZeroed(SIZE_MAX / 2, 4), nullptr);
}

// Growing and shrinking keeps what fits, across the two kinds, and frees the old block.
TEST(SdlMemory, ReallocationKeepsTheContentsAcrossBothKinds) {
    const std::size_t before = sm::LargeBlocks();
    const std::size_t small = 4096, big = std::size_t{3} << 20, bigger = std::size_t{9} << 20;
    void* p = sm::Allocate(big);
    fill(p, big);
    p = sm::Reallocate(p, bigger);  // large to larger
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(filled(p, big));
    EXPECT_EQ(sm::LargeBlocks(), before + 1);
    p = sm::Reallocate(p, small);  // large to the C library's
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(filled(p, small));
    EXPECT_EQ(sm::LargeBlocks(), before);
    p = sm::Reallocate(p, 2 * small);  // the C library's own
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(filled(p, small));
    sm::Free(p);
}

// What SDL itself allocates for a screen-sized surface comes from here once installed, and goes
// back when SDL frees it.
TEST(SdlMemory, SdlsSurfacesUseTheLargeBlocksOnceInstalled) {
    platform::UseHugePagesForSdl();
    const std::size_t before = sm::LargeBlocks();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(sm::LargeBlocks(), before + 1);
    std::memset(s->pixels, 0xab, static_cast<std::size_t>(s->pitch) * s->h);
    SDL_FreeSurface(s);
    EXPECT_EQ(sm::LargeBlocks(), before);
    void* small = SDL_malloc(100);
    EXPECT_EQ(sm::LargeBlocks(), before);
    SDL_free(small);
}
