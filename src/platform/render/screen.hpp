#pragma once
// The size of the drawing surface in pixels. The backends set it when the window opens or is
// resized; headless runs keep the portrait default.
#include <algorithm>

namespace platform {

struct Screen {
    static inline int width = 1080, height = 1920;
    // A minimised window may report 0x0; keep at least one pixel so aspect and pixel
    // conversions never divide by zero.
    static void SetSize(int w, int h) {
        width = std::max(w, 1);
        height = std::max(h, 1);
    }
};

}  // namespace platform
