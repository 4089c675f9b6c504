#include "platform/assets/png_decode.hpp"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

std::uint32_t be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Undoes one row's filter in place; prev is the row above, already undone (zeros for the first).
// The pixel size is fixed at compile time so the loops keep no bounds tests of their own.
template <std::size_t B>
[[maybe_unused]] bool unfilterRow(std::uint8_t type, std::uint8_t* row, const std::uint8_t* prev, std::size_t n) {
    switch (type) {
        case 0: return true;
        case 1:
            for (std::size_t i = B; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - B]);
            return true;
        case 2:
            for (std::size_t i = 0; i < n; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < B; ++i) row[i] = static_cast<std::uint8_t>(row[i] + (prev[i] >> 1));
            for (std::size_t i = B; i < n; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - B] + prev[i]) >> 1));
            return true;
        case 4:
            // Left and upper-left are zero for the first pixel: the predictor is the byte above.
            for (std::size_t i = 0; i < B; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            for (std::size_t i = B; i < n; ++i) {
                const int a = row[i - B], b = prev[i], c = prev[i - B];
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                const int pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                row[i] = static_cast<std::uint8_t>(row[i] + pred);
            }
            return true;
        default: return false;
    }
}

#if defined(__SSE2__)
// The filters that predict from the pixel to the left (sub, average, Paeth) run from one pixel to
// the next, but a pixel's channels are independent: each pixel is one vector of 16-bit lanes.
// A row is read from the inflated bytes and written straight into the picture, whose row above
// is the one the filters predict from; an RGB pixel's fourth lane becomes its opaque alpha.
[[gnu::always_inline]] inline __m128i loadPixel(const std::uint8_t* p) {
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
}
[[gnu::always_inline]] inline __m128i absolute(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

// The nearest of left, above and upper-left to left + above - upper-left, in that order when two
// are as near.
[[gnu::always_inline]] inline __m128i paeth(__m128i a, __m128i b, __m128i c) {
    const __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
    const __m128i pa = absolute(bc), pb = absolute(ac), pc = absolute(_mm_add_epi16(bc, ac));
    const __m128i least = _mm_min_epi16(pa, _mm_min_epi16(pb, pc));
    const __m128i takeA = _mm_cmpeq_epi16(pa, least), takeB = _mm_cmpeq_epi16(pb, least);
    const __m128i bOrC = _mm_or_si128(_mm_and_si128(takeB, b), _mm_andnot_si128(takeB, c));
    return _mm_or_si128(_mm_and_si128(takeA, a), _mm_andnot_si128(takeA, bOrC));
}

// B bytes a pixel in (3 or 4; at least one readable byte past an RGB row), 4 out; above is null
// for the first row.
template <std::size_t B, int Filter>
void unfilterInto(const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out, std::size_t width) {
    std::size_t x = 0;
    if constexpr (B == 4 && (Filter == 0 || Filter == 2)) {  // no pixel to the left: 16 bytes at a time
        for (; x + 4 <= width; x += 4) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x * 4));
            if (Filter == 2 && above)
                v = _mm_add_epi8(v, _mm_loadu_si128(reinterpret_cast<const __m128i*>(above + x * 4)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * 4), v);
        }
    }
    const __m128i bytes = _mm_set1_epi16(0xff);
    const __m128i colour = _mm_set_epi16(0, 0, 0, 0, 0, -1, -1, -1), alpha = _mm_set_epi16(0, 0, 0, 0, 0xff, 0, 0, 0);
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();  // left and upper-left: none yet
    if (x > 0) a = loadPixel(out + (x - 1) * 4), c = above ? loadPixel(above + (x - 1) * 4) : c;
    for (; x < width; ++x) {
        const __m128i b = above ? loadPixel(above + x * 4) : _mm_setzero_si128();
        __m128i pred = _mm_setzero_si128();
        if constexpr (Filter == 1) pred = a;
        if constexpr (Filter == 2) pred = b;
        if constexpr (Filter == 3) pred = _mm_srli_epi16(_mm_add_epi16(a, b), 1);
        if constexpr (Filter == 4) pred = paeth(a, b, c);
        a = _mm_and_si128(_mm_add_epi16(loadPixel(in + x * B), pred), bytes);
        if constexpr (B == 3) a = _mm_or_si128(_mm_and_si128(a, colour), alpha);
        const std::int32_t packed = _mm_cvtsi128_si32(_mm_packus_epi16(a, a));
        std::memcpy(out + x * 4, &packed, 4);
        c = b;
    }
}

template <std::size_t B>
bool unfilterInto(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out,
                  std::size_t width) {
    switch (filter) {
        case 0: unfilterInto<B, 0>(in, above, out, width); return true;
        case 1: unfilterInto<B, 1>(in, above, out, width); return true;
        case 2: unfilterInto<B, 2>(in, above, out, width); return true;
        case 3: unfilterInto<B, 3>(in, above, out, width); return true;
        case 4: unfilterInto<B, 4>(in, above, out, width); return true;
        default: return false;
    }
}
#endif

