#include "platform/backend/backend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/assets/png_encode.hpp"
#include "platform/backend/screen_capture.hpp"
#include "platform/backend/window_overlay.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/visibility.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/io/application.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"

namespace platform {

namespace {
// The backend that attached last. Detach compares against it to tell whether the world's hooks are
// still its own.
Backend* g_current = nullptr;

// Kept outside any backend, so a handler can be set before a window exists and stays set through
// Shutdown and a new Init.
Backend::FileDropHandler& dropHandler() {
    static Backend::FileDropHandler h;
    return h;
}

std::shared_ptr<WindowOverlay>& overlaySlot() {
    static std::shared_ptr<WindowOverlay> o;
    return o;
}

// The overlay that is still showing; one that has closed is let go.
WindowOverlay* liveOverlay() {
    auto& o = overlaySlot();
    // Only this slot's reference is dropped; another holder keeps the overlay alive. The raw
    // pointer returned holds good until the slot next changes.
    if (o && !o->showing()) o.reset();
    return o.get();
}

// An OpenGL renderer whose driver is a software rasterizer.
bool RasterizesInSoftware(SDL_Renderer* sdl) {
#ifdef __EMSCRIPTEN__
    (void)sdl;
    return false;  // the browser's canvas: what draws it is the browser's business
#else
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    Debug::Log(std::string("OpenGL renderer: ") + name);
    for (const char* soft : {"llvmpipe", "softpipe", "SWR", "Software Rasterizer", "GDI Generic"})
        if (std::strstr(name, soft)) return true;
    return false;
#endif
}

// Copies rows of RGBA32 pixels with any pitch into an Image.
Image imageFrom(const void* pixels, int pitch, int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // Copied row by row because the source rows may be padded: with w 3 and pitch 16, 12 bytes are
    // taken and 4 skipped. The result is tightly packed.
    for (int y = 0; y < h; ++y)
        std::memcpy(img.rgba.data() + static_cast<std::size_t>(y) * w * 4,
                    static_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<std::size_t>(w) * 4);
    return img;
}
}  // namespace

void ShowWindowOverlay(std::shared_ptr<WindowOverlay> overlay) { overlaySlot() = std::move(overlay); }

std::shared_ptr<WindowOverlay> CurrentWindowOverlay() {
    // Called for its side effect: a closed overlay is dropped first, so the caller gets null
    // instead of it.
    liveOverlay();
    return overlaySlot();
}

// ---- Backend ----------------------------------------------------------------------------------

Backend::~Backend() {
    if (g_current == this) g_current = nullptr;
}

Backend* Backend::Current() { return g_current; }

void Backend::SetFileDropHandler(FileDropHandler handler) { dropHandler() = std::move(handler); }

void Backend::Attach() {
    g_current = this;
    World& w = World::Get();
    w.draw = [this] { FrameDraw(); };
    w.afterEndOfFrame = [this] { EndOfFrame(); };
}

void Backend::Detach() {
    // A backend that has been replaced must not remove its successor's hooks. This also lets Init
    // call Shutdown when nothing was attached yet.
    if (g_current != this) return;
    World& w = World::Get();
    w.draw = nullptr;
    w.afterEndOfFrame = nullptr;
    w.sceneStarting = nullptr;
    w.sampleInput = [] { Input::BeginFrame(); };  // scripts still feed input without a backend
    g_current = nullptr;
}

void Backend::Draw() {
    if (!renderer_) return;
    renderer_->DrawWorld(width_, height_);
    // The frame number is the mark that drawnThisFrame compares. With no renderer the mark stays
    // as it was, so EndOfFrame presents nothing.
    drawnFrame_ = Time::frameCount;
}

std::vector<std::uint8_t> Backend::ScreenPng() {
    const Image img = ReadPixels();
    return img.empty() ? std::vector<std::uint8_t>() : EncodePng(img);
}

bool Backend::drawnThisFrame() const { return drawnFrame_ == Time::frameCount; }

void Backend::EndOfFrame() {
    // Captures come before Present because the window's pixels can't be relied on once shown. The
    // drawn check comes after, so a draw made during the capture step is presented too.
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
    renderer_ = std::make_unique<Renderer>(sdl_, surface_);
    World& w = World::Get();
    w.SetFixedFrameTime(1.0 / 60.0);
    w.drawEveryFrame = false;  // only frames whose pixels are looked at
    w.sampleInput = [] { Input::BeginFrame(); };
    Attach();
    return true;
}

void HeadlessBackend::Shutdown() {
    Detach();
    // Taken down in reverse order of creation: renderer_ was built on sdl_, and sdl_ draws into
    // surface_. The pointers are nulled so that a second call finds nothing to free.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    drawnFrame_ = -1;
}

Image HeadlessBackend::ReadPixels() {
    if (!surface_) return {};
    // Frames aren't drawn by default here, so the first read in a frame draws it and later reads
    // in that frame reuse the picture.
    if (!drawnThisFrame()) Draw();
    // SDL may hold draw commands back in a batch; without the flush the surface could still lack
    // the latest ones.
    SDL_RenderFlush(sdl_);
    SDL_LockSurface(surface_);
    Image img = imageFrom(surface_->pixels, surface_->pitch, surface_->w, surface_->h);
    SDL_UnlockSurface(surface_);
    return img;
}

std::vector<std::uint8_t> HeadlessBackend::ScreenPng() {
    if (!surface_) return {};
    if (!drawnThisFrame()) Draw();
    SDL_RenderFlush(sdl_);
    if (SDL_LockSurface(surface_) != 0) return {};
    auto png =
        EncodePngRows(static_cast<const std::uint8_t*>(surface_->pixels), surface_->pitch, surface_->w, surface_->h);
    SDL_UnlockSurface(surface_);
    return png;
}

// ---- WindowBackend ----------------------------------------------------------------------------

namespace {
constexpr const char* kDefaultTitle = "Fairy Dress-Up";  // until the game names itself
}  // namespace

void WindowBackend::SetTitle(const std::string& title) {
    if (window_ && !title.empty()) SDL_SetWindowTitle(window_, title.c_str());
}

void WindowBackend::SetIcon(const Image& icon) {
    if (!window_ || icon.empty()) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                        icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_SetWindowIcon(window_, s);  // SDL keeps its own copy
    SDL_FreeSurface(s);
}

WindowBackend::~WindowBackend() { Shutdown(); }

bool WindowBackend::Init(int width, int height) {
    Shutdown();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("No window: ") + SDL_GetError());
        return false;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
#ifdef __EMSCRIPTEN__
    // The canvas: sized by the page's style to the browser window, drawn at the device's pixels.
    constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
#else
    constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
#endif
    window_ =
        SDL_CreateWindow(kDefaultTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, kWindowFlags);
    if (!window_) {
        Debug::LogError(std::string("No window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (sdl_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && RasterizesInSoftware(sdl_)) {
        // OpenGL drawn by the CPU (no GPU: a virtual display, a server) spends several times
        // what SDL's own software renderer does on the same frame (the figures are in bench/).
        Debug::Log("The OpenGL renderer draws on the CPU here: drawing in software");
        SDL_DestroyRenderer(sdl_);
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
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
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(sdl_, &info) == 0)
        Debug::Log(std::string("Window renderer: ") + (info.name ? info.name : "?"));
    renderer_ = std::make_unique<Renderer>(sdl_);
    width_ = height_ = 0;
    Resized();
    AdoptWindowShape();
    World& w = World::Get();
    w.SetFixedFrameTime(0);  // measured
    w.drawEveryFrame = true;
    w.sampleInput = [this] {
        PumpEvents();
        Input::BeginFrame();
    };
    lastCounter_ = SDL_GetPerformanceCounter();
    lastPresent_ = lastCounter_;
    mustDraw_ = true;
    Attach();
    w.sceneStarting = [this] { AdoptWindowShape(); };
    return true;
}

void WindowBackend::Shutdown() {
    if (window_)
        Debug::Log("Window: " + std::to_string(presentedFrames_) + " frames presented, " + std::to_string(keptFrames_) +
                   " left as they were");
    Detach();
    ShowWindowOverlay(nullptr);  // its textures belong to this renderer
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = nullptr;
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
    // The renderer's output size is in real pixels; the window's size stands in when that query
    // fails or gives nothing usable. The floor of 1 below keeps later divisions valid.
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    outW_ = std::max(w, 1);
    outH_ = std::max(h, 1);
    FitView();
}

void WindowBackend::AdoptWindowShape() {
    // A minimised window reports next to nothing; a scene laid out for that would be useless
    // once the window comes back, so the screen keeps its shape.
    constexpr int kSmallest = 16;
    if (outW_ >= kSmallest && outH_ >= kSmallest) {
        Screen::SetSize(outW_, outH_);
        // Read back from Screen rather than copied from outW_ and outH_, so the backend agrees
        // with whatever size Screen holds.
        width_ = Screen::width;
        height_ = Screen::height;
    }
    FitView();
}

void WindowBackend::FitView() {
    // Without a screen size there is no shape to keep, and the scale below would divide by zero.
    if (width_ <= 0 || height_ <= 0) {
        view_ = {0, 0, outW_, outH_};
        return;
    }
    // The largest rectangle of the screen's shape inside the window, centred.
    const double scale = std::min(static_cast<double>(outW_) / width_, static_cast<double>(outH_) / height_);
    // An 800x600 screen in a 1600x900 window has ratios 2 and 1.5; the smaller gives a 1200x900
    // view at x 200, y 0. The clamp stops rounding from leaving the window or reaching zero.
    const int w = std::clamp(static_cast<int>(std::lround(width_ * scale)), 1, outW_);
    const int h = std::clamp(static_cast<int>(std::lround(height_ * scale)), 1, outH_);
    view_ = {(outW_ - w) / 2, (outH_ - h) / 2, w, h};
}

// False when the view matches the screen pixel for pixel at the corner; the scene is then drawn
// straight to the window without the frame texture.
bool WindowBackend::scaled() const { return view_.x != 0 || view_.y != 0 || view_.w != width_ || view_.h != height_; }

// Takes output pixels counted from the top left. With an 800x600 screen shown as 1200x900 at x
// 200, the point (800, 225) is 600 into the view and becomes (400, 450), as y is flipped. A point
// outside the view is moved to its edge if clamp is set; otherwise the result is false and out is
// left alone.
bool WindowBackend::ToScreen(float x, float y, bool clamp, Vector2& out) const {
    float vx = x - static_cast<float>(view_.x), vy = y - static_cast<float>(view_.y);
    const float w = static_cast<float>(std::max(view_.w, 1)), h = static_cast<float>(std::max(view_.h, 1));
    if (vx < 0 || vy < 0 || vx > w || vy > h) {
        if (!clamp) return false;
        vx = std::clamp(vx, 0.0f, w);
        vy = std::clamp(vy, 0.0f, h);
    }
    out = {vx * static_cast<float>(width_) / w, static_cast<float>(height_) - vy * static_cast<float>(height_) / h};
    return true;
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

    // Window coordinates (top-left origin) to screen pixels (bottom-left origin) through the
    // view; the drawable may be larger than the window on high-density displays. A press outside
    // the view is not the game's; a contact that went down inside it is followed to its edge.
    auto toScreen = [&](int x, int y, bool clamp, Vector2& p) {
        int winW = 1, winH = 1;
        SDL_GetWindowSize(window_, &winW, &winH);
        const float sx = static_cast<float>(outW_) / static_cast<float>(std::max(winW, 1));
        const float sy = static_cast<float>(outH_) / static_cast<float>(std::max(winH, 1));
        return ToScreen(static_cast<float>(x) * sx, static_cast<float>(y) * sy, clamp, p);
    };

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // An overlay takes the player's input while it shows; the window's own events (resizing,
        // closing) still reach the window.
        if (WindowOverlay* overlay = liveOverlay()) {
            const bool input = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_MOUSEBUTTONDOWN ||
                               e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION || e.type == SDL_FINGERDOWN ||
                               e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP || e.type == SDL_MOUSEWHEEL;
            if (input) {
                int winW = 1, winH = 1;
                SDL_GetWindowSize(window_, &winW, &winH);
                overlay->HandleEvent(e, static_cast<float>(outW_) / static_cast<float>(std::max(winW, 1)),
                                     static_cast<float>(outH_) / static_cast<float>(std::max(winH, 1)));
                // A press the game saw go down must still come up for it.
                if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT && leftDown_) {
                    leftDown_ = false;
                    Vector2 p;
                    toScreen(e.button.x, e.button.y, true, p);
                    Input::QueuePointer(false, p);
                }
                continue;
            }
        }
        switch (e.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    Resized();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    mustDraw_ = true;
                // Minimised (or hidden by the window manager): the sound pauses until it is back.
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
                    Visibility::SetHidden(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                    Visibility::SetHidden(false);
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
                Vector2 p;
                if (e.button.button == SDL_BUTTON_LEFT && !rightDown_ && down != leftDown_) {
                    if (!toScreen(e.button.x, e.button.y, !down, p)) break;
                    leftDown_ = down;
                    Input::QueuePointer(down, p);
                } else if (e.button.button == SDL_BUTTON_RIGHT && !leftDown_ && down != rightDown_) {
                    // The right button is a mouse's own control (it turns the fairy on the photo
                    // screen), not a second finger.
                    if (!toScreen(e.button.x, e.button.y, !down, p)) break;
                    rightDown_ = down;
                    Input::QueueSecondary(down, p);
                }
                break;
            }
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                const float steps =
                    static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y);
                if (steps != 0) Input::QueueScroll(steps);
                break;
            }
            case SDL_MOUSEMOTION: {
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Vector2 p;
                if (!toScreen(e.motion.x, e.motion.y, rightDown_ || leftDown_, p)) break;  // hovering over a bar
                if (rightDown_)
                    Input::QueueSecondary(true, p);
                else
                    Input::QueuePointer(leftDown_, p);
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
                Vector2 p;
                // Fingers come in fractions of the window.
                const bool placed = ToScreen(e.tfinger.x * static_cast<float>(outW_),
                                             e.tfinger.y * static_cast<float>(outH_), slot >= 0, p);
                if (slot < 0 && e.type == SDL_FINGERDOWN && placed)
                    for (int i = 0; i < 10 && slot < 0; ++i)
                        if (!fingerUsed_[i]) {
                            slot = i;
                            fingerUsed_[i] = true;
                            fingerIds_[i] = id;
                        }
                // More than ten fingers, one we never saw go down, or one that went down on a bar.
                if (slot < 0 || !placed) break;
                const bool down = e.type != SDL_FINGERUP;
                Input::QueueFinger(slot, down, p);
                if (!down) fingerUsed_[slot] = false;
                break;
            }
            default: break;
        }
    }
}

