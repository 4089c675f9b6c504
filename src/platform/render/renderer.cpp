#include "platform/render/renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/stretch.hpp"

namespace platform {

namespace {
// A scaled copy is kept once drawn at one size on consecutive passes this close in game time.
constexpr double kKeepWithinSeconds = 0.25;
// A picture file not drawn for this long (game time, and two passes) gives up its copy here.
constexpr double kIdleSeconds = 5.0;

Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A scaled copy that stays on the target but crosses the clip rectangle is scaled by SDL only
// in its part inside the clip: the source rectangle shrinks in proportion, then both are rounded
// to whole pixels and clipped again. Worked out here the same way (in doubles, rounded half away
// from zero), so a kept copy of that part draws SDL's very pixels. False when nothing shows.
bool ClipScaled(SDL_Rect& from, SDL_Rect& to, const SDL_Rect& clip, int texW, int texH) {
    const double kx = static_cast<double>(to.w) / from.w, ky = static_cast<double>(to.h) / from.h;
    double sx0 = from.x, sy0 = from.y, sx1 = sx0 + from.w, sy1 = sy0 + from.h;
    double dx0 = to.x, dy0 = to.y, dx1 = dx0 + to.w, dy1 = dy0 + to.h;
    // Within the source picture first, then within the clip.
    if (sx0 < 0) dx0 -= sx0 * kx, sx0 = 0;
    if (sx1 > texW) dx1 -= (sx1 - texW) * kx, sx1 = texW;
    if (sy0 < 0) dy0 -= sy0 * ky, sy0 = 0;
    if (sy1 > texH) dy1 -= (sy1 - texH) * ky, sy1 = texH;
    if (dx0 < clip.x) sx0 += (clip.x - dx0) / kx, dx0 = clip.x;
    if (dx1 > clip.x + clip.w) sx1 -= (dx1 - clip.x - clip.w) / kx, dx1 = clip.x + clip.w;
    if (dy0 < clip.y) sy0 += (clip.y - dy0) / ky, dy0 = clip.y;
    if (dy1 > clip.y + clip.h) sy1 -= (dy1 - clip.y - clip.h) / ky, dy1 = clip.y + clip.h;
    auto round = [](double v) { return static_cast<int>(std::round(v)); };
    SDL_Rect s{round(sx0), round(sy0), round(sx1 - sx0), round(sy1 - sy0)};
    SDL_Rect d{round(dx0), round(dy0), round(dx1 - dx0), round(dy1 - dy0)};
    const SDL_Rect picture{0, 0, texW, texH};
    if (!SDL_IntersectRect(&picture, &s, &from) || !SDL_IntersectRect(&clip, &d, &to)) return false;
    return from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0;
}

// A w x h part of a picture turned upright into out: across, out's columns are the source's rows
// (out is h x w); revCol / revRow run the source's columns / rows backwards. In tiles, so both
// sides of a quarter turn are read and written a cache line at a time.
void TurnInto(const std::uint8_t* src, int pitch, int w, int h, bool across, bool revCol, bool revRow,
              std::uint8_t* out, int outPitch) {
    auto texel = [&](int row, int column) {
        std::uint32_t v;
        std::memcpy(&v, src + static_cast<std::ptrdiff_t>(row) * pitch + static_cast<std::ptrdiff_t>(column) * 4, 4);
        return v;
    };
    if (!across) {
        for (int y = 0; y < h; ++y) {
            const int row = revRow ? h - 1 - y : y;
            std::uint8_t* d = out + static_cast<std::ptrdiff_t>(y) * outPitch;
            if (!revCol) {
                std::memcpy(d, src + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(w) * 4);
                continue;
            }
            for (int x = 0; x < w; ++x) {
                const std::uint32_t v = texel(row, w - 1 - x);
                std::memcpy(d + x * 4, &v, 4);
            }
        }
        return;
    }
    constexpr int kTile = 16;
    for (int y0 = 0; y0 < w; y0 += kTile)
        for (int x0 = 0; x0 < h; x0 += kTile)
            for (int y = y0; y < std::min(y0 + kTile, w); ++y) {
                const int column = revCol ? w - 1 - y : y;
                std::uint8_t* d = out + static_cast<std::ptrdiff_t>(y) * outPitch;
                for (int x = x0; x < std::min(x0 + kTile, h); ++x) {
                    const std::uint32_t v = texel(revRow ? h - 1 - x : x, column);
                    std::memcpy(d + x * 4, &v, 4);
                }
            }
}

// n pixels of a row blended with one colour (its four bytes in memory order, alpha a): every byte
// becomes (colour * a + byte * (255 - a)) / 255, truncated.
void BlendRow(std::uint8_t* row, int n, const std::uint8_t colour[4], int a) {
    const int keep = 255 - a;
    int x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), k = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i add = _mm_setr_epi16(static_cast<short>(colour[0] * a), static_cast<short>(colour[1] * a),
                                       static_cast<short>(colour[2] * a), static_cast<short>(colour[3] * a),
                                       static_cast<short>(colour[0] * a), static_cast<short>(colour[1] * a),
                                       static_cast<short>(colour[2] * a), static_cast<short>(colour[3] * a));
    auto half = [&](__m128i d) {  // floor(x / 255) as (t + (t >> 8)) >> 8 with t = x + 1, exact to 65025
        const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d, k), add), one);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; x + 4 <= n; x += 4) {
        const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 4));
        const __m128i lo = half(_mm_unpacklo_epi8(px, zero)), hi = half(_mm_unpackhi_epi8(px, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < n; ++x)
        for (int b = 0; b < 4; ++b) {
            std::uint8_t& v = row[x * 4 + b];
            v = static_cast<std::uint8_t>((colour[b] * a + v * keep) / 255);
        }
}

// Where a projected quad lands (SDL's y axis points down): worked out once, for drawing it and for
// telling whether a frame changes what shows.
struct Placement {
    float x0, y0, ex, ey, fx, fy, w, hh, cx, cy;
    bool empty = false;        // under a pixel: nothing to see
    bool rectangle = false;    // a rectangle on screen (any turn, any mirroring)
    bool across = false;       // turned a quarter: its u runs up or down the screen
    bool alongAxes = false;    // a rectangle along the screen's axes
    SDL_Rect box{0, 0, 0, 0};  // then its whole pixels, as SDL takes a float rectangle (truncated)
};

