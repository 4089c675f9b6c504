/*
 * Writes an RGBA8 image as a PNG in memory. EncodePngWith validates the image and then hands it to
 * libpng or to the libdeflate path, which filters the rows into one buffer, compresses it in a
 * single call and wraps the result in IHDR, IDAT and IEND chunks. An empty vector stands for
 * failure on both paths.
 */
#include "platform/assets/png_encode.hpp"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace platform {

// Declared by hand, so the signature must be kept in step with the definition.
std::vector<std::uint8_t> EncodePngLibpng(const Image& image, int level, bool everyFilter);  // image.cpp

namespace {

// PNG stores integers with the high byte first: 13 becomes 0, 0, 0, 13.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const std::uint8_t b[4] = {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    out.insert(out.end(), b, b + 4);
}

// A chunk: length, type, data, and the CRC of type and data.
void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t n) {
    put32(out, static_cast<std::uint32_t>(n));
    // Marks where the type starts, because the CRC covers type and data but not the length.
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (n) out.insert(out.end(), data, data + n);
    put32(out, libdeflate_crc32(0, out.data() + at, n + 4));
}

std::vector<std::uint8_t> encodeDeflate(const Image& image, int level) {
    std::vector<std::uint8_t> out;
    const std::size_t w = static_cast<std::size_t>(image.width), h = static_cast<std::size_t>(image.height);
    const std::size_t stride = w * 4;
    // Rows filtered "up": each byte less the one above it; the first row against zeros.
    std::vector<std::uint8_t> filtered((stride + 1) * h);
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* row = filtered.data() + y * (stride + 1);
        const std::uint8_t* cur = image.rgba.data() + y * stride;
        row[0] = 2;
        if (y == 0) {
            std::memcpy(row + 1, cur, stride);
            continue;
        }
        const std::uint8_t* prev = cur - stride;
        // The difference wraps modulo 256 and the decoder's addition wraps back: 5 - 10 is stored
        // as 251, and 251 + 10 gives 5 again.
        for (std::size_t i = 0; i < stride; ++i) row[1 + i] = static_cast<std::uint8_t>(cur[i] - prev[i]);
    }
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> c(
        libdeflate_alloc_compressor(std::clamp(level, 1, 12)), libdeflate_free_compressor);
    if (!c) return out;
    // The bound is the worst case for this input size, so the compressor has room even if the data
    // does not shrink.
    std::vector<std::uint8_t> z(libdeflate_zlib_compress_bound(c.get(), filtered.size()));
    const std::size_t zn = libdeflate_zlib_compress(c.get(), filtered.data(), filtered.size(), z.data(), z.size());
    if (zn == 0) return out;
    // Frees the filtered copy before the output is allocated, lowering the peak memory.
    std::vector<std::uint8_t>().swap(filtered);

    out.reserve(zn + 64);
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);
    std::array<std::uint8_t, 13> ihdr{};
    for (int i = 0; i < 4; ++i) {
        ihdr[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
        ihdr[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
    }
    ihdr[8] = 8;  // bits per channel
    ihdr[9] = 6;  // RGBA; compression, filter method and interlace stay 0
    chunk(out, "IHDR", ihdr.data(), ihdr.size());
    chunk(out, "IDAT", z.data(), zn);
    chunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePngWith(const Image& image, const PngEncoding& how) {
    // The width cap keeps a row of width * 4 bytes within a signed 32-bit number. The size test
    // ensures that the row loops stay inside rgba.
    const bool wellFormed = image.width > 0 && image.height > 0 && image.width <= 0x7fffffff / 4 &&
                            image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
    if (!wellFormed) return {};
    if (how.encoder == PngEncoding::Encoder::Libpng) return EncodePngLibpng(image, how.level, how.everyFilter);
    return encodeDeflate(image, how.level);
}

}  // namespace platform