namespace {
Image readTarget(SDL_Renderer* sdl, int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // Reads whichever render target is current, so the caller chooses between the window and the
    // frame texture. Failure gives an empty image.
    if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) != 0) {
        Debug::LogError(std::string("Screen not read: ") + SDL_GetError());
        return {};
    }
    return img;
}
}  // namespace

Image WindowBackend::ReadPixels() {
    if (!sdl_) return {};
    // Once presented, the back buffer's content is undefined, so the scene is drawn again even
    // within the same frame.
    if (!drawnThisFrame() || presented_) Draw();
    if (!frame_ || !scaled()) return readTarget(sdl_, width_, height_);
    // The screen as the scene drew it, without the bars or the scaling.
    SDL_SetRenderTarget(sdl_, frame_);
    Image img = readTarget(sdl_, width_, height_);
    // The window must become the target again, or later drawing would go into the texture.
    SDL_SetRenderTarget(sdl_, nullptr);
    return img;
}

Image WindowBackend::ReadWindowPixels() {
    if (!sdl_) return {};
    if (!drawnThisFrame() || presented_) Draw();
    // Includes the bars and scaling but no overlay, since that is added in Present.
    return readTarget(sdl_, outW_, outH_);
}

void WindowBackend::Draw() {
    if (!renderer_) return;
    // A new picture is waiting, so the next Present may show it.
    presented_ = false;
    int fw = 0, fh = 0;
    if (frame_) SDL_QueryTexture(frame_, nullptr, nullptr, &fw, &fh);
    // The texture is dropped when the scene fits the window directly again, or when the screen
    // size has changed and it no longer matches.
    if (frame_ && (!scaled() || fw != width_ || fh != height_)) {
        SDL_DestroyTexture(frame_);
        frame_ = nullptr;
    }
    if (scaled() && !frame_) {
        frame_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
        if (frame_) {
            // The picture replaces what lies beneath it; blending would let transparent pixels
            // left by the scene mix with the black background. Linear scaling smooths the stretch.
            SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
        } else if (!frameFailed_) {
            // Drawn unscaled in the corner instead; said once, not every frame.
            frameFailed_ = true;
            Debug::LogWarning(std::string("No frame texture for the resized window: ") + SDL_GetError());
        }
    }
    if (!scaled() || !frame_) {
        SDL_SetRenderTarget(sdl_, nullptr);
        Backend::Draw();
        return;
    }
    SDL_SetRenderTarget(sdl_, frame_);
    Backend::Draw();
    SDL_SetRenderTarget(sdl_, nullptr);
    // A clip rectangle still in force would cut off part of the picture copied below.
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    // Clears the whole window to black, which leaves the bars around the view.
    SDL_RenderClear(sdl_);
    const SDL_Rect dst{view_.x, view_.y, view_.w, view_.h};
    SDL_RenderCopy(sdl_, frame_, nullptr, &dst);
}

