/*
 * Redraws a recorded frame with bare SDL calls, as a floor for the engine's own draw. The camera
 * path refreshes its texture first and then replays the copies, so that texture must already be in
 * the list to show. The dim is built once and the caller blends it over a replayed frame.
 */
#include "frame_floors.hpp"

#include <cstring>

namespace floors {

void Replay(SDL_Renderer* sdl, const std::vector<platform::Renderer::Copy>& copies) {
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const auto& c : copies) {
        SDL_SetTextureBlendMode(c.texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        const SDL_Rect from{c.sx, c.sy, c.sw, c.sh}, to{c.dx, c.dy, c.dw, c.dh}, clip{c.cx, c.cy, c.cw, c.ch};
        // SDL keeps the clip between copies, so an unclipped copy must reset it; the last one
        // outlives this call.
        SDL_RenderSetClipRect(sdl, c.cw > 0 ? &clip : nullptr);
        SDL_RenderCopy(sdl, c.texture, &from, &to);
    }
    // SDL may queue the copies; flushing makes the blits run inside the caller's timing.
    SDL_RenderFlush(sdl);
}

void LiveCamera::Frame(SDL_Renderer* sdl, const std::vector<platform::Renderer::Copy>& copies, bool fresh,
                       const std::uint8_t* camera, int cameraW, int cameraH, SDL_Texture* into, int boxW, int boxH,
                       platform::StretchWindow shown) {
    if (fresh) {
        // A quarter turn: the picture's columns become rows.
        turned_.resize(static_cast<std::size_t>(cameraW) * cameraH * 4);
        // Row x is the camera's column x read bottom up: 640 x 480 becomes 480 x 640, its first
        // pixel from row 479, column 0.
        for (int x = 0; x < cameraW; ++x)
            for (int y = 0; y < cameraH; ++y)
                std::memcpy(&turned_[(static_cast<std::size_t>(x) * cameraH + y) * 4],
                            camera + (static_cast<std::size_t>(cameraH - 1 - y) * cameraW + x) * 4, 4);
        void* out = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(into, nullptr, &out, &pitch) == 0) {
            stretch_.Window(turned_.data(), cameraH * 4, cameraH, cameraW, boxW, boxH, shown,
                            static_cast<std::uint8_t*>(out), pitch);
            SDL_UnlockTexture(into);
        }
    }
    Replay(sdl, copies);
}

// The caller destroys the texture; null means it could not be created.
SDL_Texture* MakeDim(SDL_Renderer* sdl, int w, int h, SDL_Color colour) {
    SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); i += 4)
        px[i] = colour.r, px[i + 1] = colour.g, px[i + 2] = colour.b, px[i + 3] = colour.a;
    SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace floors
