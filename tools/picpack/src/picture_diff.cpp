/*
 * Measures how far two images differ and turns the figures into a verdict and a line of text.
 * Compare walks both images once, gathering squared error over the whole picture and absolute
 * error per 8x8 block. Invisible and Describe read only the resulting Difference, and both check
 * sameSize first because the other figures are not computed without it.
 */
#include "picture_diff.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace picpack {
namespace {

// Premultiplied, so a colour change under alpha 0 weighs nothing and one at half alpha half.
void Premultiplied(const std::uint8_t* p, int out[4]) {
    // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    for (int c = 0; c < 3; ++c) out[c] = (p[c] * p[3] + 127) / 255;
    out[3] = p[3];
}

}  // namespace

Difference Compare(const platform::Image& a, const platform::Image& b) {
    Difference d;
    // Empty images fail here too, which keeps the mean below from dividing by zero.
    d.sameSize = a.width == b.width && a.height == b.height && !a.empty() && a.rgba.size() == b.rgba.size();
    if (!d.sameSize) return d;
    // Rounded up so leftover pixels get a block: a width of 20 makes 3 blocks, the last 4 pixels
    // wide.
    const int bw = (a.width + 7) / 8, bh = (a.height + 7) / 8;
    // Per block and channel: a patch of one channel shifted shows even when the others are right.
    std::vector<double> blockSum(static_cast<std::size_t>(bw) * bh * 4, 0.0);
    std::vector<int> blockCount(static_cast<std::size_t>(bw) * bh, 0);
    double squares = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int pa[4], pb[4];
            Premultiplied(a.pixel(x, y), pa);
            Premultiplied(b.pixel(x, y), pb);
            const std::size_t block = static_cast<std::size_t>(y / 8) * bw + x / 8;
            for (int c = 0; c < 4; ++c) {
                const int e = pa[c] - pb[c];
                squares += static_cast<double>(e) * e;
                blockSum[block * 4 + c] += std::abs(e);
            }
            // Edge blocks hold fewer than 64 pixels, so each sum is divided by its own count.
            ++blockCount[block];
        }
    for (std::size_t i = 0; i < blockCount.size(); ++i)
        for (int c = 0; c < 4; ++c)
            if (blockCount[i]) d.worstBlock = std::max(d.worstBlock, blockSum[i * 4 + c] / blockCount[i]);
    const double mse = squares / (4.0 * a.width * a.height);
    // Identical pictures have no finite ratio, so 999 stands in; a mean squared error of 1 gives
    // about 48.1 dB.
    d.psnr = mse <= 0 ? 999.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
    return d;
}

// Both limits must hold, since a small damaged patch barely moves the average over a large
// picture.
bool Invisible(const Difference& d) { return d.sameSize && d.psnr >= kMinPsnr && d.worstBlock <= kMaxBlockError; }

std::string Describe(const Difference& d) {
    if (!d.sameSize) return "different size";
    char buf[96];
    std::snprintf(buf, sizeof buf, "psnr %.1f dB, worst block %.2f", d.psnr, d.worstBlock);
    return buf;
}

}  // namespace picpack
