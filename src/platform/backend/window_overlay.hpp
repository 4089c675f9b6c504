#pragma once
// Something drawn over the game in its window that takes the window's pointer, touch and key
// input while it is showing: a question for a grown-up before the game leaves for a web page.
// The frame loop, the game's drawing and its sound go on underneath; only input is held back.
// Headless runs have no window and never show one.
#include <memory>

union SDL_Event;
struct SDL_Renderer;

namespace platform {

class WindowOverlay {
public:
    virtual ~WindowOverlay() = default;
    // While true the window gives it input and draws it; once false it is dropped.
    virtual bool showing() const = 0;
    // A pointer, touch or key event. Pointer positions are converted to the window's drawable
    // pixels (top-left origin): x * scaleX, y * scaleY; fingers come as fractions of it.
    virtual void HandleEvent(const SDL_Event& e, float scaleX, float scaleY) = 0;
    // Once a frame before drawing, with the frame's seconds.
    virtual void Update(double seconds) = 0;
    // Over the whole drawable (w x h pixels), after the game's frame.
    virtual void Draw(SDL_Renderer* renderer, int w, int h) = 0;
};

// The overlay a window shows (one at a time; a new one replaces the old). Null: none.
void ShowWindowOverlay(std::shared_ptr<WindowOverlay> overlay);
std::shared_ptr<WindowOverlay> CurrentWindowOverlay();

}  // namespace platform
