#pragma once
// PNG writing, with the encoder and its settings named so they can be weighed against each other.
// The default is the one the screen captures use: each row filtered against the row above and
// compressed as it comes (zlib, streamed), so a capture never holds a filtered copy of the screen
// nor a worst-case output buffer beside it (some 16 MB at 1080x1920), at the speed of compressing
// the whole in one go (libdeflate, bench/).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/assets/image.hpp"

namespace platform {

struct PngEncoding {
    enum class Encoder { Rows, Deflate, Libpng };
    Encoder encoder = Encoder::Rows;
    // 1 (fastest) .. 9 (zlib, libpng) or 12 (libdeflate). 1: a phone-sized capture in about 30 ms, a
    // file 2-3 % larger than at 6 (42 ms); higher levels cost much more for little (bench/).
    int level = 1;
    bool everyFilter = false;  // libpng only: try every row filter (its default), else "up"
};

// RGBA8 PNG; empty when the image is empty or malformed.
std::vector<std::uint8_t> EncodePngWith(const Image& image, const PngEncoding& how);

// The same from pixels held elsewhere (a screen surface): width x height RGBA8, rows pitch bytes
// apart, read in place, a row at a time (Encoder::Rows).
std::vector<std::uint8_t> EncodePngRows(const std::uint8_t* pixels, std::ptrdiff_t pitch, int width, int height,
                                        int level = 1);

}  // namespace platform