Placement PlacementOf(const DrawQuad& q, float h) {
    Placement p;
    p.x0 = q.corners[0].x, p.y0 = h - q.corners[0].y;
    p.ex = q.corners[1].x - p.x0, p.ey = (h - q.corners[1].y) - p.y0;  // along u
    p.fx = q.corners[3].x - p.x0, p.fy = (h - q.corners[3].y) - p.y0;  // along -v (up)
    p.w = std::sqrt(p.ex * p.ex + p.ey * p.ey), p.hh = std::sqrt(p.fx * p.fx + p.fy * p.fy);
    p.cx = p.x0 + (p.ex + p.fx) * 0.5f, p.cy = p.y0 + (p.ey + p.fy) * 0.5f;
    if (p.w < 1e-3f || p.hh < 1e-3f) {
        p.empty = true;
        return p;
    }
    // Corner 2 must close the parallelogram and the sides must be perpendicular.
    const float cx2 = p.x0 + p.ex + p.fx, cy2 = p.y0 + p.ey + p.fy;
    const float slack = 0.01f * (p.w + p.hh);
    if (std::fabs(cx2 - q.corners[2].x) > slack || std::fabs(cy2 - (h - q.corners[2].y)) > slack) return p;
    if (std::fabs(p.ex * p.fx + p.ey * p.fy) > 1e-3f * p.w * p.hh) return p;
    p.rectangle = true;
    p.across = std::fabs(p.ex) <= 1e-3f * p.w && std::fabs(p.fy) <= 1e-3f * p.hh;
    p.alongAxes = p.across || (std::fabs(p.ey) <= 1e-3f * p.w && std::fabs(p.fx) <= 1e-3f * p.hh);
    const float bw = p.across ? p.hh : p.w, bh = p.across ? p.w : p.hh;
    p.box = {static_cast<int>(p.cx - bw * 0.5f), static_cast<int>(p.cy - bh * 0.5f), static_cast<int>(bw),
             static_cast<int>(bh)};
    return p;
}

bool sameClip(const DrawQuad& a, const DrawQuad& b) {
    if (a.hasClip != b.hasClip) return false;
    if (!a.hasClip) return true;
    return a.clip.x0 == b.clip.x0 && a.clip.y0 == b.clip.y0 && a.clip.x1 == b.clip.x1 && a.clip.y1 == b.clip.y1;
}

void collectFrom(GameObject& o, DrawList& list) {
    if (!o.activeSelf() || o.destroyed()) return;
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        if (auto* d = dynamic_cast<Drawable*>(c.get()))
            if (d->enabled()) World::Guard(d, "CollectDraw", [&] { d->CollectDraw(list); });
    }
    for (const auto& ch : o.children()) collectFrom(*ch, list);
}
}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, SDL_Surface* surface) : sdl_(sdl), surface_(surface) {
    list_.quads().reserve(256);
    keys_.reserve(256);
    vertices_.reserve(1024);
    indices_.reserve(1536);
    pending_.reserve(64);
    DrawLayers::EnsureLoaded();
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
#ifdef __EMSCRIPTEN__
    if (software_) SetScaledCache(true);  // the page's WebGL scales: a copy scaled in WebAssembly costs more
#else
    // OpenGL spends a third more of the CPU on a frame of full-size pictures than on the same
    // frame of kept copies when the CPU draws it (bench/); a GPU draws a kept copy no slower.
    SetScaledCache(true);
#endif
}

Renderer::~Renderer() {
    if (scratch_) SDL_DestroyTexture(scratch_);
    for (auto& [key, p] : pictures_) Forget(p), DropTurned(p);
    for (auto& w : uploaded_) {
        auto t = w.lock();
        if (!t) continue;
        auto& g = t->gpu();
        if (g.owner != this) continue;
        t->TakeBackPixels();  // a picture made in code outlives its only copy
        if (g.handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(g.handle));
        g = Texture::GpuCopy{};
    }
}

