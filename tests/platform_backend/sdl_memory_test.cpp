#include "platform/backend/sdl_memory.hpp"

#include <SDL.h>

#include <cstring>

#include <gtest/gtest.h>

#include "platform/core/large_blocks.hpp"

namespace lb = platform::large_blocks;

// What SDL itself allocates for a screen-sized surface comes from here once installed, and goes
// back when SDL frees it.
TEST(SdlMemory, SdlsSurfacesUseTheLargeBlocksOnceInstalled) {
    if (!DRESSUP_LARGE_BLOCKS) GTEST_SKIP() << "this build keeps the C library's blocks";
    platform::UseHugePagesForSdl();
    const std::size_t before = lb::Count();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(lb::Count(), before + 1);
    std::memset(s->pixels, 0xab, static_cast<std::size_t>(s->pitch) * s->h);
    SDL_FreeSurface(s);
    EXPECT_EQ(lb::Count(), before);
    void* small = SDL_malloc(100);
    EXPECT_EQ(lb::Count(), before);
    EXPECT_FALSE(lb::Owns(small));
    SDL_free(small);
}
