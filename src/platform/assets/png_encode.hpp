#pragma once
// PNG writing, with the encoder and its settings named so they can be weighed against each other.
// The default is the fast one the screen captures use: each row filtered against the row above,
// compressed in one go by libdeflate.
#include <cstdint>
#include <vector>

#include "platform/assets/image.hpp"

namespace platform {

struct PngEncoding {
    enum class Encoder { Deflate, Libpng };
    Encoder encoder = Encoder::Deflate;
    // 1 (fastest) .. 9 (libpng) or 12 (libdeflate). 1: a phone-sized capture in about 30 ms, a
    // file 2-3 % larger than at 6 (42 ms); higher levels cost much more for little (bench/).
    int level = 1;
    bool everyFilter = false;  // libpng only: try every row filter (its default), else "up"
};

// RGBA8 PNG; empty when the image is empty or malformed.
std::vector<std::uint8_t> EncodePngWith(const Image& image, const PngEncoding& how);

}  // namespace platform