SDL_Texture* Renderer::GpuTexture(const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    auto& g = texture->gpu();
    if (g.handle && g.owner != this) {  // made by an earlier renderer
        texture->TakeBackPixels();
        if (g.release) g.release(g.handle);
        g = Texture::GpuCopy{};
    }
    auto* tex = static_cast<SDL_Texture*>(g.handle);
    if (tex && g.version == texture->version()) return tex;
    const Image& img = texture->image();
    if (img.empty() || img.rgba.size() < static_cast<std::size_t>(img.width) * img.height * 4) return nullptr;
    if (tex) {
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        if (w != img.width || h != img.height) {
            SDL_DestroyTexture(tex);
            tex = nullptr;
            g.handle = nullptr;
        }
    }
    const bool first = !tex && g.version == 0;  // never uploaded before (changed pictures keep their pixels)
    if (!tex) {
        // The software renderer's copy is a surface in memory: made streaming, it can be read back
        // (for the kept copies and oversized draws), so the decoded pixels need not stay.
        tex = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32,
                                software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, img.width,
                                img.height);
        if (!tex) {
            if (!loggedUploadFailure_)
                Debug::LogError("Texture " + texture->name + " (" + std::to_string(img.width) + "x" +
                                std::to_string(img.height) + ") not uploaded: " + SDL_GetError());
            loggedUploadFailure_ = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
        g.handle = tex;
        if (g.owner != this) {
            g.owner = this;
            // The texture going takes this renderer's copies of it along, kept sizes included.
            g.release = [this, key = texture.get()](void* handle) {
                if (handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
                if (sweeping_) return;  // the sweep erases pictures whose texture is gone
                if (auto it = pictures_.find(key); it != pictures_.end() && it->second.texture.expired()) {
                    Forget(it->second);
                    DropTurned(it->second);
                    pictures_.erase(it);
                }
            };
            uploaded_.push_back(texture);
        }
        if (uploaded_.size() > prunedAt_) {
            std::erase_if(uploaded_, [](const std::weak_ptr<Texture>& w) { return w.expired(); });
            prunedAt_ = std::max<std::size_t>(64, uploaded_.size() * 2);
        }
    }
    SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
    g.version = texture->version();
    texture->opaque();      // worked out while the pixels are here
    texture->DropPixels();  // a picture file's pixels: the copy just made is the one kept
    // A picture made in code and not written since it was made (a label, a banner, a drawn
    // frame) is held by this copy alone; one written again and again (a camera's) keeps its own.
    if (software_ && first && !texture->fromFile()) {
        g.readBack = [](void* handle, Image& into) {
            auto* t = static_cast<SDL_Texture*>(handle);
            int w = 0, h = 0, pitch = 0;
            void* data = nullptr;
            if (SDL_QueryTexture(t, nullptr, nullptr, &w, &h) != 0 || SDL_LockTexture(t, nullptr, &data, &pitch) != 0)
                return false;
            into.width = w;
            into.height = h;
            into.rgba.resize(static_cast<std::size_t>(w) * h * 4);
            for (int y = 0; y < h; ++y)
                std::memcpy(into.rgba.data() + static_cast<std::size_t>(y) * w * 4,
                            static_cast<const std::uint8_t*>(data) + static_cast<std::ptrdiff_t>(y) * pitch,
                            static_cast<std::size_t>(w) * 4);
            SDL_UnlockTexture(t);
            return true;
        };
        texture->LendPixels();
    }
    return tex;
}

void Renderer::SetScaledCache(bool on, std::size_t budgetBytes) {
    keepScaled_ = on;
    keptBudget_ = budgetBytes;
    if (!on)
        for (auto& [key, p] : pictures_) Forget(p), DropTurned(p);
}

Renderer::Picture& Renderer::PictureOf(const std::shared_ptr<Texture>& texture) {
    Picture& p = pictures_[texture.get()];
    p.drawnPass = pass_;
    p.drawnTime = clock_;
    if (p.texture.lock() != texture) {  // new, or a dead picture's address taken by another
        Forget(p);
        DropTurned(p);
        p.texture = texture;
        p.version = 0;
        p.unscaledUsed = -1;
        p.kept.reserve(4);
    }
    if (p.version != texture->version()) {
        Forget(p);
        p.version = texture->version();
        p.opaque = texture->opaque();
        p.uniform = texture->uniformColour();
    }
    return p;
}

// Over the whole target, untinted and unclipped: opaque there when its picture is (or it has none).
bool Renderer::CoversAll(const DrawQuad& q, int width, int height) const {
    if (q.color.a < 1.0f) return false;
    if (q.hasClip && (q.clip.x0 > 0 || q.clip.y0 > 0 || q.clip.x1 < width || q.clip.y1 < height)) return false;
    if (q.texture && !q.texture->drawable()) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, area = 0;
    for (int c = 0; c < 4; ++c) {
        const Vector3& a = q.corners[c];
        const Vector3& b = q.corners[(c + 1) % 4];
        x0 = std::min(x0, a.x), x1 = std::max(x1, a.x), y0 = std::min(y0, a.y), y1 = std::max(y1, a.y);
        area += a.x * b.y - b.x * a.y;
    }
    if (x0 > 0 || y0 > 0 || x1 < static_cast<float>(width) || y1 < static_cast<float>(height)) return false;
    // Upright: a turned or sheared quad covers less than its bounds.
    return std::abs(area) * 0.5f >= (x1 - x0) * (y1 - y0) * 0.9999f;
}

// Adds to pending_ the pictures of keys_[from..] that this pass must decode, and decodes them
// together when there are several (one alone decodes where it is first read).
void Renderer::DecodeFrom(std::size_t from, DrawList& list) {
    const std::size_t before = pending_.size();
    for (std::size_t i = from; i < keys_.size(); ++i)
        if (const auto& t = list.quads()[keys_[i].index].texture; t && NeedsPixels(*t)) pending_.push_back(t.get());
    if (pending_.size() - before > 1) Texture::DecodeAll(std::span<Texture* const>(pending_).subspan(before));
}

// A few of the pictures under the cover (keys_[0..hiddenEnd)) that were never drawn and would
// need decoding once uncovered, decoded together: one batch a pass, so a frame under a closed
// curtain stays light. Each is decoded ahead once: a picture drawn before (the screen under a
// panel) or let go after a while hidden waits until it shows again.
void Renderer::DecodeAhead(DrawList& list, std::size_t hiddenEnd) {
    constexpr std::size_t kPerPass = 4;
    auto known = [&](const std::shared_ptr<Texture>& t) {
        return HasDrawn(t) ||
               std::any_of(ahead_.begin(), ahead_.end(), [&](const Ahead& a) { return a.texture.lock() == t; });
    };
    aheadBatch_.clear();
    for (std::size_t i = hiddenEnd; i-- > 0 && aheadBatch_.size() < kPerPass;) {
        const auto& t = list.quads()[keys_[i].index].texture;
        if (!t || !NeedsPixels(*t) || known(t)) continue;
        aheadBatch_.push_back(t.get());
        ahead_.push_back({t, clock_});
    }
    if (!aheadBatch_.empty()) Texture::DecodeAll(aheadBatch_);
}

bool Renderer::HasDrawn(const std::shared_ptr<Texture>& t) const {
    const auto it = pictures_.find(t.get());
    return it != pictures_.end() && it->second.texture.lock() == t;
}

bool Renderer::NeedsPixels(const Texture& t) const {
    if (!t.fromFile() || !t.drawable() || t.holdsPixels()) return false;
    const auto& g = t.gpu();
    if (g.handle && g.owner == this && g.version == t.version()) return false;
    if (auto it = pictures_.find(&t); it != pictures_.end()) {
        const Picture& p = it->second;
        if (p.uniform && Describes(p, t)) return false;                                            // filled
        if (p.turned.texture && p.turned.version == t.version() && Describes(p, t)) return false;  // turned already
        for (const Kept& k : p.kept)
            if (k.texture) return false;  // drawn from its kept sizes
    }
    return true;
}

void Renderer::DropKept(Kept& k) {
    if (k.texture) {
        SDL_DestroyTexture(k.texture);
        keptBytes_ -= k.bytes();
    }
    k.texture = nullptr;
    k.passes = 0;
}

void Renderer::Forget(Picture& p) {
    for (Kept& k : p.kept) DropKept(k);
    p.kept.clear();
}

// Scaled as the software renderer scales a copy (linear, straight alpha, nothing blended), so
// the kept copy shows what rescaling on every frame showed. The scaled pixels go straight into
// the kept copy, with no scratch picture between.
SDL_Texture* Renderer::Keep(const std::shared_ptr<Texture>& texture, Kept& k) {
    SDL_Texture* tex =
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, k.window.w, k.window.h);
    if (!tex) return nullptr;
    SourcePixels px = PixelsOf(texture);
    void* out = nullptr;
    int pitch = 0;
    bool made = px.data && SDL_LockTexture(tex, nullptr, &out, &pitch) == 0;
    if (made && k.window.w == k.w && k.window.h == k.h) {
        SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(px.data), texture->width(),
                                                              texture->height(), 32, px.pitch, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(out, k.w, k.h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
        const SDL_Rect from{k.sx, k.sy, k.sw, k.sh};
        made = src && dst && SDL_SoftStretchLinear(src, &from, dst, nullptr) == 0;
        if (src) SDL_FreeSurface(src);
        if (dst) SDL_FreeSurface(dst);
    } else if (made) {
        stretch_.Window(px.data + static_cast<std::ptrdiff_t>(k.sy) * px.pitch + k.sx * 4, px.pitch, k.sw, k.sh, k.w,
                        k.h, k.window, static_cast<std::uint8_t*>(out), pitch);
    }
    if (out) SDL_UnlockTexture(tex);
    if (px.data) Release(texture, px);
    if (!made) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    k.texture = tex;
    keptBytes_ += k.bytes();
    return tex;
}

// A texture's pixels for reading: its software copy when that is current (read in place), else
// its own pixels, decoded again if they were dropped.
Renderer::SourcePixels Renderer::PixelsOf(const std::shared_ptr<Texture>& texture) {
    auto& g = texture->gpu();
    if (software_ && g.handle && g.owner == this && g.version == texture->version()) {
        void* data = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(static_cast<SDL_Texture*>(g.handle), nullptr, &data, &pitch) == 0)
            return {static_cast<const std::uint8_t*>(data), pitch, static_cast<SDL_Texture*>(g.handle)};
    }
    const Image& img = texture->image();
    if (img.empty()) return {};
    return {img.rgba.data(), img.width * 4, nullptr};
}

