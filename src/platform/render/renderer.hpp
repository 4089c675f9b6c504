#pragma once
// The draw pass: collects the quads of every active, enabled Drawable in authoring order, sorts
// them (draw layer, order in layer, farther first, then authoring order), culls what lies outside
// the main camera's near and far planes, and draws them with SDL's renderer, clipped where a quad
// asks for it. The same pass serves the window (accelerated renderer) and headless runs (software
// renderer on a surface).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/draw.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace platform {

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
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

    // Quads actually drawn by the last pass (after culling and clipping).
    std::size_t lastDrawnCount() const { return drawn_; }
    SDL_Renderer* sdl() const { return sdl_; }

    // The GPU copy of a texture, made or refreshed when its pixels changed (null on failure).
    SDL_Texture* GpuTexture(const std::shared_ptr<Texture>& texture);

private:
    struct Key {
        int layer, order;
        float depth;
        std::uint32_t index;
    };
    void Collect(DrawList& list);
    void Flush(SDL_Texture* texture);
    bool CopyRect(const DrawQuad& q, SDL_Texture* texture, SDL_Color color, float screenHeight);

    SDL_Renderer* sdl_;
    DrawList list_;
    std::vector<Key> keys_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<std::weak_ptr<Texture>> uploaded_;
    std::size_t prunedAt_ = 64;
    std::size_t drawn_ = 0;
    bool loggedUploadFailure_ = false;
};

}  // namespace platform
