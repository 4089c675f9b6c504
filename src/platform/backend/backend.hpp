#pragma once
// Where frames are drawn and input comes from. Two kinds: a desktop window (SDL window, the
// accelerated renderer where one exists, events fed into Input) and headless (the software
// renderer on an offscreen surface, drawing only frames whose pixels are needed). Both run the
// same draw pass and hook themselves into the world's frame: input sampling, drawing, and the
// end of the frame where screen captures are written.
//
// A scene is laid out for the screen's shape when it starts. A window resized under a running
// scene keeps the screen (Screen's size, the camera's aspect) and shows it scaled into the
// largest rectangle of that shape, with bars beside or above it; pointer and touches are mapped
// into that rectangle and ignored outside it. The next scene start takes the window's shape.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/image.hpp"
#include "platform/core/math.hpp"
#include "platform/render/renderer.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace platform {

class Backend {
public:
    virtual ~Backend();

    // Opens the drawing surface of that size (pixels), sets Screen's size, installs the hooks
    // and becomes the current backend. False (and logged) when SDL refuses.
    virtual bool Init(int width, int height) = 0;
    // Removes the hooks and frees everything; safe to call twice.
    virtual void Shutdown() = 0;
    // Puts its hooks back after the world was set up anew in the same process (the engine
    // started again, which clears them), keeping its surface and renderer with what they hold.
    void Rejoin() { Attach(); }
    // Window only: moves pending SDL events into Input, the screen size and the clock.
    virtual void PumpEvents() {}
    // Shows the drawn frame (window; once per drawn frame, further calls do nothing); nothing
    // headless. The end-of-frame hook presents by itself.
    virtual void Present() {}
    // The frame drawn last, RGBA, top row first, the size of the screen. When nothing was drawn
    // in the current frame yet, a frame is drawn first, so the pixels are always current.
    virtual Image ReadPixels() = 0;
    // The same frame as a PNG file's bytes (empty on failure). Headless it is encoded from the
    // surface in place, with no copy of the screen beside it.
    virtual std::vector<std::uint8_t> ScreenPng();
    virtual bool headless() const = 0;

    // Draws the world now.
    virtual void Draw();
    bool drawnThisFrame() const;
    int width() const { return width_; }
    int height() const { return height_; }
    Renderer* renderer() const { return renderer_.get(); }

    // The backend that drew last initialised; null when none is open.
    static Backend* Current();

    // Files dropped on the window: each path, on the frame thread while events are pumped.
    using FileDropHandler = std::function<void(const std::string& path)>;
    static void SetFileDropHandler(FileDropHandler handler);

protected:
    // The frame's drawing (the world's draw hook): Draw, unless the backend knows better.
    virtual void FrameDraw() { Draw(); }
    void Attach();  // hooks and Current
    void Detach();
    virtual void EndOfFrame();  // captures, then Present

    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    int width_ = 0, height_ = 0;
    long long drawnFrame_ = -1;
};

class HeadlessBackend : public Backend {
public:
    ~HeadlessBackend() override;
    bool Init(int width = 1080, int height = 1920) override;
    void Shutdown() override;
    Image ReadPixels() override;
    std::vector<std::uint8_t> ScreenPng() override;
    bool headless() const override { return true; }

private:
    SDL_Surface* surface_ = nullptr;
};

class WindowBackend : public Backend {
public:
    ~WindowBackend() override;
    bool Init(int width = 540, int height = 960) override;
    void Shutdown() override;
    void PumpEvents() override;
    void Present() override;
    Image ReadPixels() override;
    bool headless() const override { return false; }
    void Draw() override;
    SDL_Window* window() const { return window_; }
    // What the desktop shows for the window: its title (UTF-8; a page's title in a browser) and
    // its icon.
    void SetTitle(const std::string& title);
    void SetIcon(const Image& icon);

    // The whole window as last drawn, bars included, top row first.
    Image ReadWindowPixels();
    // Where the screen is shown in the window's drawable, pixels from its top-left corner.
    struct ViewRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    ViewRect view() const { return view_; }

    // Frames drawn and presented, and frames left as they were since nothing on screen changed.
    long long presentedFrames() const { return presentedFrames_; }
    long long keptFrames() const { return keptFrames_; }

protected:
    // A frame is drawn and presented only when something on screen changed (a quad, a picture's
    // pixels, the camera), the window needs it again (shown, exposed, resized), an overlay shows,
    // or the frame's pixels are looked at (a capture, a screenshot, the driver's draw).
    void FrameDraw() override;
    void EndOfFrame() override;

private:
    void Pace();              // holds the loop near 60 frames a second without a working vsync
    void Resized();           // the window's drawable changed size: the view follows
    void AdoptWindowShape();  // a scene starts: the screen becomes the whole window
    void FitView();
    bool scaled() const;  // the screen is not the window 1:1
    // A drawable point (top-left origin) to screen pixels; false outside the view unless clamped.
    bool ToScreen(float x, float y, bool clamp, Vector2& out) const;

    SDL_Window* window_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // the screen, drawn here when it is scaled into the window
    bool frameFailed_ = false;
    int outW_ = 0, outH_ = 0;  // the window's drawable
    ViewRect view_;
    bool presented_ = false;  // the back buffer is undefined once shown
    unsigned long long lastCounter_ = 0;
    long long measuredFrame_ = -1;
    unsigned long long lastPresent_ = 0;
    // The right button is held: the pointer's moves go to it.
    bool rightDown_ = false;
    bool mustDraw_ = true;  // the window's contents are lost or stale: the next frame draws
    bool overlayShown_ = false;
    long long presentedFrames_ = 0, keptFrames_ = 0;
    bool leftDown_ = false;
    long long fingerIds_[10] = {};
    bool fingerUsed_[10] = {};
};

}  // namespace platform