void Renderer::Release(const std::shared_ptr<Texture>& texture, const SourcePixels& px) {
    if (px.locked)
        SDL_UnlockTexture(px.locked);
    else if (std::find(pending_.begin(), pending_.end(), texture.get()) == pending_.end())
        texture->DropPixels();  // decoded for this alone; this pass's decodes go at its end
}

bool Renderer::Within(const SDL_Rect& r) const {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= targetW_ && r.y + r.h <= targetH_;
}

// SDL scales a copy that reaches past the target into a scratch picture of its whole drawn size
// before blitting it. Here only the part that shows is scaled, to the same pixels, and blitted
// as SDL blits the whole. False when SDL must do it (the whole fits, or this SDL scales
// differently).
bool Renderer::StretchVisible(const std::shared_ptr<Texture>& source, const SDL_Rect& from, const SDL_Rect& to,
                              SDL_Color col) {
    // Within the target SDL scales straight into it, clipped: left to SDL.
    if (Within(to) || from.w < 2 || from.h < 2 || !LinearStretch::MatchesSdl()) return false;
    if (to.w > 0xffff || to.h > 0xffff) return true;  // past what SDL scales: it draws nothing either
    SDL_Rect target{0, 0, targetW_, targetH_};
    if (clipped_) {
        const SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
        SDL_IntersectRect(&target, &clip, &target);
    }
    SDL_Rect shown;
    if (!SDL_IntersectRect(&to, &target, &shown)) return true;
    if (scratch_ && (scratchW_ < shown.w || scratchH_ < shown.h)) {
        SDL_DestroyTexture(scratch_);
        scratch_ = nullptr;
    }
    if (!scratch_) {
        scratchW_ = std::max(shown.w, targetW_);
        scratchH_ = std::max(shown.h, targetH_);
        scratch_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, scratchW_, scratchH_);
        if (!scratch_) return false;
    }
    scratchUsed_ = pass_;
    scratchTime_ = clock_;
    SourcePixels px = PixelsOf(source);
    if (!px.data) return true;
    const SDL_Rect area{0, 0, shown.w, shown.h};
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch_, &area, &out, &pitch) != 0) {
        Release(source, px);
        return false;
    }
    stretch_.Window(px.data + static_cast<std::ptrdiff_t>(from.y) * px.pitch + from.x * 4, px.pitch, from.w, from.h,
                    to.w, to.h, {shown.x - to.x, shown.y - to.y, shown.w, shown.h}, static_cast<std::uint8_t*>(out),
                    pitch);
    SDL_UnlockTexture(scratch_);
    Release(source, px);
    SDL_SetTextureColorMod(scratch_, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(scratch_, col.a);
    SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
    SDL_RenderCopy(sdl_, scratch_, &area, &shown);
    return true;
}

SDL_Texture* Renderer::TurnedCopy(const std::shared_ptr<Texture>& source, Picture& pic, const SDL_Rect& src,
                                  const SDL_Rect& box, bool across, bool revCol, bool revRow, SDL_Rect& from,
                                  SDL_Rect& at) {
    from = at = SDL_Rect{0, 0, 0, 0};
    SDL_Rect area{0, 0, targetW_, targetH_}, shown;
    if (clipped_) {
        const SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
        SDL_IntersectRect(&area, &clip, &area);
    }
    if (!SDL_IntersectRect(&box, &area, &shown)) return nullptr;
    const int tw = across ? src.h : src.w, th = across ? src.w : src.h;  // turned upright
    // Scaled here on the software renderer (only the part that shows), else the GPU scales the
    // turned picture as it copies it: a live picture changes too often for a GPU's kept copy.
    const bool scale = software_ && keepScaled_ && (box.w != tw || box.h != th) && tw >= 2 && th >= 2 &&
                       box.w <= 0xffff && box.h <= 0xffff && LinearStretch::MatchesSdl();
    const StretchWindow win =
        scale ? StretchWindow{shown.x - box.x, shown.y - box.y, shown.w, shown.h} : StretchWindow{0, 0, tw, th};
    auto& t = pic.turned;
    const int w = scale ? box.w : tw, h = scale ? box.h : th;
    const bool same = t.texture && t.sx == src.x && t.sy == src.y && t.sw == src.w && t.sh == src.h &&
                      t.across == across && t.revCol == revCol && t.revRow == revRow && t.w == w && t.h == h &&
                      t.window.x == win.x && t.window.y == win.y && t.window.w == win.w && t.window.h == win.h;
    if (!same || t.version != source->version()) {
        if (t.texture && (t.texW != win.w || t.texH != win.h)) DropTurned(pic);
        if (!t.texture) {
            const std::size_t bytes = static_cast<std::size_t>(win.w) * win.h * 4;
            if (keepScaled_ && keptBytes_ + bytes > keptBudget_) return nullptr;
            t.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, win.w, win.h);
            if (!t.texture) return nullptr;
            t.texW = win.w;
            t.texH = win.h;
            keptBytes_ += bytes;
        }
        SourcePixels px = PixelsOf(source);
        void* out = nullptr;
        int pitch = 0;
        if (!px.data || SDL_LockTexture(t.texture, nullptr, &out, &pitch) != 0) {
            if (px.data) Release(source, px);
            DropTurned(pic);
            return nullptr;
        }
        const std::uint8_t* part = px.data + static_cast<std::ptrdiff_t>(src.y) * px.pitch + src.x * 4;
        if (scale) {
            turning_.resize(static_cast<std::size_t>(tw) * th * 4);
            TurnInto(part, px.pitch, src.w, src.h, across, revCol, revRow, turning_.data(), tw * 4);
            stretch_.Window(turning_.data(), tw * 4, tw, th, w, h, win, static_cast<std::uint8_t*>(out), pitch);
        } else {
            TurnInto(part, px.pitch, src.w, src.h, across, revCol, revRow, static_cast<std::uint8_t*>(out), pitch);
        }
        SDL_UnlockTexture(t.texture);
        Release(source, px);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
        t.sx = src.x, t.sy = src.y, t.sw = src.w, t.sh = src.h;
        t.across = across, t.revCol = revCol, t.revRow = revRow;
        t.w = w, t.h = h;
        t.window = win;
        t.version = source->version();
    }
    t.lastPass = pass_;
    t.lastTime = clock_;
    from = {0, 0, win.w, win.h};
    at = scale ? SDL_Rect{box.x + win.x, box.y + win.y, win.w, win.h} : box;
    return t.texture;
}

