// The check that lets a palette picture ship in place of the drawing: what no one sees passes,
// what a child would see (a band, a shifted patch, a wrong size) does not.
#include <gtest/gtest.h>

#include <functional>

#include "picture_diff.hpp"

namespace {

// Red rises by 4 per column and green by 4 per row, so a side of 64 ends at 252; a longer one
// would wrap to 0 in the byte cast.
platform::Image Gradient(int w, int h) {
    platform::Image img;
    img.width = w;
    img.height = h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.rgba.insert(img.rgba.end(), {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4),
                                             static_cast<std::uint8_t>(128), static_cast<std::uint8_t>(255)});
    return img;
}

TEST(PictureDiff, PassesWhatNobodySeesAndRefusesWhatAChildWould) {
    struct Case {
        const char* name;
        std::function<void(platform::Image&)> change;
        bool invisible;
    };
    const Case cases[] = {
        {"unchanged", [](platform::Image&) {}, true},
        {"dithering noise of one level",
         [](platform::Image& img) {
             // Red is a multiple of 4, so the flip adds 1 to every second pixel: a mean of 0.5 per
             // block.
             for (std::size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] ^= static_cast<std::uint8_t>((i / 4) & 1);
         },
         true},
        {"any colour under full transparency",
         [](platform::Image& img) {
             for (int x = 0; x < 16; ++x) img.pixel(x, 0)[3] = 0;
         },
         true},
        {"a 16x16 patch shifted by 12 levels",
         [](platform::Image& img) {
             // Blue is off by 12 throughout the patch, but averaged over the picture and four
             // channels the squared error is only 2.25, about 44.6 dB, so the block limit has to
             // catch this.
             for (int y = 16; y < 32; ++y)
                 for (int x = 16; x < 32; ++x) img.pixel(x, y)[2] = static_cast<std::uint8_t>(128 + 12);
         },
         false},
        {"steps of 16 levels in place of a smooth gradient",
         [](platform::Image& img) {
             // Rows lose 0, 4, 8 and 12 in turn (28 becomes 16), a mean of 6 over any 8 rows, just
             // above the block limit.
             for (std::size_t i = 0; i < img.rgba.size(); i += 4)
                 img.rgba[i + 1] = static_cast<std::uint8_t>(img.rgba[i + 1] / 16 * 16);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Image original = Gradient(64, 64);
        platform::Image candidate = original;
        // Keep the transparent pixels transparent in the original too: only their colour differs.
        platform::Image base = original;
        // Matched by the text of the case name: rename only one and the base stays opaque, so
        // alpha differs too.
        if (std::string(c.name) == "any colour under full transparency")
            for (int x = 0; x < 16; ++x) {
                base.pixel(x, 0)[3] = 0;
                candidate.pixel(x, 0)[0] = 255;
            }
        c.change(candidate);
        const picpack::Difference d = picpack::Compare(base, candidate);
        EXPECT_EQ(picpack::Invisible(d), c.invisible) << picpack::Describe(d);
    }
    // The smaller gradient equals the top half of the larger, so only the size can fail it.
    EXPECT_FALSE(picpack::Invisible(picpack::Compare(Gradient(64, 64), Gradient(64, 32))));
}

}  // namespace
