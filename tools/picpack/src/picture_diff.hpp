#pragma once
// How far a recompressed picture is from the picture drawn: the check that decides whether a
// palette version may ship in place of the lossless one.
#include <string>

#include "platform/assets/image.hpp"

namespace picpack {

struct Difference {
    double psnr = 0;        // dB over premultiplied red, green, blue and alpha; huge when equal
    double worstBlock = 0;  // the largest mean difference of one channel in an 8x8 block (of 255)
    bool sameSize = false;
};

// The limits below which nobody sees a change on a phone screen, measured on the game's art:
// dithering noise of a few levels averages away within a block of 8x8 pixels (under 3 CSS pixels
// on a phone); a patch of one channel off by more than 5 levels of 255 (2 %) or a gradient
// turned into steps does not. Colours under full transparency do not count (never drawn).
// On the game's art this keeps the palette version of all but 17 of 790 pictures.
inline constexpr double kMinPsnr = 42.0;
inline constexpr double kMaxBlockError = 5.0;

Difference Compare(const platform::Image& original, const platform::Image& candidate);
bool Invisible(const Difference& d);
std::string Describe(const Difference& d);

}  // namespace picpack