void WindowBackend::FrameDraw() {
    if (!renderer_) return;
    const bool overlay = liveOverlay() != nullptr;    // drawn over the frame in Present, animated
    if (overlayShown_ && !overlay) mustDraw_ = true;  // one that closed leaves the frame to draw again
    overlayShown_ = overlay;
    if (!mustDraw_ && !overlay && !World::Get().drawRequested() && renderer_->SameAsLastDrawn(width_, height_)) {
        ++keptFrames_;
        return;
    }
    Draw();
    mustDraw_ = false;
}

void WindowBackend::EndOfFrame() {
    ScreenCapture::EndOfFrame();
    if (drawnThisFrame())
        Present();
    else
        Pace();
}

void WindowBackend::Present() {
    // Showing the same back buffer twice would show an undefined picture the second time.
    if (!sdl_ || presented_ || drawnFrame_ < 0) return;
    // Over the whole window, after the frame (and after any reading of the frame's pixels).
    if (WindowOverlay* overlay = liveOverlay()) {
        overlay->Update(Time::deltaTime);
        if (overlay->showing()) {
            SDL_SetRenderTarget(sdl_, nullptr);
            SDL_RenderSetClipRect(sdl_, nullptr);
            overlay->Draw(sdl_, outW_, outH_);
        }
    }
    SDL_RenderPresent(sdl_);
    presented_ = true;
    ++presentedFrames_;
    Pace();
}

void WindowBackend::Pace() {
#ifdef __EMSCRIPTEN__
    return;  // the browser paces the frames (requestAnimationFrame); sleeping would stall the page
#endif
    // Without a working vsync (a virtual display), or on a frame left as it was, the loop would
    // spin; hold it near 60 frames.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq;
    if (spent < 1.0 / 62.0) SDL_Delay(static_cast<Uint32>((1.0 / 62.0 - spent) * 1000.0));
    lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace platform