// Palette, grey and grey-with-alpha pictures: the rows are unfiltered as bytes (a filter's unit is
// one byte below 8 bits a pixel), then each pixel is looked up in a table of RGBA colours. An index
// past the palette's end is left to the general decoder.
std::optional<Image> DecodeIndexed(std::span<const std::uint8_t>, const std::vector<std::uint8_t>& idat,
                                   std::uint32_t w, std::uint32_t h, int depth, int colour,
                                   const std::uint32_t (&palette)[256], std::uint32_t paletteSize) {
    const std::size_t pixelBytes = colour == 4 ? 2 : 1;
    const std::size_t stride =
        colour == 4 ? static_cast<std::size_t>(w) * 2 : (static_cast<std::size_t>(w) * depth + 7) / 8;
    const std::size_t expected = (stride + 1) * h;
    std::unique_ptr<std::uint8_t[]> raw(new (std::nothrow) std::uint8_t[expected]);
    if (!raw) return std::nullopt;
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> d(libdeflate_alloc_decompressor(),
                                                                                   libdeflate_free_decompressor);
    std::size_t got = 0;
    if (!d ||
        libdeflate_zlib_decompress(d.get(), idat.data(), idat.size(), raw.get(), expected, &got) !=
            LIBDEFLATE_SUCCESS ||
        got != expected)
        return std::nullopt;

    std::uint32_t table[256];
    bool valid[256] = {};
    if (colour == 3) {
        for (std::uint32_t i = 0; i < 256; ++i) {
            table[i] = palette[i];
            valid[i] = i < paletteSize;
        }
    } else {
        const std::uint32_t levels = (1u << depth) - 1;
        for (std::uint32_t i = 0; i < 256; ++i) {
            const std::uint32_t g = i <= levels ? i * 255 / levels : 0;
            table[i] = g | g << 8 | g << 16 | 0xff000000u;
            valid[i] = true;
        }
    }
    Image image;
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    const std::vector<std::uint8_t> zeros(stride, 0);
    const std::uint8_t* prev = zeros.data();
    const int perByte = 8 / depth;
    const unsigned mask = (1u << depth) - 1;
    bool bad = false;
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* row = raw.get() + y * (stride + 1);
        const bool ok = pixelBytes == 2 ? unfilterRow<2>(row[0], row + 1, prev, stride)
                                        : unfilterRow<1>(row[0], row + 1, prev, stride);
        if (!ok) return std::nullopt;
        const std::uint8_t* in = row + 1;
        std::uint8_t* out = image.rgba.data() + y * static_cast<std::size_t>(w) * 4;
        if (colour == 4) {
            for (std::size_t x = 0; x < w; ++x) {
                out[x * 4] = out[x * 4 + 1] = out[x * 4 + 2] = in[x * 2];
                out[x * 4 + 3] = in[x * 2 + 1];
            }
        } else if (depth == 8) {
            for (std::size_t x = 0; x < w; ++x) {
                bad |= !valid[in[x]];
                std::memcpy(out + x * 4, &table[in[x]], 4);
            }
        } else {
            for (std::size_t x = 0; x < w; ++x) {
                const int shift = 8 - depth * (1 + static_cast<int>(x % perByte));
                const unsigned idx = (in[x / perByte] >> shift) & mask;
                bad |= !valid[idx];
                std::memcpy(out + x * 4, &table[idx], 4);
            }
        }
        prev = in;
    }
    if (bad) return std::nullopt;
    return image;
}

}  // namespace

