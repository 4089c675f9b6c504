#include "platform/backend/backend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/backend/screen_capture.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"

namespace platform {

namespace {
Backend* g_current = nullptr;

Backend::FileDropHandler& dropHandler() {
    static Backend::FileDropHandler h;
    return h;
}

// Copies rows of RGBA32 pixels with any pitch into an Image.
Image imageFrom(const void* pixels, int pitch, int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * w * 4,
                    static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<std::size_t>(w) * 4);
    return img;
}
}  // namespace

// ---- Backend ----------------------------------------------------------------------------------

Backend::~Backend() {
    if (g_current == this) g_current = nullptr;
}

Backend* Backend::Current() { return g_current; }

void Backend::SetFileDropHandler(FileDropHandler handler) { dropHandler() = std::move(handler); }

void Backend::Attach() {
    g_current = this;
    World& w = World::Get();
    w.draw = [this] { Draw(); };
    w.afterEndOfFrame = [this] { EndOfFrame(); };
}

void Backend::Detach() {
    if (g_current != this) return;
    World& w = World::Get();
    w.draw = nullptr;
    w.afterEndOfFrame = nullptr;
    w.sampleInput = [] { Input::BeginFrame(); };  // scripts still feed input without a backend
    g_current = nullptr;
}

void Backend::Draw() {
    if (!renderer_) return;
    renderer_->DrawWorld(width_, height_);
    drawnFrame_ = Time::frameCount;
}

bool Backend::drawnThisFrame() const { return drawnFrame_ == Time::frameCount; }

void Backend::EndOfFrame() {
    ScreenCapture::EndOfFrame();
    if (drawnThisFrame()) Present();
}

// ---- HeadlessBackend --------------------------------------------------------------------------

HeadlessBackend::~HeadlessBackend() { Shutdown(); }

bool HeadlessBackend::Init(int width, int height) {
    Shutdown();
    width = std::max(width, 1);
    height = std::max(height, 1);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Debug::LogError(std::string("Offscreen surface not created: ") + SDL_GetError());
        return false;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) {
        Debug::LogError(std::string("Software renderer not created: ") + SDL_GetError());
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    width_ = width;
    height_ = height;
    Screen::SetSize(width, height);
    renderer_ = std::make_unique<Renderer>(sdl_);
    World& w = World::Get();
    w.SetFixedFrameTime(1.0 / 60.0);
    w.drawEveryFrame = false;  // only frames whose pixels are looked at
    w.sampleInput = [] { Input::BeginFrame(); };
    Attach();
    return true;
}

void HeadlessBackend::Shutdown() {
    Detach();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    drawnFrame_ = -1;
}

Image HeadlessBackend::ReadPixels() {
    if (!surface_) return {};
    if (!drawnThisFrame()) Draw();
    SDL_RenderFlush(sdl_);
    SDL_LockSurface(surface_);
    Image img = imageFrom(surface_->pixels, surface_->pitch, surface_->w, surface_->h);
    SDL_UnlockSurface(surface_);
    return img;
}

// ---- WindowBackend ----------------------------------------------------------------------------

WindowBackend::~WindowBackend() { Shutdown(); }

