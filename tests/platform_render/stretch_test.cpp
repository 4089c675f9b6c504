// The software renderer's window of a linear stretch: every window of a scaled picture must hold
// the very pixels SDL's own stretch of the whole gives there, at the edges as in the middle,
// enlarging and shrinking.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render/stretch.hpp"

using namespace platform;

namespace {

// Checks a windowed linear stretch byte for byte against SDL's result. Each case fills a source
// with repeatable noise, has SDL stretch the chosen part whole as the reference, then asks one
// shared LinearStretch for just a window of it. The window's bytes must equal the reference at the
// same offset, and the padding after each row must stay untouched. Pixels are four bytes each,
// with source rows packed tight.
struct Picture {
    int w, h;
    std::vector<std::uint8_t> rgba;
};

// The fixed seed gives the same bytes for a given size on every run, so a failure repeats. Bytes
// come from bits 23 to 30 because the low bits of such a generator cycle quickly. Alpha is noise
// too.
Picture noise(int w, int h) {
    Picture p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    std::uint32_t seed = 977;
    for (auto& b : p.rgba) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<std::uint8_t>(seed >> 23);
    }
    return p;
}

// SDL's stretch of the source part of pic to dstW x dstH, whole.
std::vector<std::uint8_t> sdlStretch(Picture& pic, SDL_Rect from, int dstW, int dstH) {
    // This surface borrows pic's pixels rather than copying them, so pic must outlive it, and
    // freeing it leaves them alone.
    SDL_Surface* src =
        SDL_CreateRGBSurfaceWithFormatFrom(pic.rgba.data(), pic.w, pic.h, 32, pic.w * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, dstW, dstH, 32, SDL_PIXELFORMAT_RGBA32);
    // Stays empty if a surface or the stretch fails, which the caller takes as failure.
    std::vector<std::uint8_t> out;
    if (src && dst && SDL_SoftStretchLinear(src, &from, dst, nullptr) == 0) {
        out.resize(static_cast<std::size_t>(dstW) * dstH * 4);
        // Copied row by row because SDL may pad its rows, while the result is packed.
        for (int y = 0; y < dstH; ++y)
            std::memcpy(out.data() + static_cast<std::size_t>(y) * dstW * 4,
                        static_cast<const std::uint8_t*>(dst->pixels) + y * dst->pitch,
                        static_cast<std::size_t>(dstW) * 4);
    }
    if (src) SDL_FreeSurface(src);
    if (dst) SDL_FreeSurface(dst);
    return out;
}

}  // namespace

TEST(LinearStretch, EveryWindowHoldsWhatTheWholeStretchHasThere) {
    if (!LinearStretch::MatchesSdl()) GTEST_SKIP() << "this SDL stretches in a way the window does not follow";
    // Every window must lie inside the dstW x dstH picture, since the comparison indexes the
    // reference without bounds checks: 120 + 53 = 173 and 90 + 39 = 129 just touch the corner.
    struct Case {
        const char* name;
        int srcW, srcH;
        SDL_Rect from;
        int dstW, dstH;
        StretchWindow win;
    } cases[] = {
        {"enlarged, top-left corner", 40, 30, {0, 0, 40, 30}, 173, 129, {0, 0, 61, 47}},
        {"enlarged, bottom-right corner", 40, 30, {0, 0, 40, 30}, 173, 129, {120, 90, 53, 39}},
        {"enlarged, inside", 40, 30, {0, 0, 40, 30}, 173, 129, {37, 21, 80, 66}},
        {"zoomed twenty times, a strip", 12, 9, {0, 0, 12, 9}, 240, 180, {3, 100, 237, 1}},
        {"part of the source", 50, 40, {7, 5, 31, 22}, 97, 71, {10, 4, 87, 60}},
        {"shrunk", 64, 48, {0, 0, 64, 48}, 27, 19, {5, 3, 22, 16}},
        {"wider, shorter", 30, 30, {0, 0, 30, 30}, 91, 17, {0, 9, 91, 8}},
        {"one pixel", 20, 16, {0, 0, 20, 16}, 77, 61, {76, 60, 1, 1}},
        {"the whole", 20, 16, {2, 1, 15, 13}, 33, 47, {0, 0, 33, 47}},
    };
    // Shared by all cases, so sizes and windows change between calls on the same object.
    LinearStretch stretch;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture pic = noise(c.srcW, c.srcH);
        const auto whole = sdlStretch(pic, c.from, c.dstW, c.dstH);
        ASSERT_FALSE(whole.empty());
        const int pitch = c.win.w * 4 + 12;  // a row may be longer than the window
        std::vector<std::uint8_t> out(static_cast<std::size_t>(pitch) * c.win.h, 0xab);
        // The pointer already sits on the part's top-left pixel, yet the pitch stays that of the
        // full source row. For the part at 7,5 of a 50-wide picture the offset is (5 * 50 + 7) * 4
        // = 1028 bytes.
        stretch.Window(pic.rgba.data() + (c.from.y * c.srcW + c.from.x) * 4, c.srcW * 4, c.from.w, c.from.h, c.dstW,
                       c.dstH, c.win, out.data(), pitch);
        // Counts differing bytes, so a bad case gives one failure with its extent.
        int wrong = 0;
        for (int y = 0; y < c.win.h; ++y)
            for (int x = 0; x < c.win.w * 4; ++x)
                wrong += out[static_cast<std::size_t>(y) * pitch + x] !=
                         whole[(static_cast<std::size_t>(c.win.y + y) * c.dstW + c.win.x) * 4 + x];
        EXPECT_EQ(wrong, 0);
        for (int y = 0; y < c.win.h; ++y)  // nothing written past the window's rows
            for (int x = c.win.w * 4; x < pitch; ++x) EXPECT_EQ(out[static_cast<std::size_t>(y) * pitch + x], 0xab);
    }
}
