// The least a program can do to show the splash screen headless: decode its picture, blit it
// onto a 1080x1920 software surface and, given a file name, write that frame as PNG with the fast
// encoder. The game's start-up is measured against this.
// usage: bench_startup_floor PICTURE [CAPTURE.png]
#include <SDL.h>

#include <cstdio>

#include "platform/assets/image.hpp"
#include "platform/assets/png_encode.hpp"
#include "platform/core/files.hpp"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    constexpr int kW = 1080, kH = 1920;
    auto picture = platform::LoadImageFile(argv[1]);
    if (!picture) return 1;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    if (!r) return 1;
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture->width, picture->height);
    SDL_UpdateTexture(t, nullptr, picture->rgba.data(), picture->width * 4);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, t, nullptr, nullptr);
    SDL_RenderFlush(r);
    if (argc > 2) {
        platform::Image frame;
        frame.width = kW;
        frame.height = kH;
        frame.rgba.assign(static_cast<const std::uint8_t*>(screen->pixels),
                          static_cast<const std::uint8_t*>(screen->pixels) + static_cast<std::size_t>(kW) * kH * 4);
        const auto png = platform::EncodePngWith(frame, {});
        std::string error;
        if (png.empty() || !platform::Files::WriteAtomic(argv[2], png, &error)) return 1;
    }
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(screen);
    return 0;
}
