#pragma once
// A window of the software renderer's linear stretch: the pixels SDL's stretch gives at those
// places of the whole scaled picture, without making the whole of it. A picture zoomed far past
// the screen (a fade that grows a small overlay to thousands of pixels) would otherwise need a
// scratch copy of hundreds of megabytes for pixels nobody sees.
#include <cstdint>
#include <vector>

namespace platform {

struct StretchWindow {  // a rectangle of the whole scaled picture
    int x = 0, y = 0, w = 0, h = 0;
};

class LinearStretch {
public:
    // Whether this program's SDL scales exactly as Window does; asked of SDL itself once. When
    // not, the whole picture is left to SDL.
    static bool MatchesSdl();

    // The window of SRC (src points at the top-left of the source rectangle, srcW x srcH, at
    // least 2 x 2) scaled to dstW x dstH, into out (RGBA8, outPitch bytes a row).
    void Window(const std::uint8_t* src, int srcPitch, int srcW, int srcH, int dstW, int dstH, StretchWindow win,
                std::uint8_t* out, int outPitch);

private:
    struct Tap {
        int index;  // the left (upper) neighbour
        int frac;   // weight of the right (lower) one, of 128
        bool twin;  // the lower neighbour is the upper one (past an edge)
    };
    static Tap TapAt(int srcN, int dstN, int i);
    std::vector<Tap> columns_;            // reused, so a steady zoom allocates nothing
    std::vector<std::uint16_t> blended_;  // a row's two source rows blended, per channel
};

}  // namespace platform