bool WindowBackend::Init(int width, int height) {
    Shutdown();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("No window: ") + SDL_GetError());
        return false;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    window_ = SDL_CreateWindow("Dress-up", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (!window_) {
        Debug::LogError(std::string("No window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl_) {
        Debug::Log(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) {
        Debug::LogError(std::string("No renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdl_);
    Resized();
    World& w = World::Get();
    w.SetFixedFrameTime(0);  // measured
    w.drawEveryFrame = true;
    w.sampleInput = [this] {
        PumpEvents();
        Input::BeginFrame();
    };
    lastCounter_ = SDL_GetPerformanceCounter();
    lastPresent_ = lastCounter_;
    Attach();
    return true;
}

void WindowBackend::Shutdown() {
    Detach();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    window_ = nullptr;
    drawnFrame_ = -1;
}

void WindowBackend::Resized() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    Screen::SetSize(w, h);
    width_ = Screen::width;
    height_ = Screen::height;
}

void WindowBackend::PumpEvents() {
    if (!window_) return;
    // Pumping may be asked for more than once a frame (the loop and the input hook); the clock
    // is measured once per frame so a second pump cannot shrink the frame time to nothing.
    if (measuredFrame_ != Time::frameCount) {
        measuredFrame_ = Time::frameCount;
        const unsigned long long now = SDL_GetPerformanceCounter();
        World::Get().SetMeasuredDeltaTime(static_cast<double>(now - lastCounter_) /
                                          static_cast<double>(SDL_GetPerformanceFrequency()));
        lastCounter_ = now;
    }

    // Window coordinates (top-left origin) to screen pixels (bottom-left origin); the drawable
    // may be larger than the window on high-density displays.
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    const float sx = static_cast<float>(width_) / static_cast<float>(std::max(winW, 1));
    const float sy = static_cast<float>(height_) / static_cast<float>(std::max(winH, 1));
    auto toScreen = [&](int x, int y) { return Vector2{x * sx, static_cast<float>(height_) - y * sy}; };
    auto mirrored = [&](Vector2 p) { return Vector2{2 * anchorX_ - p.x, 2 * anchorY_ - p.y}; };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    Resized();
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                const bool down = e.type == SDL_KEYDOWN;
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK: Input::QueueKey(KeyCode::Escape, down); break;
                    case SDLK_SPACE: Input::QueueKey(KeyCode::Space, down); break;
                    case SDLK_RETURN: Input::QueueKey(KeyCode::Return, down); break;
                    case SDLK_F12: Input::QueueKey(KeyCode::F12, down); break;
                    default: break;
                }
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;  // already seen as a finger
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const Vector2 p = toScreen(e.button.x, e.button.y);
                if (e.button.button == SDL_BUTTON_LEFT && !emulating_) {
                    leftDown_ = down;
                    Input::QueuePointer(down, p);
                } else if (e.button.button == SDL_BUTTON_RIGHT && !leftDown_ && down != emulating_) {
                    if (down) {
                        anchorX_ = p.x;
                        anchorY_ = p.y;
                    }
                    emulating_ = down;
                    Input::QueueFinger(0, down, p);
                    Input::QueueFinger(1, down, mirrored(p));
                }
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                const Vector2 p = toScreen(e.motion.x, e.motion.y);
                if (emulating_) {
                    Input::QueueFinger(0, true, p);
                    Input::QueueFinger(1, true, mirrored(p));
                } else {
                    Input::QueuePointer(leftDown_, p);
                }
                break;
            }
            case SDL_DROPFILE: {
                std::string path = e.drop.file ? e.drop.file : "";
                SDL_free(e.drop.file);
                if (!path.empty() && dropHandler()) dropHandler()(path);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const long long id = static_cast<long long>(e.tfinger.fingerId);
                int slot = -1;
                for (int i = 0; i < 10; ++i)
                    if (fingerUsed_[i] && fingerIds_[i] == id) slot = i;
                if (slot < 0 && e.type == SDL_FINGERDOWN)
                    for (int i = 0; i < 10 && slot < 0; ++i)
                        if (!fingerUsed_[i]) {
                            slot = i;
                            fingerUsed_[i] = true;
                            fingerIds_[i] = id;
                        }
                if (slot < 0) break;  // more than ten fingers, or a finger we never saw go down
                const Vector2 p{e.tfinger.x * static_cast<float>(width_), (1 - e.tfinger.y) * static_cast<float>(height_)};
                const bool down = e.type != SDL_FINGERUP;
                Input::QueueFinger(slot, down, p);
                if (!down) fingerUsed_[slot] = false;
                break;
            }
            default: break;
        }
    }
}

Image WindowBackend::ReadPixels() {
    if (!sdl_) return {};
    if (!drawnThisFrame() || presented_) Draw();
    Image img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), width_ * 4) != 0) {
        Debug::LogError(std::string("Screen not read: ") + SDL_GetError());
        return {};
    }
    return img;
}

void WindowBackend::Draw() {
    Backend::Draw();
    presented_ = false;
}

void WindowBackend::Present() {
    // Showing the same back buffer twice would show an undefined picture the second time.
    if (!sdl_ || presented_ || drawnFrame_ < 0) return;
    SDL_RenderPresent(sdl_);
    presented_ = true;
    // Without a working vsync (a virtual display) the loop would spin; hold it near 60 frames.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq;
    if (spent < 1.0 / 62.0) SDL_Delay(static_cast<Uint32>((1.0 / 62.0 - spent) * 1000.0));
    lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace platform