void Renderer::DropTurned(Picture& p) {
    auto& t = p.turned;
    if (t.texture) {
        SDL_DestroyTexture(t.texture);
        keptBytes_ -= static_cast<std::size_t>(t.texW) * t.texH * 4;
    }
    t = Picture::Turned{};
}

// SDL's software renderer blends a fill pixel by pixel in plain C for the pixel formats it has no
// routine of its own for (ours among them), slower than a copy of a picture as large. On a
// surface of our own the see-through fill is blended here, as SDL blends it (source over,
// truncated), four pixels at a time.
void Renderer::Fill(const SDL_Rect& rect, SDL_Color c) {
    SDL_Rect area{0, 0, targetW_, targetH_}, r;
    if (clipped_) {
        const SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
        SDL_IntersectRect(&area, &clip, &area);
    }
    if (!SDL_IntersectRect(&rect, &area, &r)) return;  // never more than the target it lands on
    if (c.a < 255 && surface_ && !SDL_GetRenderTarget(sdl_) && surface_->format->BytesPerPixel == 4 &&
        r.x + r.w <= surface_->w && r.y + r.h <= surface_->h) {
        SDL_RenderFlush(sdl_);  // what is queued lands first
        const Uint32 mapped = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, 255);
        std::uint8_t colour[4];
        std::memcpy(colour, &mapped, 4);
        for (int y = r.y; y < r.y + r.h; ++y)
            BlendRow(static_cast<std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch +
                         r.x * 4,
                     r.w, colour, c.a);
        return;
    }
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_SetRenderDrawBlendMode(sdl_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRect(sdl_, &r);
}

void Renderer::Sweep() {
    sweeping_ = true;
    sweptAt_ = clock_;
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        Picture& p = it->second;
        auto t = p.texture.lock();
        if (!t) {
            Forget(p);
            DropTurned(p);
            it = pictures_.erase(it);
            continue;
        }
        if (p.turned.texture && (p.turned.lastPass < pass_ - 30 || p.turned.lastTime < clock_ - 1.0)) DropTurned(p);
        bool served = false;
        for (Kept& k : p.kept) {
            // Not drawn at that size for 30 passes (half a second in a window) or a second of game
            // time (headless draws only the frames that are looked at, so passes are rare there).
            if (k.texture && (k.lastPass < pass_ - 30 || k.lastTime < clock_ - 1.0)) DropKept(k);
            served = served || k.texture;
        }
        // Every draw of it lately came from kept copies, or a picture file was not drawn at all
        // for a while (it decodes again when it is): the unscaled copy is not needed.
        auto& g = t->gpu();
        const bool idle = t->fromFile() && p.drawnPass < pass_ - 2 && p.drawnTime < clock_ - kIdleSeconds;
        if (((served && p.unscaledUsed < pass_ - 2) || idle) && g.handle && g.owner == this) {
            t->TakeBackPixels();
            SDL_DestroyTexture(static_cast<SDL_Texture*>(g.handle));
            g.handle = nullptr;
            g.version = 0;
        }
        ++it;
    }
    // Decoded ahead: forgotten once drawn (or gone); still hidden after a while, its pixels go,
    // and it is remembered so that it is not decoded ahead again.
    std::erase_if(ahead_, [&](const Ahead& a) {
        auto t = a.texture.lock();
        if (!t || HasDrawn(t)) return true;
        if (clock_ - a.decodedAt >= kIdleSeconds) t->DropPixels();
        return false;
    });
    sweeping_ = false;
    if (scratch_ && (scratchUsed_ < pass_ - 30 || scratchTime_ < clock_ - 1.0)) {  // as the kept copies
        SDL_DestroyTexture(scratch_);
        scratch_ = nullptr;
    }
}

void Renderer::Collect(DrawList& list) {
    list.Clear();
    // Roots may be added by a drawable's callback only in theory; index so that cannot invalidate.
    const auto& roots = World::Get().roots();
    for (std::size_t i = 0; i < roots.size(); ++i) collectFrom(*roots[i], list);
}

// What of each quad decides the pixels it draws: its picture at its version, where it lands as
// the pass places it (the whole pixels of a rectangle along the axes, else its corners), its
// tint as bytes, its place in the order and its clip in whole pixels. A fairy breathing by a
// fraction of a pixel a frame changes none of it until she moves a whole one.
void Renderer::MarkList(const Camera* cam, int width, int height) {
    marks_.clear();
    marked_ = true;
    if (!cam) return;
    const Matrix4 view = cam->worldToCameraMatrix();
    const float halfH = cam->orthographicSize;
    const float halfW = halfH * static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const float kx = halfW != 0 ? 0.5f * static_cast<float>(width) / halfW : 0;
    const float ky = halfH != 0 ? 0.5f * static_cast<float>(height) / halfH : 0;
    const float h = static_cast<float>(height);
    const float nearPlane = cam->nearClipPlane, farPlane = cam->farClipPlane;
    for (const DrawQuad& q : list_.quads()) {
        Mark& m = marks_.emplace_back();
        DrawQuad p;  // projected as DrawQuads projects it, and culled as it culls
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int c = 0; c < 4; ++c) {
            const Vector3 v = view.MultiplyPoint(q.corners[c]);
            const Vector3 at{v.x * kx + 0.5f * static_cast<float>(width), v.y * ky + 0.5f * h, v.z};
            p.corners[c] = at;
            m.depth += at.z;
            x0 = std::min(x0, at.x), x1 = std::max(x1, at.x), y0 = std::min(y0, at.y), y1 = std::max(y1, at.y);
        }
        m.depth *= 0.25f;
        ClipRect area{0, 0, static_cast<float>(width), h};
        if (q.hasClip) {
            m.clip = {std::clamp(static_cast<int>(std::floor(q.clip.x0)), 0, width),
                      std::clamp(static_cast<int>(std::floor(q.clip.y0)), 0, height),
                      std::clamp(static_cast<int>(std::ceil(q.clip.x1)), 0, width),
                      std::clamp(static_cast<int>(std::ceil(q.clip.y1)), 0, height)};
            area = {static_cast<float>(m.clip[0]), static_cast<float>(m.clip[1]), static_cast<float>(m.clip[2]),
                    static_cast<float>(m.clip[3])};
        }
        const bool shows = m.depth >= nearPlane && m.depth <= farPlane && q.color.a > 0 && area.x1 > area.x0 &&
                           area.y1 > area.y0 &&
                           !(x1 < area.x0 - 1 || x0 > area.x1 + 1 || y1 < area.y0 - 1 || y0 > area.y1 + 1);
        if (!shows) {  // nothing of it is drawn: all it marks is that
            m = Mark{};
            m.layer = -1;
            continue;
        }
        m.hasClip = q.hasClip;
        m.texture = q.texture;
        m.version = q.texture ? q.texture->version() : 0;
        m.u0 = q.u0, m.v0 = q.v0, m.u1 = q.u1, m.v1 = q.v1;
        m.colour =
            static_cast<std::uint32_t>(channel(q.color.r)) | static_cast<std::uint32_t>(channel(q.color.g)) << 8 |
            static_cast<std::uint32_t>(channel(q.color.b)) << 16 | static_cast<std::uint32_t>(channel(q.color.a)) << 24;
        m.layer = q.layer;
        m.order = q.order;
        const Placement at = PlacementOf(p, h);
        m.box = at.alongAxes;
        if (at.alongAxes) {
            const int turn = (at.ex > 0) | (at.ey > 0) << 1 | (at.fx > 0) << 2 | (at.fy > 0) << 3;
            m.at = {static_cast<float>(at.box.x),
                    static_cast<float>(at.box.y),
                    static_cast<float>(at.box.w),
                    static_cast<float>(at.box.h),
                    static_cast<float>(turn),
                    0,
                    0,
                    0};
        } else {
            for (int c = 0; c < 4; ++c) m.at[2 * c] = p.corners[c].x, m.at[2 * c + 1] = p.corners[c].y;
        }
    }
}

