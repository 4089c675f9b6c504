/*
 * Checks the sizes of a camera's RGB picture, then copies its middle columns pixel by pixel into a
 * quarter-turned RGBA frame.
 */
#include "platform/camera/sensor_layout.hpp"

namespace platform {

bool CutToSensorLayout(const std::uint8_t* rgb, std::size_t size, int w, int h, int stride, Image& out) {
    // The last row needs only w * 3 bytes, not a full stride.
    if (!rgb || w <= 0 || h <= 0 || stride < w * 3 ||
        static_cast<std::size_t>(stride) * static_cast<std::size_t>(h - 1) + static_cast<std::size_t>(w) * 3 > size)
        return false;
    // For 640 x 480, cw = 480 * 480 / 640 = 360 and x0 = 140, so columns 140 to 499 are kept.
    const int cw = w > h ? static_cast<int>(static_cast<long long>(h) * h / w) : w;
    const int x0 = (w - cw) / 2;
    const SensorLayout layout{cw, h, true};
    out.width = layout.frameWidth();
    out.height = layout.frameHeight();
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src =
            rgb + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) + static_cast<std::size_t>(x0) * 3;
        for (int x = 0; x < cw; ++x, src += 3) {
            std::uint8_t* dst = out.rgba.data() + layout.FrameIndex(x, y) * 4;
            dst[0] = src[0], dst[1] = src[1], dst[2] = src[2], dst[3] = 255;
        }
    }
    return true;
}

}  // namespace platform
