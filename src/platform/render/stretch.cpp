#include "platform/render/stretch.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// SDL's linear stretch works in 16.16 fixed point with 7-bit weights. Its vector versions (SSE2,
// NEON) keep the vertical blend unrounded into the horizontal one; its plain C version rounds
// between the two. Which one this SDL runs is found out by asking it (MatchesSdl).
enum class Rounding { Unknown, Once, Twice, Neither };
Rounding g_rounding = Rounding::Unknown;

// out[i] = a[i] * (128 - f) + b[i] * f, in blocks of a fixed length that the compiler turns into
// vector code at -O2 as well.
void blendRows(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, std::uint16_t* __restrict out,
               std::size_t n, int f) {
    const std::uint16_t fb = static_cast<std::uint16_t>(f), fa = static_cast<std::uint16_t>(128 - f);
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16)
        for (std::size_t k = i; k < i + 16; ++k) out[k] = static_cast<std::uint16_t>(a[k] * fa + b[k] * fb);
    for (; i < n; ++i) out[i] = static_cast<std::uint16_t>(a[i] * fa + b[i] * fb);
}

// Each pixel of a row from its two blended source columns, rounded once (the vector versions of
// SDL's stretch) or after each blend (its plain C version).
template <bool kTwice, typename Taps>
void blendColumns(const std::uint16_t* __restrict v, int first, const Taps& taps, std::uint8_t* __restrict o) {
    for (const auto& c : taps) {
        const std::uint16_t* a = v + static_cast<std::ptrdiff_t>(c.index - first) * 4;
        const std::uint32_t fw = static_cast<std::uint32_t>(c.frac), gw = 128 - fw;
        for (int ch = 0; ch < 4; ++ch) {
            const std::uint32_t l = a[ch], r = a[ch + 4];
            o[ch] = static_cast<std::uint8_t>(kTwice ? ((l >> 7) * gw + (r >> 7) * fw) >> 7 : (l * gw + r * fw) >> 14);
        }
        o += 4;
    }
}

#if defined(__SSE2__)
// The same as blendColumns<false>, two pixels at a time: each pixel's two blended source pixels
// interleaved channel by channel, so one multiply-add of 16-bit pairs (a blended channel fits 15
// bits, a weight 8) gives its four 32-bit sums.
template <typename Taps>
void blendColumnsOnceSse2(const std::uint16_t* __restrict v, int first, const Taps& taps, std::uint8_t* __restrict o) {
    auto pixel = [&](const auto& c) {
        const __m128i lr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(v + (c.index - first) * 4));
        const __m128i pairs = _mm_unpacklo_epi16(lr, _mm_srli_si128(lr, 8));
        const __m128i weights = _mm_set1_epi32((128 - c.frac) | (c.frac << 16));
        return _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 14);
    };
    std::size_t i = 0;
    const std::size_t n = taps.size();
    for (; i + 2 <= n; i += 2, o += 8) {
        const __m128i words = _mm_packs_epi32(pixel(taps[i]), pixel(taps[i + 1]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(words, words));
    }
    if (i < n) {
        const __m128i words = _mm_packs_epi32(pixel(taps[i]), pixel(taps[i]));
        const int four = _mm_cvtsi128_si32(_mm_packus_epi16(words, words));
        std::memcpy(o, &four, 4);
    }
}
#endif

}  // namespace

LinearStretch::Tap LinearStretch::TapAt(int srcN, int dstN, int i) {
    const std::int64_t step = static_cast<std::int64_t>(static_cast<std::uint32_t>(srcN) << 16) / dstN;
    // The first destination pixel's centre in source pixels, rounded as SDL rounds it, minus half.
    const std::int64_t start = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    const std::int64_t fp = start + step * i;
    if (fp < 0) return {0, 0, true};
    const int index = static_cast<int>(fp >> 16);
    if (index > srcN - 2) return {srcN - 1, 0, true};
    return {index, static_cast<int>((fp >> 9) & 127), false};
}

