#pragma once
// The draw pass: collects the quads of every active, enabled Drawable in authoring order, sorts
// them (draw layer, order in layer, farther first, then authoring order), culls what lies outside
// the main camera's near and far planes, and draws them with SDL's renderer, clipped where a quad
// asks for it. The same pass serves the window (accelerated renderer) and headless runs (software
// renderer on a surface).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/render/draw.hpp"
#include "platform/render/stretch.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;
struct SDL_Rect;
struct SDL_Surface;

namespace platform {

class Renderer {
public:
    // surface: the one a software renderer draws on, when the caller made it (see-through fills
    // are blended on it directly); null for a window.
    explicit Renderer(SDL_Renderer* sdl, SDL_Surface* surface = nullptr);
    ~Renderer();  // frees every GPU copy it made, so textures outliving it hold no dangling handle
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the main camera's background colour and draws the world into the renderer's
    // current target (the window, the offscreen surface, or the backend's frame texture) of
    // width x height pixels (which should equal Screen::width/height).
    void DrawWorld(int width, int height);
    // Draws an already collected list through a camera (null: no camera, nothing drawn). The
    // quads' corners are projected in place.
    void DrawQuads(DrawList& list, const Camera* camera, int width, int height);

    // Collects the world's draw list (DrawWorld, next, draws that one) and tells whether it would
    // draw the very picture of the last DrawWorld: the same quads with the same pictures at the
    // same versions, through the camera as it was, at that size, and that pass lacked nothing
    // (no picture left out for want of its pixels). A window presents only frames that change.
    bool SameAsLastDrawn(int width, int height);

    // Quads actually drawn by the last pass (after culling and clipping).
    std::size_t lastDrawnCount() const { return drawn_; }
    SDL_Renderer* sdl() const { return sdl_; }

    // The GPU copy of a texture, made or refreshed when its pixels changed (null on failure).
    SDL_Texture* GpuTexture(const std::shared_ptr<Texture>& texture);

    // The software renderer rescales a sprite into a scratch surface on every draw. A picture
    // (or part of one) drawn upright at one size on consecutive frames is instead kept at that
    // size while the copies so kept fit in the budget (from its first frame, when frames come
    // one by one and it has not been drawn before, or when frames come seconds apart and the kept
    // part is no larger than the picture); once every draw of a picture is served
    // by kept copies its unscaled GPU copy is freed, so a kept copy replaces it rather than
    // adding to it. Of an upright picture reaching past the target only the part that shows is
    // scaled (and kept), where SDL would scale the whole. On by default (in the browser on the
    // software renderer only). Off, every scaled draw is SDL's own.
    void SetScaledCache(bool on, std::size_t budgetBytes = 96u << 20);
    std::size_t scaledCacheBytes() const { return keptBytes_; }
    // Draws of the last pass that were not plain copies (rotated, mirrored, rescaled, geometry).
    std::size_t lastSlowCount() const { return slow_; }