bool Renderer::SameAsLastDrawn(int width, int height) {
    const Camera* cam = Camera::main();
    // The list's camera is last frame's until now: after a scene change it is destroyed.
    list_.camera = cam;
    Collect(list_);
    collected_ = true;
    MarkList(cam, width, height);
    if (!lastWhole_ || !cam || width != lastW_ || height != lastH_) return false;
    const Color& b = cam->backgroundColor;
    const bool same = channel(b.r) == lastBackground_[0] && channel(b.g) == lastBackground_[1] &&
                      channel(b.b) == lastBackground_[2] && marks_ == lastMarks_;
    // A frame left as it was draws nothing now; its list must not stand in for a later draw
    // (a capture asked for after the scene changed, in this frame or the next).
    if (same) collected_ = marked_ = false;
    return same;
}

void Renderer::DrawWorld(int width, int height) {
    const Camera* cam = Camera::main();
    list_.camera = cam;
    Color bg = cam ? cam->backgroundColor : Color{0, 0, 0, 1};
    SDL_RenderSetClipRect(sdl_, nullptr);
    // Opaque clear: captures of the screen are opaque pictures whatever the camera's alpha.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, channel(bg.r), channel(bg.g), channel(bg.b), 255);
    SDL_RenderClear(sdl_);
    const bool collected = collected_, marked = marked_;
    collected_ = marked_ = false;
    lastWhole_ = false;
    if (!cam) {
        drawn_ = 0;
        return;
    }
    if (!collected) Collect(list_);
    if (!collected || !marked) MarkList(cam, width, height);
    std::swap(marks_, lastMarks_);  // kept to tell the next frame's apart
    lastW_ = width;
    lastH_ = height;
    lastBackground_ = {channel(bg.r), channel(bg.g), channel(bg.b)};
    lacking_ = false;
    DrawQuads(list_, cam, width, height);
    lastWhole_ = !lacking_;
}