void LinearStretch::Window(const std::uint8_t* src, int srcPitch, int srcW, int srcH, int dstW, int dstH,
                           StretchWindow win, std::uint8_t* out, int outPitch) {
    if (win.w <= 0 || win.h <= 0) return;
    columns_.resize(static_cast<std::size_t>(win.w));
    for (int x = 0; x < win.w; ++x) {
        Tap t = TapAt(srcW, dstW, win.x + x);
        // Past the right edge SDL blends the last two pixels wholly towards the last one.
        if (t.twin && t.index > 0) t = {srcW - 2, 128, false};
        columns_[static_cast<std::size_t>(x)] = t;
    }
    // The source columns the window reads: each tap takes its pixel and the next.
    const int first = columns_.front().index;
    const int last = std::min(columns_.back().index + 1, srcW - 1);
    const std::size_t span = static_cast<std::size_t>(last - first + 2) * 4;
    blended_.resize(span);
    const bool once = g_rounding != Rounding::Twice;
    for (int y = 0; y < win.h; ++y) {
        // Each row blends its two source rows first, once per source column (weights of 128,
        // so a blended channel fits 15 bits), then each pixel its two blended columns.
        const Tap row = TapAt(srcH, dstH, win.y + y);
        const std::uint8_t* r0 = src + static_cast<std::ptrdiff_t>(row.index) * srcPitch + first * 4;
        const std::size_t n = static_cast<std::size_t>(last - first + 1) * 4;
        std::uint16_t* v = blended_.data();
        blendRows(r0, row.twin ? r0 : r0 + srcPitch, v, n, row.frac);
        for (std::size_t i = n; i < span; ++i) v[i] = v[i - 4];  // a tap at the last column reads past it
        std::uint8_t* o = out + static_cast<std::ptrdiff_t>(y) * outPitch;
        if (once)
#if defined(__SSE2__)
            blendColumnsOnceSse2(v, first, columns_, o);
#else
            blendColumns<false>(v, first, columns_, o);
#endif
        else
            blendColumns<true>(v, first, columns_, o);
    }
}

bool LinearStretch::MatchesSdl() {
    if (g_rounding != Rounding::Unknown) return g_rounding != Rounding::Neither;
    constexpr int kW = 11, kH = 9;
    std::uint8_t pixels[kW * kH * 4];
    std::uint32_t seed = 12345;
    for (auto& p : pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = static_cast<std::uint8_t>(seed >> 24);
    }
    struct Case {
        SDL_Rect from;
        int w, h;
    };
    // Up and down, whole and part of the source, wide and tall.
    const Case cases[] = {{{0, 0, kW, kH}, 53, 37},
                          {{2, 1, 7, 6}, 29, 61},
                          {{0, 0, kW, kH}, 5, 4},
                          {{1, 0, 9, 9}, 9, 40},
                          {{0, 2, 4, 3}, 300, 7}};
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(pixels, kW, kH, 32, kW * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok[2] = {src != nullptr, src != nullptr};
    for (const Case& c : cases) {
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!dst || !src || SDL_SoftStretchLinear(src, &c.from, dst, nullptr) != 0) {
            ok[0] = ok[1] = false;
        } else {
            std::vector<std::uint8_t> mine(static_cast<std::size_t>(c.w) * c.h * 4);
            for (int variant = 0; variant < 2; ++variant) {
                g_rounding = variant == 0 ? Rounding::Once : Rounding::Twice;
                LinearStretch s;
                s.Window(pixels + (c.from.y * kW + c.from.x) * 4, kW * 4, c.from.w, c.from.h, c.w, c.h,
                         {0, 0, c.w, c.h}, mine.data(), c.w * 4);
                for (int y = 0; y < c.h && ok[variant]; ++y)
                    ok[variant] = std::memcmp(mine.data() + y * c.w * 4,
                                              static_cast<const std::uint8_t*>(dst->pixels) + y * dst->pitch,
                                              static_cast<std::size_t>(c.w) * 4) == 0;
            }
        }
        if (dst) SDL_FreeSurface(dst);
    }
    if (src) SDL_FreeSurface(src);
    g_rounding = ok[0] ? Rounding::Once : ok[1] ? Rounding::Twice : Rounding::Neither;
    return g_rounding != Rounding::Neither;
}

}  // namespace platform
