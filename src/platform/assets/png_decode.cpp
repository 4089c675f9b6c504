/*
 * Decodes a narrow class of PNG files without libpng. One pass over the chunks checks lengths and
 * CRCs, takes the size from IHDR and joins the IDAT data; the joined stream is then inflated into
 * one buffer, and rows are unfiltered in place from top to bottom and copied out as RGBA. A file
 * outside that class, or one that fails a check, yields nullopt without a reason, and DecodeImage
 * then tries libpng. The shared pixel budget is not consulted here, so callers check it first.
 */
#include "platform/assets/png_decode.hpp"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace platform {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Undoes one row's filter in place; prev is the row above, already undone (zeros for the first).
// The pixel size is fixed at compile time so the loops keep no bounds tests of their own.
template <std::size_t B>
bool unfilterRow(std::uint8_t type, std::uint8_t* row, const std::uint8_t* prev, std::size_t n) {
    switch (type) {
        case 0: return true;
        case 1:
            // Must run left to right, since each byte adds the restored byte one pixel back. Sums
            // wrap modulo 256, as the filter requires.
            for (std::size_t i = B; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - B]);
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < B; ++i) row[i] = static_cast<std::uint8_t>(row[i] + (prev[i] >> 1));
            // The sum of left and above is taken as int, so it is halved without losing the carry.
            for (std::size_t i = B; i < n; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - B] + prev[i]) >> 1));
            return true;
        case 4:
            // Left and upper-left are zero for the first pixel: the predictor is the byte above.
            for (std::size_t i = 0; i < B; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            for (std::size_t i = B; i < n; ++i) {
                const int a = row[i - B], b = prev[i], c = prev[i - B];
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                // Picks the neighbour closest to a + b - c, ties going to left, then above. For a
                // = 100, b = 50, c = 60 the estimate is 90 and the distances are 10, 40 and 30, so
                // a is used.
                const int pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                row[i] = static_cast<std::uint8_t>(row[i] + pred);
            }
            return true;
        default: return false;
    }
}

}  // namespace

std::optional<Image> DecodePngFast(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The signature plus a whole IHDR chunk: 13 bytes of data and 12 of length, type and CRC.
    if (bytes.size() < 8 + 25 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;

    std::uint32_t w = 0, h = 0;
    std::size_t bpp = 0;
    std::vector<std::uint8_t> idat;
    bool header = false, ended = false;
    std::size_t pos = 8;
    while (!ended) {
        // pos never exceeds the size, so this subtraction cannot wrap. Running out of chunks
        // before IEND also ends here.
        if (bytes.size() - pos < 12) return std::nullopt;
        const std::uint8_t* c = bytes.data() + pos;
        const std::uint32_t len = be32(c);
        // Must precede the CRC test, which reads len bytes of data and the four after them.
        if (len > bytes.size() - pos - 12) return std::nullopt;
        const std::uint8_t* data = c + 8;
        if (libdeflate_crc32(0, c + 4, len + 4) != be32(data + len)) return std::nullopt;
        // Bit 5 of the first type letter is clear for capitals, which mark chunks a decoder may
        // not ignore.
        const bool critical = !(c[4] & 0x20);
        if (std::memcmp(c + 4, "IHDR", 4) == 0) {
            if (header || len != 13) return std::nullopt;
            w = be32(data);
            h = be32(data + 4);
            // 8 bits, RGB (2) or RGBA (6), deflate, the one filter method, not interlaced.
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[10] || data[11] || data[12]) return std::nullopt;
            bpp = data[9] == 6 ? 4 : 3;
            if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(limits.maxWidth) ||
                h > static_cast<std::uint32_t>(limits.maxHeight) || static_cast<std::size_t>(w) * h > limits.maxPixels)
                return std::nullopt;
            header = true;
        } else if (!header) {
            return std::nullopt;
        } else if (std::memcmp(c + 4, "IDAT", 4) == 0) {
            // The pieces form a single zlib stream that may be split at any byte, so they are
            // joined before inflating.
            idat.insert(idat.end(), data, data + len);
        } else if (std::memcmp(c + 4, "IEND", 4) == 0) {
            ended = true;
        } else if (critical || std::memcmp(c + 4, "tRNS", 4) == 0) {
            return std::nullopt;  // a palette, a transparent colour or something unknown
        }
        pos += 12 + len;
    }

    const std::size_t stride = static_cast<std::size_t>(w) * bpp;
    // One filter byte precedes each row: 10x5 in RGB has a stride of 30 and needs 31 * 5 = 155
    // bytes.
    const std::size_t expected = (stride + 1) * h;
    // Every byte is written by the inflater before it is read: no need to clear it first.
    std::unique_ptr<std::uint8_t[]> raw(new (std::nothrow) std::uint8_t[expected]);
    if (!raw) return std::nullopt;
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> d(libdeflate_alloc_decompressor(),
                                                                                   libdeflate_free_decompressor);
    std::size_t got = 0;
    // A stream that inflates to more or fewer bytes than expected is refused, so the row loop
    // below never reads unwritten memory.
    if (!d ||
        libdeflate_zlib_decompress(d.get(), idat.data(), idat.size(), raw.get(), expected, &got) !=
            LIBDEFLATE_SUCCESS ||
        got != expected)
        return std::nullopt;
    // Swapping with an empty vector frees the compressed data before the output image is
    // allocated; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(idat);

    Image image;
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const std::vector<std::uint8_t> zeros(stride, 0);
    const std::uint8_t* prev = zeros.data();
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* row = raw.get() + y * (stride + 1);
        const bool ok =
            bpp == 4 ? unfilterRow<4>(row[0], row + 1, prev, stride) : unfilterRow<3>(row[0], row + 1, prev, stride);
        // An unknown filter type drops the rows already converted.
        if (!ok) return std::nullopt;
        std::uint8_t* out = image.rgba.data() + y * static_cast<std::size_t>(w) * 4;
        if (bpp == 4) {
            std::memcpy(out, row + 1, stride);
        } else {
            for (std::size_t x = 0; x < w; ++x) {
                out[x * 4] = row[1 + x * 3];
                out[x * 4 + 1] = row[2 + x * 3];
                out[x * 4 + 2] = row[3 + x * 3];
                out[x * 4 + 3] = 255;
            }
        }
        // raw keeps the restored bytes without the filter byte, which is the form the next row
        // needs.
        prev = row + 1;
    }
    return image;
}

}  // namespace platform
