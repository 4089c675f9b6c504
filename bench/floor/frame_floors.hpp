#pragma once
// Floors for frames: what any program drawing the same picture with SDL's software renderer
// must do, with nothing of the engine around it. Each replays the plain copies the game asked
// SDL for in one frame (the same textures, tints and clips) and adds only the work that cannot
// be kept from one frame to the next.
#include <SDL.h>

#include <vector>

#include "platform/render/renderer.hpp"
#include "platform/render/stretch.hpp"

namespace floors {

// The copies of one frame, blitted as they were asked for.
void Replay(SDL_Renderer* sdl, const std::vector<platform::Renderer::Copy>& copies);

// A live camera: on a new camera picture (640 x 480, sensor layout), the picture turned a quarter
// and scaled to the part of its box that shows, into `into` (a streaming texture of that size);
// then the frame's copies, `into` among them. `fresh` says whether a new picture came this frame.
class LiveCamera {
public:
    void Frame(SDL_Renderer* sdl, const std::vector<platform::Renderer::Copy>& copies, bool fresh,
               const std::uint8_t* camera, int cameraW, int cameraH, SDL_Texture* into, int boxW, int boxH,
               platform::StretchWindow shown);

private:
    std::vector<std::uint8_t> turned_;
    platform::LinearStretch stretch_;
};

// A see-through dim over the screen as a program would draw it: a blended copy of a texture of
// the screen's size, filled with the dim's colour once.
SDL_Texture* MakeDim(SDL_Renderer* sdl, int w, int h, SDL_Color colour);

}  // namespace floors