std::optional<Image> DecodePngFast(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 + 25 || std::memcmp(bytes.data(), kSignature, 8) != 0) return std::nullopt;

    std::uint32_t w = 0, h = 0;
    std::size_t bpp = 0;
    int depth = 0, colour = 0;
    std::uint32_t palette[256] = {};
    std::uint32_t paletteSize = 0;
    std::vector<std::uint8_t> idat;
    bool header = false, ended = false;
    std::size_t pos = 8;
    while (!ended) {
        if (bytes.size() - pos < 12) return std::nullopt;
        const std::uint8_t* c = bytes.data() + pos;
        const std::uint32_t len = be32(c);
        if (len > bytes.size() - pos - 12) return std::nullopt;
        const std::uint8_t* data = c + 8;
        if (libdeflate_crc32(0, c + 4, len + 4) != be32(data + len)) return std::nullopt;
        const bool critical = !(c[4] & 0x20);
        if (std::memcmp(c + 4, "IHDR", 4) == 0) {
            if (header || len != 13) return std::nullopt;
            w = be32(data);
            h = be32(data + 4);
            // 8-bit RGB (2) or RGBA (6); a palette (3) or grey (0) of 1, 2, 4 or 8 bits; 8-bit grey
            // with alpha (4). Deflate, the one filter method, not interlaced.
            depth = data[8];
            colour = data[9];
            const bool lowDepth = depth == 1 || depth == 2 || depth == 4;
            const bool known = ((colour == 2 || colour == 6 || colour == 4) && depth == 8) ||
                               ((colour == 0 || colour == 3) && (depth == 8 || lowDepth));
            if (!known || data[10] || data[11] || data[12]) return std::nullopt;
            bpp = colour == 6 ? 4 : colour == 2 ? 3 : colour == 4 ? 2 : 1;
            if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(limits.maxWidth) ||
                h > static_cast<std::uint32_t>(limits.maxHeight) || static_cast<std::size_t>(w) * h > limits.maxPixels)
                return std::nullopt;
            header = true;
        } else if (!header) {
            return std::nullopt;
        } else if (std::memcmp(c + 4, "IDAT", 4) == 0) {
            idat.insert(idat.end(), data, data + len);
        } else if (std::memcmp(c + 4, "IEND", 4) == 0) {
            ended = true;
        } else if (std::memcmp(c + 4, "PLTE", 4) == 0) {
            if (colour != 3 || paletteSize || len == 0 || len % 3 || len / 3 > (1u << depth) || !idat.empty())
                return std::nullopt;
            paletteSize = len / 3;
            for (std::uint32_t i = 0; i < paletteSize; ++i)
                palette[i] = std::uint32_t(data[i * 3]) | std::uint32_t(data[i * 3 + 1]) << 8 |
                             std::uint32_t(data[i * 3 + 2]) << 16 | 0xff000000u;
        } else if (std::memcmp(c + 4, "tRNS", 4) == 0 && colour == 3 && paletteSize && len <= paletteSize &&
                   idat.empty()) {
            for (std::uint32_t i = 0; i < len; ++i)
                palette[i] = (palette[i] & 0x00ffffffu) | std::uint32_t(data[i]) << 24;
        } else if (critical || std::memcmp(c + 4, "tRNS", 4) == 0) {
            return std::nullopt;  // a transparent grey or colour, or something unknown
        }
        pos += 12 + len;
    }

    if (colour == 3 && !paletteSize) return std::nullopt;
    if (colour == 0 || colour == 3 || colour == 4)
        return DecodeIndexed(bytes, idat, w, h, depth, colour, palette, paletteSize);
    const std::size_t stride = static_cast<std::size_t>(w) * bpp;
    const std::size_t expected = (stride + 1) * h;
    // One byte more, so that every pixel can be read as four bytes. An RGBA picture is unfiltered
    // in this very buffer, each row moved down over the filter bytes of the rows above, so a
    // decode holds one picture's bytes, not the inflated ones and the picture beside them.
    std::vector<std::uint8_t> raw;
    try {
        raw.resize(expected + 1);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> d(libdeflate_alloc_decompressor(),
                                                                                   libdeflate_free_decompressor);
    std::size_t got = 0;
    if (!d ||
        libdeflate_zlib_decompress(d.get(), idat.data(), idat.size(), raw.data(), expected, &got) !=
            LIBDEFLATE_SUCCESS ||
        got != expected)
        return std::nullopt;
    std::vector<std::uint8_t>().swap(idat);

    Image image;
    image.width = static_cast<int>(w);
    image.height = static_cast<int>(h);
    image.opaque = bpp == 3;  // no alpha channel
    const std::size_t outStride = static_cast<std::size_t>(w) * 4;
    const bool inPlace = bpp == 4;
    if (!inPlace) image.rgba.resize(outStride * h);
    std::uint8_t* pixels = inPlace ? raw.data() : image.rgba.data();
#if defined(__SSE2__)
    // In place, a row's pixels land y + 1 bytes before its inflated bytes: each pixel (or run of
    // four) is read before anything is written over it.
    const std::uint8_t* above = nullptr;
    for (std::size_t y = 0; y < h; ++y) {
        const std::uint8_t* row = raw.data() + y * (stride + 1);
        std::uint8_t* out = pixels + y * outStride;
        const bool ok = bpp == 4 ? unfilterInto<4>(row[0], row + 1, above, out, w)
                                 : unfilterInto<3>(row[0], row + 1, above, out, w);
        if (!ok) return std::nullopt;
        above = out;
    }
#else
    const std::vector<std::uint8_t> zeros(stride, 0);
    const std::uint8_t* prev = zeros.data();
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* row = raw.data() + y * (stride + 1);
        const bool ok =
            bpp == 4 ? unfilterRow<4>(row[0], row + 1, prev, stride) : unfilterRow<3>(row[0], row + 1, prev, stride);
        if (!ok) return std::nullopt;
        std::uint8_t* out = pixels + y * outStride;
        if (bpp == 4) {
            std::memmove(out, row + 1, stride);
        } else {
            for (std::size_t x = 0; x < w; ++x) {
                out[x * 4] = row[1 + x * 3];
                out[x * 4 + 1] = row[2 + x * 3];
                out[x * 4 + 2] = row[3 + x * 3];
                out[x * 4 + 3] = 255;
            }
        }
        prev = bpp == 4 ? out : row + 1;  // the row above as the filters saw it
    }
#endif
    if (inPlace) {
        raw.resize(outStride * h);  // the filter bytes' room stays with the block, a byte a row
        image.rgba = std::move(raw);
    }
    return image;
}

}  // namespace platform
