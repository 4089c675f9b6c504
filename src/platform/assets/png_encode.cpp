/*
 * Turns RGBA8 pixels into a complete PNG in memory. EncodePngWith checks the image and picks one
 * of three encoders. The two written here share the helpers that lay down the signature, IHDR, one
 * IDAT and IEND, and both use the "up" row filter. They differ in when they compress:
 * encodeDeflate filters the whole picture first, while EncodePngRows feeds zlib row by row and
 * fills in the IDAT's length afterwards. Both return an empty vector on failure, never a partial
 * file.
 */
#include "platform/assets/png_encode.hpp"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>

namespace platform {

std::vector<std::uint8_t> EncodePngLibpng(const Image& image, int level, bool everyFilter);  // image.cpp

namespace {

// PNG integers are big-endian, so the high byte goes first: 13 is written as 00 00 00 0d.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const std::uint8_t b[4] = {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
    out.insert(out.end(), b, b + 4);
}

// A chunk: length, type, data, and the CRC of type and data.
void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t n) {
    put32(out, static_cast<std::uint32_t>(n));
    // Kept as an offset, not a pointer, because the inserts below may move the buffer. The CRC
    // starts here, at the type, and leaves out the length; hence n + 4 bytes.
    const std::size_t at = out.size();
    out.insert(out.end(), type, type + 4);
    if (n) out.insert(out.end(), data, data + n);
    put32(out, libdeflate_crc32(0, out.data() + at, n + 4));
}

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The signature and the header of a w x h RGBA8 picture.
void begin(std::vector<std::uint8_t>& out, std::size_t w, std::size_t h) {
    out.insert(out.end(), kSignature, kSignature + 8);
    std::array<std::uint8_t, 13> ihdr{};
    for (int i = 0; i < 4; ++i) {
        ihdr[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w >> (24 - 8 * i));
        ihdr[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(h >> (24 - 8 * i));
    }
    ihdr[8] = 8;  // bits per channel
    ihdr[9] = 6;  // RGBA; compression, filter method and interlace stay 0
    chunk(out, "IHDR", ihdr.data(), ihdr.size());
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
        for (std::size_t i = 0; i < stride; ++i) row[1 + i] = static_cast<std::uint8_t>(cur[i] - prev[i]);
    }
    // Holding the compressor in a unique_ptr frees it on every return below.
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> c(
        libdeflate_alloc_compressor(std::clamp(level, 1, 12)), libdeflate_free_compressor);
    if (!c) return out;
    std::vector<std::uint8_t> z(libdeflate_zlib_compress_bound(c.get(), filtered.size()));
    const std::size_t zn = libdeflate_zlib_compress(c.get(), filtered.data(), filtered.size(), z.data(), z.size());
    if (zn == 0) return out;
    // Swapping with an empty vector really releases the filtered copy before the output is
    // allocated; clear() would keep its capacity.
    std::vector<std::uint8_t>().swap(filtered);

    // The wrapping takes 57 bytes: 8 of signature, 25 of IHDR, and 12 each for the IDAT's and
    // IEND's length, type and CRC.
    out.reserve(zn + 64);
    begin(out, w, h);
    chunk(out, "IDAT", z.data(), zn);
    chunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodePngRows(const std::uint8_t* pixels, std::ptrdiff_t pitch, int width, int height,
                                        int level) {
    std::vector<std::uint8_t> out;
    // The width limit keeps stride + 1 within an int, and so within zlib's uInt avail_in.
    if (!pixels || width <= 0 || height <= 0 || width > INT_MAX / 4 - 1) return out;
    const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    const std::size_t stride = w * 4;
    // The pitch may exceed the stride (padded rows) but not fall short of it, and bottom-up
    // surfaces with a negative pitch are refused.
    if (pitch < 0 || static_cast<std::size_t>(pitch) < stride) return out;
    z_stream z{};
    if (deflateInit(&z, std::clamp(level, 1, 9)) != Z_OK) return out;
    // The file grows as the rows are compressed: a screen of a game compresses to a tenth or less.
    out.reserve(stride * h / 8 + 1024);
    begin(out, w, h);
    const std::size_t lengthAt = out.size();
    put32(out, 0);  // the IDAT's length, known at the end
    out.insert(out.end(), {'I', 'D', 'A', 'T'});
    std::vector<std::uint8_t> row(stride + 1);
    row[0] = 2;  // "up": each byte less the one above it; the first row against zeros
    std::array<std::uint8_t, 64 * 1024> chunkOut;
    bool ok = true;
    // Feeds what is given, appending the output; with Z_FINISH until the stream ends.
    auto pump = [&](int flush) {
        for (;;) {
            z.next_out = chunkOut.data();
            z.avail_out = static_cast<uInt>(chunkOut.size());
            const int r = deflate(&z, flush);
            out.insert(out.end(), chunkOut.data(), chunkOut.data() + (chunkOut.size() - z.avail_out));
            if (r == Z_STREAM_END) return;
            // Z_BUF_ERROR only says that no progress was possible in this pass, so it does not end
            // the encoding.
            if (r != Z_OK && r != Z_BUF_ERROR) {
                ok = false;
                return;
            }
            // Room left in the buffer shows that deflate has no more to give for this input; a
            // buffer filled to the brim needs another pass.
            if (flush == Z_NO_FLUSH && z.avail_in == 0 && z.avail_out > 0) return;
        }
    };
    for (std::size_t y = 0; y < h && ok; ++y) {
        const std::uint8_t* cur = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
        if (y == 0) {
            std::memcpy(row.data() + 1, cur, stride);
        } else {
            // Steps back by pitch, not stride, so padding between rows is skipped.
            const std::uint8_t* prev = cur - pitch;
            for (std::size_t i = 0; i < stride; ++i) row[1 + i] = static_cast<std::uint8_t>(cur[i] - prev[i]);
        }
        // The one row buffer can be reused because pump returns without error only once zlib has
        // consumed all of it.
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        pump(Z_NO_FLUSH);
    }
    if (ok) pump(Z_FINISH);
    deflateEnd(&z);
    if (!ok) return {};
    // Takes off the 4 length and 4 type bytes. With the length at offset 33 and 100 compressed
    // bytes, out holds 141 bytes and n = 141 - 33 - 8 = 100.
    const std::size_t n = out.size() - lengthAt - 8;
    for (int i = 0; i < 4; ++i)
        out[lengthAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (24 - 8 * i));
    put32(out, libdeflate_crc32(0, out.data() + lengthAt + 4, n + 4));
    chunk(out, "IEND", nullptr, 0);
    return out;
}

// The size check matters because the encoders read width * height * 4 bytes without looking at the
// vector's length again. Image rows are tightly packed, so the row encoder gets a pitch of width *
// 4.
std::vector<std::uint8_t> EncodePngWith(const Image& image, const PngEncoding& how) {
    const bool wellFormed = image.width > 0 && image.height > 0 && image.width <= 0x7fffffff / 4 &&
                            image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
    if (!wellFormed) return {};
    if (how.encoder == PngEncoding::Encoder::Libpng) return EncodePngLibpng(image, how.level, how.everyFilter);
    if (how.encoder == PngEncoding::Encoder::Deflate) return encodeDeflate(image, how.level);
    return EncodePngRows(image.rgba.data(), static_cast<std::ptrdiff_t>(image.width) * 4, image.width, image.height,
                         how.level);
}

}  // namespace platform