    // Every plain copy of the next passes, as SDL was asked for it, appended to *log (null:
    // stop). For measuring against a program that only blits.
    struct Copy {
        SDL_Texture* texture;
        int sx, sy, sw, sh, dx, dy, dw, dh;
        bool blend;
        std::uint8_t r, g, b, a;  // the tint
        int cx, cy, cw, ch;       // the clip; empty when none
    };
    void RecordCopies(std::vector<Copy>* log) { copyLog_ = log; }

private:
    // A part of a picture at one drawn size; texture null while only a candidate. Of a picture
    // that reaches past the target only the window that lies on it is kept.
    struct Kept {
        int sx, sy, sw, sh, w, h;
        StretchWindow window;
        SDL_Texture* texture = nullptr;
        long long lastPass = -1;
        double lastTime = 0;  // the renderer's clock at its last draw
        int passes = 0;
        std::size_t bytes() const { return static_cast<std::size_t>(window.w) * window.h * 4; }
    };
    struct Picture {  // what the renderer knows of a texture's pixels at one version
        std::weak_ptr<Texture> texture;
        std::uint64_t version = 0;
        bool opaque = false;                                 // every texel opaque: drawn opaque, it needs no blending
        std::optional<std::array<std::uint8_t, 4>> uniform;  // every texel this colour: a fill
        long long unscaledUsed = -1;
        long long drawnPass = -1;  // its last draw, of any kind
        double drawnTime = 0;
        std::vector<Kept> kept;
        // Drawn turned a quarter or mirrored: the picture turned upright (and scaled, where the
        // renderer keeps scaled copies) once per version of its pixels, then copied plainly. Its
        // texture outlives a version, so a live picture refreshes it in place.
        struct Turned {
            int sx = 0, sy = 0, sw = 0, sh = 0;  // the source part
            bool across = false, revCol = false, revRow = false;
            int w = 0, h = 0;  // the size it is drawn at (its source size when the GPU scales)
            StretchWindow window;
            SDL_Texture* texture = nullptr;
            int texW = 0, texH = 0;
            std::uint64_t version = 0;
            long long lastPass = -1;
            double lastTime = 0;
        } turned;
    };
    struct Key {
        int layer, order;
        float depth;
        std::uint32_t index;
    };
    struct SourcePixels {  // a texture's pixels for reading, and the copy locked for it
        const std::uint8_t* data = nullptr;
        int pitch = 0;
        SDL_Texture* locked = nullptr;
    };
    void Collect(DrawList& list);
    // What decides the pixels of each quad of the list (see MarkList), this frame's and those of
    // the last DrawWorld, with its size and background.
    struct Mark {
        std::shared_ptr<Texture> texture;  // held, so no new picture takes a dead one's address
        std::uint64_t version = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        std::uint32_t colour = 0;
        int layer = 0, order = 0;
        float depth = 0;
        bool hasClip = false;
        std::array<int, 4> clip{};
        bool box = false;  // at: the box and its turn, else the projected corners
        std::array<float, 8> at{};
        bool operator==(const Mark&) const = default;
    };
    std::vector<Mark> marks_, lastMarks_;
    int lastW_ = 0, lastH_ = 0;
    std::array<std::uint8_t, 3> lastBackground_{};
    bool lastWhole_ = false;  // the last DrawWorld drew everything it was given
    bool collected_ = false;  // list_ holds this frame's quads already
    bool marked_ = false;     // and marks_ its marks
    bool lacking_ = false;    // this pass left a picture out for want of its pixels
    void MarkList(const Camera* camera, int width, int height);
    void Flush(SDL_Texture* texture);
    bool CopyRect(const DrawQuad& q, const std::shared_ptr<Texture>& source, SDL_Color color, float screenHeight);
    Picture& PictureOf(const std::shared_ptr<Texture>& texture);
    SDL_Texture* Keep(const std::shared_ptr<Texture>& texture, Kept& k);
    void DropKept(Kept& k);
    SourcePixels PixelsOf(const std::shared_ptr<Texture>& texture);
    void Release(const std::shared_ptr<Texture>& texture, const SourcePixels& px);
    // The record is of this texture as it is now (not a dead one's at its address, nor older pixels).
    static bool Describes(const Picture& p, const Texture& t) {
        return p.version == t.version() && p.texture.lock().get() == &t;
    }
    bool NeedsPixels(const Texture& texture) const;                // drawn this pass, decoded first
    bool HasDrawn(const std::shared_ptr<Texture>& texture) const;  // a record of it (not of a dead one at its address)
    bool CoversAll(const DrawQuad& q, int width, int height) const;
    void DecodeFrom(std::size_t from, DrawList& list);
    bool Within(const SDL_Rect& r) const;  // wholly on the target
    bool StretchVisible(const std::shared_ptr<Texture>& source, const SDL_Rect& from, const SDL_Rect& to,
                        SDL_Color color);
    void Forget(Picture& p);  // every kept copy of it
    void DropTurned(Picture& p);
    // The upright copy of a picture drawn turned or mirrored into box, and what of it to copy where;
    // null when nothing shows (from.w 0) or it cannot be made (SDL draws it turned then).
    SDL_Texture* TurnedCopy(const std::shared_ptr<Texture>& source, Picture& pic, const SDL_Rect& src,
                            const SDL_Rect& box, bool across, bool revCol, bool revRow, SDL_Rect& from, SDL_Rect& at);
    void Fill(const SDL_Rect& rect, SDL_Color color);  // clipped to the target and the clip
    void Sweep();                                      // kept copies and pictures no longer drawn

    SDL_Renderer* sdl_;
    DrawList list_;
    std::vector<Key> keys_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::weak_ptr<Texture>> uploaded_;
    std::vector<Texture*> pending_;  // pictures to decode before this pass draws
    // Pictures hidden under a cover, decoded ahead while frames come one by one, so the frame that
    // uncovers them does not decode them all at once; their pixels go if they stay hidden.
    struct Ahead {
        std::weak_ptr<Texture> texture;
        double decodedAt;
    };
    std::vector<Ahead> ahead_;
    std::vector<Texture*> aheadBatch_;
    void DecodeAhead(DrawList& list, std::size_t hiddenEnd);
    bool software_ = false;
    int targetW_ = 0, targetH_ = 0;
    int clip_[4] = {0, 0, 0, 0};  // the clip set for this quad (x, y, w, h), when clipped_
    bool clipped_ = false;
    SDL_Texture* scratch_ = nullptr;  // what shows of an oversized scaled copy
    int scratchW_ = 0, scratchH_ = 0;
    long long scratchUsed_ = -1;
    double scratchTime_ = 0;
    LinearStretch stretch_;
    std::vector<std::uint8_t> turning_;  // a picture turned upright before it is scaled
    SDL_Surface* surface_ = nullptr;     // the software renderer's own surface, when it is ours
    bool sweeping_ = false;
    std::size_t prunedAt_ = 64;
    std::size_t drawn_ = 0;
    bool loggedUploadFailure_ = false;
    bool keepScaled_ = false;
    std::size_t keptBudget_ = 0, keptBytes_ = 0;
    long long pass_ = 0;
    double sweptAt_ = 0;
    double clock_ = 0, gameTime_ = 0;  // the renderer's clock, and the game time it last read
    bool steady_ = false;              // this pass follows the last close by: frames come one by one
    std::size_t slow_ = 0;
    std::unordered_map<const Texture*, Picture> pictures_;
    std::vector<Copy>* copyLog_ = nullptr;
};

}  // namespace platform
