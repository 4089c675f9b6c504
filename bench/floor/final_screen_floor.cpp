// The least memory a program can show the final screen and write its capture in: the pictures of
// that screen (bench/floor/final_screen.txt) each decoded with the engine's decoder, scaled at
// once to the part of its drawn size that shows and held there only (the decoded picture freed
// before the next is read), drawn on a 1080x1920 software surface, the frame encoded to PNG from
// the surface in place. Prints its peak resident memory: the guided tour's peak, which comes at
// this capture, is measured against it.
// usage: bench_final_screen_floor ASSETS_DIR LIST CAPTURE.png
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/assets/image.hpp"
#include "platform/assets/png_encode.hpp"
#include "platform/core/files.hpp"

namespace {

long statusKb(const char* name) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name, 0) == 0) return std::stol(line.substr(std::strlen(name) + 1));
    return -1;
}

struct Shown {
    SDL_Texture* texture;
    SDL_Rect at;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    constexpr int kW = 1080, kH = 1920;
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    if (!r) return 1;
    std::ifstream list(argv[2]);
    std::vector<Shown> shown;
    std::string line;
    const SDL_Rect target{0, 0, kW, kH};
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        const auto tab = line.find('\t');
        if (tab == std::string::npos) return 1;
        std::istringstream numbers(line.substr(tab + 1));
        SDL_Rect part{}, to{};
        numbers >> part.x >> part.y >> part.w >> part.h >> to.x >> to.y >> to.w >> to.h;
        if (!numbers) return 1;
        const std::string file = std::string(argv[1]) + "/" + line.substr(0, tab) + ".png";
        // What shows of it: the drawn box on the screen, and the source part that lands there.
        SDL_Rect visible{};
        if (!SDL_IntersectRect(&to, &target, &visible)) continue;
        const double kx = static_cast<double>(part.w) / to.w, ky = static_cast<double>(part.h) / to.h;
        const SDL_Rect from{
            part.x + static_cast<int>((visible.x - to.x) * kx), part.y + static_cast<int>((visible.y - to.y) * ky),
            std::max(1, static_cast<int>(visible.w * kx)), std::max(1, static_cast<int>(visible.h * ky))};
        SDL_Texture* t = nullptr;
        {
            auto picture = platform::LoadImageFile(file);
            if (!picture) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 1;
            }
            t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, visible.w, visible.h);
            void* out = nullptr;
            int pitch = 0;
            if (!t || SDL_LockTexture(t, nullptr, &out, &pitch) != 0) return 1;
            SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(picture->rgba.data(), picture->width, picture->height,
                                                                  32, picture->width * 4, SDL_PIXELFORMAT_RGBA32);
            SDL_Surface* dst =
                SDL_CreateRGBSurfaceWithFormatFrom(out, visible.w, visible.h, 32, pitch, SDL_PIXELFORMAT_RGBA32);
            const bool scaled = src && dst && SDL_SoftStretchLinear(src, &from, dst, nullptr) == 0;
            SDL_FreeSurface(src);
            SDL_FreeSurface(dst);
            SDL_UnlockTexture(t);
            if (!scaled) return 1;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        shown.push_back({t, visible});
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Shown& s : shown) SDL_RenderCopy(r, s.texture, nullptr, &s.at);
    SDL_RenderFlush(r);
    SDL_LockSurface(screen);
    const auto png =
        platform::EncodePngRows(static_cast<const std::uint8_t*>(screen->pixels), screen->pitch, screen->w, screen->h);
    SDL_UnlockSurface(screen);
    std::string error;
    if (png.empty() || !platform::Files::WriteAtomic(argv[3], png, &error)) return 1;
    // The peak, and of what is resident now the part mapped from files (the program and its
    // libraries), for setting it beside the game's.
    std::printf("pictures %zu\npeak_kB %ld\nfile_kB %ld\n", shown.size(), statusKb("VmHWM"), statusKb("RssFile"));
    for (const Shown& s : shown) SDL_DestroyTexture(s.texture);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(screen);
    return 0;
}