void Renderer::Flush(SDL_Texture* texture) {
    if (indices_.empty()) return;
    SDL_RenderGeometry(sdl_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

// A textured quad that is a rectangle on screen (any rotation, any mirroring: what sprites,
// labels and interface images always are) is drawn as a rotated copy. The software renderer maps
// a texture across the two triangles of a quad slightly differently, which shows as a visible
// seam along the diagonal; the copy samples the source exactly, in the window as headless.
bool Renderer::CopyRect(const DrawQuad& q, const std::shared_ptr<Texture>& source, SDL_Color col, float h) {
    const Placement at = PlacementOf(q, h);
    if (at.empty) return true;  // nothing to see
    if (!at.rectangle) return false;
    const float ex = at.ex, ey = at.ey, fx = at.fx, fy = at.fy, w = at.w, hh = at.hh;

    const int tw = source->width(), th = source->height();
    int flip = SDL_FLIP_NONE;
    float u0 = q.u0, u1 = q.u1, v0 = q.v0, v1 = q.v1;
    if (u0 > u1) std::swap(u0, u1), flip ^= SDL_FLIP_HORIZONTAL;
    if (v0 > v1) std::swap(v0, v1), flip ^= SDL_FLIP_VERTICAL;
    // Up on the picture is -y on screen for an unmirrored quad: the cross product's sign says.
    if (ex * fy - ey * fx > 0) flip ^= SDL_FLIP_VERTICAL;
    const int sx0 = static_cast<int>(std::lround(u0 * static_cast<float>(tw)));
    const int sx1 = static_cast<int>(std::lround(u1 * static_cast<float>(tw)));
    const int sy0 = static_cast<int>(std::lround(v0 * static_cast<float>(th)));
    const int sy1 = static_cast<int>(std::lround(v1 * static_cast<float>(th)));
    if (sx1 <= sx0 || sy1 <= sy0) return false;  // under a texel: let the geometry sample it
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const float cx = at.cx, cy = at.cy;
    const SDL_FRect dst{cx - w * 0.5f, cy - hh * 0.5f, w, hh};
    Picture& pic = PictureOf(source);

    // Upright and unmirrored at the picture's own size, or at a size it is kept at: a plain
    // copy, which the software renderer does without a scratch surface.
    // (ex > 0: a half turn reads as no flip at all, both axes reversed.)
    const bool upright = flip == SDL_FLIP_NONE && std::fabs(ey) <= 1e-3f * w && ex > 0;
    // Whole pixels as SDL takes a float rectangle (truncated), so both paths cover the same ones.
    const int iw = static_cast<int>(w), ih = static_cast<int>(hh);
    const SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), iw, ih};
    auto plain = [&](SDL_Texture* tex, const SDL_Rect& from, const SDL_Rect& at) {
        // An opaque picture drawn opaque covers what is under it: nothing to blend.
        const bool blend = !(pic.opaque && col.a == 255);
        SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(tex, col.a);
        SDL_SetTextureBlendMode(tex, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdl_, tex, &from, &at);
        if (copyLog_) {
            SDL_Rect c{0, 0, 0, 0};
            SDL_RenderGetClipRect(sdl_, &c);
            copyLog_->push_back({tex, from.x, from.y, from.w, from.h, at.x, at.y, at.w, at.h, blend, col.r, col.g,
                                 col.b, col.a, c.x, c.y, c.w, c.h});
        }
    };
    // Along the screen's axes (a quarter or half turn, mirrored or not) what it covers is an
    // upright rectangle all the same: the box, in whole pixels as SDL takes a float rectangle.
    const bool across = at.across, alongAxes = at.alongAxes;
    const SDL_Rect box = at.box;
    if (alongAxes && pic.uniform) {
        // One colour: a filled rectangle, with no texels to read, no copy to keep and no tint to
        // apply texel by texel (SDL's software blitter does that for a tinted copy). The tint
        // is applied as SDL applies it to a copy.
        const auto& u = *pic.uniform;
        const auto mod = [](std::uint8_t texel, Uint8 tint) { return static_cast<Uint8>(texel * tint / 255); };
        const Uint8 alpha = mod(u[3], col.a);
        if (alpha == 0) return true;
        Fill(box, {mod(u[0], col.r), mod(u[1], col.g), mod(u[2], col.b), alpha});
        return true;
    }
    if (!upright && alongAxes && box.w > 0 && box.h > 0) {
        // Which way the picture's columns and rows run on the screen, from the corners' texture
        // coordinates as they are (before the swaps above).
        bool revCol, revRow;
        if (across) {
            const float top = ey > 0 ? q.u0 : q.u1, bottom = ey > 0 ? q.u1 : q.u0;
            const float left = fx > 0 ? q.v1 : q.v0, right = fx > 0 ? q.v0 : q.v1;
            revCol = top > bottom;
            revRow = left > right;
        } else {
            const float left = ex > 0 ? q.u0 : q.u1, right = ex > 0 ? q.u1 : q.u0;
            const float top = fy > 0 ? q.v1 : q.v0, bottom = fy > 0 ? q.v0 : q.v1;
            revCol = left > right;
            revRow = top > bottom;
        }
        SDL_Rect from, at;
        if (SDL_Texture* tex = TurnedCopy(source, pic, src, box, across, revCol, revRow, from, at)) {
            plain(tex, from, at);
            return true;
        }
        if (from.w == 0) return true;  // nothing of it shows
    }
    if (upright && iw == src.w && ih == src.h) {
        SDL_Texture* tex = GpuTexture(source);
        if (!tex) return lacking_ = true;
        pic.unscaledUsed = pass_;
        plain(tex, src, whole);
        return true;
    }
    if (upright && keepScaled_ && iw <= 0xffff && ih <= 0xffff) {
        // What SDL would scale (the source part, to a size, placed at) and what of that to keep:
        // all of it, or of a picture reaching past the target the window that shows.
        SDL_Rect from = src, to = whole;
        StretchWindow win{0, 0, iw, ih};
        bool keepable = true;
        if (!Within(whole)) {
            const SDL_Rect target{0, 0, targetW_, targetH_};
            SDL_Rect shown;
            if (!SDL_IntersectRect(&whole, &target, &shown)) return true;  // nothing of it shows
            win = {shown.x - whole.x, shown.y - whole.y, shown.w, shown.h};
            keepable = src.w >= 2 && src.h >= 2 && LinearStretch::MatchesSdl();
        } else if (clipped_) {
            const SDL_Rect clip{clip_[0], clip_[1], clip_[2], clip_[3]};
            if (!ClipScaled(from, to, clip, tw, th)) return true;
            win = {0, 0, to.w, to.h};
        }
        auto same = [&](const Kept& k) {
            return k.sx == from.x && k.sy == from.y && k.sw == from.w && k.sh == from.h && k.w == to.w && k.h == to.h &&
                   k.window.x == win.x && k.window.y == win.y && k.window.w == win.w && k.window.h == win.h;
        };
        // A picture first drawn on this pass (a panel that opens, a dress put on) while frames come
        // one by one is kept at once: scaled for this pass alone it would be scaled again on the
        // next to be kept, and past the target into a scratch copy as large. A size it changes
        // to later waits for a second pass, as an animation's sizes come and go.
        const bool firstSight = steady_ && std::none_of(pic.kept.begin(), pic.kept.end(),
                                                        [&](const Kept& k) { return k.lastPass < pass_; });
        Kept* slot = nullptr;
        for (Kept& k : pic.kept)
            if (same(k)) slot = &k;
        const Kept fresh{from.x, from.y, from.w, from.h, to.w, to.h, win};
        if (keepable && !slot && pic.kept.size() < 4) {
            slot = &pic.kept.emplace_back(fresh);
        } else if (keepable && !slot) {  // a size not drawn last frame makes room (an animation, most often)
            for (Kept& k : pic.kept)
                if (k.lastPass < pass_ - 1 && (!slot || k.lastPass < slot->lastPass)) slot = &k;
            if (slot) {
                DropKept(*slot);
                *slot = fresh;
            }
        }
        if (slot) {
            // Drawn on the pass before and close by in game time: headless runs draw only the
            // frames that are looked at, seconds apart, where a kept copy larger than its picture
            // would only hold memory.
            if (slot->lastPass == pass_ - 1 && clock_ - slot->lastTime <= kKeepWithinSeconds)
                ++slot->passes;
            else if (slot->lastPass != pass_)
                slot->passes = 1;
            slot->lastPass = pass_;
            slot->lastTime = clock_;
            // On a pass that follows no other closely (headless, frames seconds apart) it is kept
            // at once where the kept part is no larger than the picture: scaled on this pass alone
            // it needs its unscaled copy (and, reaching past the target, a scratch copy of what
            // shows), which the kept copy lets go.
            const bool spares = !steady_ && slot->bytes() <= static_cast<std::size_t>(tw) * th * 4;
            if (!slot->texture && (slot->passes >= 2 || firstSight || spares) &&
                keptBytes_ + slot->bytes() <= keptBudget_)
                Keep(source, *slot);
            if (slot->texture) {
                plain(slot->texture, SDL_Rect{0, 0, win.w, win.h}, SDL_Rect{to.x + win.x, to.y + win.y, win.w, win.h});
                return true;
            }
        }
    }
    SDL_Texture* tex = GpuTexture(source);
    if (!tex) return lacking_ = true;
    pic.unscaledUsed = pass_;
    ++slow_;
    // Exactly upright (no turn at all, which SDL would resample) and reaching past what shows.
    if (upright && ey == 0.0f && keepScaled_ && StretchVisible(source, src, whole, col)) return true;
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const double angle = std::atan2(static_cast<double>(ey), static_cast<double>(ex)) * 180.0 / 3.14159265358979;
    SDL_RenderCopyExF(sdl_, tex, &src, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    return true;
}

void Renderer::DrawQuads(DrawList& list, const Camera* camera, int width, int height) {
    drawn_ = 0;
    slow_ = 0;
    if (!camera) return;
    // The renderer's own clock: game time as it advances. A world that starts again (its clock back
    // at 0, as a script's next round does) does not take it back, so nothing kept looks new.
    const bool restarted = Time::time < gameTime_;  // what the world held before is gone: swept now
    steady_ = pass_ > 0 && !restarted && Time::time - gameTime_ <= kKeepWithinSeconds;
    if (Time::time > gameTime_) clock_ += Time::time - gameTime_;
    gameTime_ = Time::time;
    if (++pass_ % 30 == 0 || clock_ - sweptAt_ >= 1.0 || restarted) Sweep();
    targetW_ = width;
    targetH_ = height;
    clipped_ = false;
    auto& quads = list.quads();
    const float nearPlane = camera->nearClipPlane, farPlane = camera->farClipPlane;

    // The camera's projection (as WorldToScreenPoint does it), set up once per pass rather than
    // once per corner: its matrix walks the camera's parents.
    const Matrix4 view = camera->worldToCameraMatrix();
    const float halfH = camera->orthographicSize;
    const float halfW = halfH * static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const float kx = halfW != 0 ? 0.5f * static_cast<float>(width) / halfW : 0;
    const float ky = halfH != 0 ? 0.5f * static_cast<float>(height) / halfH : 0;

    // Project once; cull by the depth of the quad's centre.
    keys_.clear();
    for (std::size_t i = 0; i < quads.size(); ++i) {
        DrawQuad& q = quads[i];
        float depth = 0;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (auto& c : q.corners) {
            Vector3 v = view.MultiplyPoint(c);
            // Corners become pixels from the bottom-left, z the depth in front of the camera.
            c = {v.x * kx + 0.5f * static_cast<float>(width), v.y * ky + 0.5f * static_cast<float>(height), v.z};
            depth += c.z;
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        depth *= 0.25f;
        if (!(depth >= nearPlane && depth <= farPlane)) continue;
        if (q.color.a <= 0) continue;
        if (q.hasClip) {
            // Whole pixels (outward, so content that exactly fills its viewport stays whole),
            // within the screen: SDL takes an empty rectangle as "no clipping at all", and a
            // far-off one would overflow an int.
            auto px = [](float v, int limit) { return std::clamp(v, 0.0f, static_cast<float>(limit)); };
            q.clip = {px(std::floor(q.clip.x0), width), px(std::floor(q.clip.y0), height),
                      px(std::ceil(q.clip.x1), width), px(std::ceil(q.clip.y1), height)};
            if (!(q.clip.x1 > q.clip.x0 && q.clip.y1 > q.clip.y0)) continue;
        }
        // Wholly off the target (or its clip), give or take the pixel SDL's rounding may add: it
        // draws nothing, so its picture is neither decoded nor uploaded.
        const ClipRect area =
            q.hasClip ? q.clip : ClipRect{0, 0, static_cast<float>(width), static_cast<float>(height)};
        if (x1 < area.x0 - 1 || x0 > area.x1 + 1 || y1 < area.y0 - 1 || y0 > area.y1 + 1) continue;
        keys_.push_back({q.layer, q.order, depth, static_cast<std::uint32_t>(i)});
    }
    // Index as the last key makes an unstable sort stable without a scratch buffer.
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });

    // What lies under the last quad that covers the whole target opaquely does not show: the pass
    // starts there (a panel's backdrop over a screen of banners draws only the panel). A quad that
    // covers the target shows, since nothing above it does, so a picture's opacity not known yet
    // is learnt here, its picture decoded with the others of what shows above it.
    pending_.clear();
    for (std::size_t i = keys_.size(); i-- > 1;) {
        const DrawQuad& q = quads[keys_[i].index];
        if (!CoversAll(q, width, height)) continue;
        if (q.texture) {
            if (NeedsPixels(*q.texture)) DecodeFrom(i, list);
            if (!PictureOf(q.texture).opaque) continue;
        }
        if (steady_) DecodeAhead(list, i);
        keys_.erase(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    // The pictures this pass meets without pixels or a copy of their own are decoded together, on
    // a few threads, rather than one by one as they come up (a scene's first frame meets dozens).
    DecodeFrom(0, list);

    SDL_RenderSetClipRect(sdl_, nullptr);
    vertices_.clear();
    indices_.clear();
    SDL_Texture* batchTexture = nullptr;
    const DrawQuad* batchClip = nullptr;  // the quad whose clip the batch uses
    const float h = static_cast<float>(height);

    for (const Key& k : keys_) {
        const DrawQuad& q = quads[k.index];
        const bool textured = q.texture != nullptr;
        if (textured && !q.texture->drawable()) continue;
        bool clipChanges = !batchClip || !sameClip(*batchClip, q);
        // A copy may follow (CopyRect), so what is batched goes out first to keep the order.
        if (textured || clipChanges || batchTexture) {
            Flush(batchTexture);
            batchTexture = nullptr;
        }
        if (clipChanges) {
            if (q.hasClip) {
                const int x0 = static_cast<int>(q.clip.x0), x1 = static_cast<int>(q.clip.x1);
                const int top = height - static_cast<int>(q.clip.y1), bottom = height - static_cast<int>(q.clip.y0);
                SDL_Rect r{x0, top, x1 - x0, bottom - top};
                SDL_RenderSetClipRect(sdl_, &r);
                clip_[0] = r.x;
                clip_[1] = r.y;
                clip_[2] = r.w;
                clip_[3] = r.h;
                clipped_ = true;
            } else {
                SDL_RenderSetClipRect(sdl_, nullptr);
                clipped_ = false;
            }
            batchClip = &q;
        }
        SDL_Color col{channel(q.color.r), channel(q.color.g), channel(q.color.b), channel(q.color.a)};
        if (textured && CopyRect(q, q.texture, col, h)) {
            ++drawn_;
            continue;
        }
        if (!textured) {
            // A plain colour along the screen's axes is a fill of what of it lies on the screen,
            // however far past it the quad reaches (a dim scaled up to cover any shape).
            const Placement at = PlacementOf(q, h);
            if (at.empty) continue;
            if (at.alongAxes) {
                Flush(batchTexture);
                Fill(at.box, col);
                ++drawn_;
                continue;
            }
        }
        if (textured) {
            batchTexture = GpuTexture(q.texture);
            if (!batchTexture) {
                lacking_ = true;
                continue;
            }
            PictureOf(q.texture).unscaledUsed = pass_;
            ++slow_;
        }
        const float us[4] = {q.u0, q.u1, q.u1, q.u0};
        const float vs[4] = {q.v1, q.v1, q.v0, q.v0};
        int base = static_cast<int>(vertices_.size());
        for (int c = 0; c < 4; ++c) {
            SDL_Vertex v;
            v.position = {q.corners[c].x, h - q.corners[c].y};
            v.color = col;
            v.tex_coord = {us[c], vs[c]};
            vertices_.push_back(v);
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        ++drawn_;
    }
    Flush(batchTexture);
    SDL_RenderSetClipRect(sdl_, nullptr);
    // Decoded for this pass but not drawn after all (nothing of it showed): not kept either.
    for (Texture* t : pending_) t->DropPixels();
}

}  // namespace platform
