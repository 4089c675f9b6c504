#pragma once
// Where a pixel of the upright (portrait) camera view lands in a frame laid out as a phone's
// sensor delivers it: the frame is the view turned a quarter, so its width is the view's height.
// Back cameras are turned one way and front cameras the other; the screen turns the frame back by
// 270 degrees, and a front camera's negative x scale then gives the mirror picture.
#include <cstddef>
#include <cstdint>

#include "platform/assets/image.hpp"

namespace platform {

struct SensorLayout {
    int viewWidth = 0, viewHeight = 0;
    bool front = false;

    int frameWidth() const { return viewHeight; }
    int frameHeight() const { return viewWidth; }

    // Pixel index (not byte offset) in the frame of the view pixel (x, y), top-left origins.
    std::size_t FrameIndex(int x, int y) const {
        const int u = front ? viewHeight - 1 - y : y;
        const int v = front ? x : viewWidth - 1 - x;
        return static_cast<std::size_t>(v) * static_cast<std::size_t>(frameWidth()) + static_cast<std::size_t>(u);
    }
};

// A camera's upright RGB picture (rows of `stride` bytes) cut to portrait around its centre (a
// landscape picture keeps its height and loses its sides: the view is h*h/w wide) and laid out
// as a front camera's frame in `out`. False, leaving `out` alone, when `size` bytes cannot hold
// the whole picture.
bool CutToSensorLayout(const std::uint8_t* rgb, std::size_t size, int w, int h, int stride, Image& out);

}  // namespace platform
