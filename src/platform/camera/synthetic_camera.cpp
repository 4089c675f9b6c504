/*
 * Draws moving test pictures and delivers them through the same interface as a real camera. A
 * source's TakeFrame turns the game clock into a frame number and, when that number has changed,
 * calls Render, which paints from back to front: sky and ground, flag, clock, sun. All drawing
 * goes through Painter, which takes upright view coordinates and does the quarter turn for each
 * pixel. A picture depends only on the device index, its facing and the time.
 */
#include "platform/camera/synthetic_camera.hpp"

#include <algorithm>
#include <cmath>

#include "platform/camera/sensor_layout.hpp"
#include "platform/core/time.hpp"

namespace platform {

namespace {

constexpr double kFramesPerSecond = 30;
constexpr int kWarmUpPolls = 3;  // a real camera takes a moment before its first frame

struct Rgb {
    std::uint8_t r, g, b;
};

struct Palette {
    Rgb top, bottom, ground, stripe;
};

// Chosen by device index modulo 4, so devices 0 and 4 share their colours.
constexpr Palette kPalettes[] = {
    {{120, 196, 255}, {255, 205, 225}, {120, 200, 120}, {90, 160, 90}},
    {{150, 235, 190}, {255, 245, 190}, {236, 170, 110}, {200, 130, 80}},
    {{200, 170, 255}, {255, 220, 180}, {110, 190, 200}, {70, 150, 170}},
    {{255, 190, 140}, {255, 240, 220}, {170, 150, 230}, {130, 110, 200}},
};

// Holds references only: the layout and the frame must outlive it, and the frame must have its
// full size before the first Set.
class Painter {
public:
    Painter(const SensorLayout& layout, Image& frame) : layout_(layout), frame_(frame) {}

    // Covers the pixel by `alpha` (0..1) with the colour; edges get a fraction, so shapes are smooth.
    void Set(int x, int y, Rgb c, double alpha = 1) {
        // Shapes may reach outside the view because clipping happens here. Disc and Line also rely
        // on the alpha test, since they pass zero or negative values for pixels beyond their edge.
        if (x < 0 || y < 0 || x >= layout_.viewWidth || y >= layout_.viewHeight || alpha <= 0) return;
        std::uint8_t* p = frame_.rgba.data() + layout_.FrameIndex(x, y) * 4;
        // Shapes pass their distance inside the edge as alpha, which can be far above 1; without
        // the cap the blend would overshoot the colour.
        const double a = std::min(alpha, 1.0);
        p[0] = static_cast<std::uint8_t>(std::lround(p[0] + (c.r - p[0]) * a));
        p[1] = static_cast<std::uint8_t>(std::lround(p[1] + (c.g - p[1]) * a));
        p[2] = static_cast<std::uint8_t>(std::lround(p[2] + (c.b - p[2]) * a));
        p[3] = 255;
    }

    // Filled disc with an optional rim, clipped to the view.
    void Disc(double cx, double cy, double r, Rgb fill, Rgb rim, double rimWidth) {
        // The box is one pixel larger on each side than the disc, to leave room for the soft edge.
        const int x0 = static_cast<int>(std::floor(cx - r - 1)), x1 = static_cast<int>(std::ceil(cx + r + 1));
        const int y0 = static_cast<int>(std::floor(cy - r - 1)), y1 = static_cast<int>(std::ceil(cy + r + 1));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const double inner = r - rimWidth;
                // The rim goes first and the fill blends over its inner edge, so no background
                // shows between them. With r = 50 and rimWidth = 7 the fill is solid up to d =
                // 42.5 and gone at 43.5, while the rim fades out at 50.5.
                if (rimWidth > 0 && d > inner - 0.5) Set(x, y, rim, r + 0.5 - d);
                Set(x, y, fill, rimWidth > 0 ? inner + 0.5 - d : r + 0.5 - d);
            }
    }

    // A thick segment from (ax, ay) to (bx, by).
    void Line(double ax, double ay, double bx, double by, double half, Rgb c) {
        const int x0 = static_cast<int>(std::floor(std::min(ax, bx) - half - 1));
        const int x1 = static_cast<int>(std::ceil(std::max(ax, bx) + half + 1));
        const int y0 = static_cast<int>(std::floor(std::min(ay, by) - half - 1));
        const int y1 = static_cast<int>(std::ceil(std::max(ay, by) + half + 1));
        // The lower bound avoids a division by zero when both ends coincide; the segment is then a
        // round dot.
        const double dx = bx - ax, dy = by - ay, len2 = std::max(dx * dx + dy * dy, 1e-9);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5 - ax, py = y + 0.5 - ay;
                // Position of the nearest point along the segment, 0 at a and 1 at b. Clamping it
                // measures pixels past an end from that end, which rounds the caps.
                const double k = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
                Set(x, y, c, half + 0.5 - std::hypot(px - k * dx, py - k * dy));
            }
    }

    void Rect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, c);
    }

private:
    const SensorLayout& layout_;
    Image& frame_;
};

std::uint8_t mix(std::uint8_t a, std::uint8_t b, double k) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * k));
}

class SyntheticSource : public CaptureSource {
public:
    SyntheticSource(int index, bool front) : index_(index), front_(front) {}
    void Start() override {
        playing_ = true;
        polls_ = 0;
        // Forgets the last frame number, so a restart can deliver a picture even if the clock has
        // not moved.
        lastFrame_ = -1;
    }
    void Stop() override { playing_ = false; }
    bool TakeFrame(Image& frame) override {
        // Polls count from 1 after a Start, so the first two return false and the third may
        // deliver.
        if (!playing_ || ++polls_ < kWarmUpPolls) return false;
        const long long n = static_cast<long long>(std::floor(Time::time * kFramesPerSecond));
        // A frame loop faster than 30 a second gets each picture once: times 1.01 and 1.02 both
        // give n = 30.
        if (n == lastFrame_) return false;
        lastFrame_ = n;
        SyntheticCameras::Render(index_, front_, static_cast<double>(n) / kFramesPerSecond, frame);
        return true;
    }

private:
    int index_;
    bool front_;
    bool playing_ = false;
    int polls_ = 0;
    long long lastFrame_ = -1;
};

std::string deviceName(int i) { return "Synthetic camera " + std::to_string(i + 1); }

}  // namespace

std::vector<WebCamDevice> SyntheticCameras::Devices() {
    std::vector<WebCamDevice> out;
    // Odd indexes face front. Open repeats this rule and rebuilds the same names, so the two must
    // change together.
    for (int i = 0; i < count_; ++i) out.push_back({deviceName(i), i % 2 == 1});
    return out;
}

std::unique_ptr<CaptureSource> SyntheticCameras::Open(const std::string& name) {
    for (int i = 0; i < count_; ++i)
        if (deviceName(i) == name) return std::make_unique<SyntheticSource>(i, i % 2 == 1);
    throw CameraError("no camera named \"" + name + "\"");
}

void SyntheticCameras::Render(int index, bool front, double t, Image& frame) {
    // The upright view is portrait: the frame's height wide, its width tall.
    const SensorLayout layout{kFrameHeight, kFrameWidth, front};
    const int W = layout.viewWidth, H = layout.viewHeight;
    frame.width = layout.frameWidth();
    frame.height = layout.frameHeight();
    // Old pixels may remain in a reused buffer, but the background pass below covers the whole
    // view at full alpha.
    frame.rgba.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4);
    const Palette& pal = kPalettes[static_cast<std::size_t>(index) % std::size(kPalettes)];
    Painter paint(layout, frame);

    // Sky, then ground with stripes drifting to the right.
    const int horizon = H * 4 / 5;
    // The stripes move 90 pixels a second and are 36 wide along a row, so the pattern repeats
    // after 72 pixels, or 0.8 seconds.
    const int drift = static_cast<int>(std::lround(t * 90));
    for (int y = 0; y < H; ++y) {
        const double k = static_cast<double>(y) / horizon;
        const Rgb sky{mix(pal.top.r, pal.bottom.r, k), mix(pal.top.g, pal.bottom.g, k),
                      mix(pal.top.b, pal.bottom.b, k)};
        for (int x = 0; x < W; ++x) {
            if (y < horizon)
                paint.Set(x, y, sky);
            else
                paint.Set(x, y, ((x - drift + y + 4096) / 36) % 2 ? pal.stripe : pal.ground);
        }
    }

    // Everything sits within the middle 55 % of the width, which a phone's narrow screen still
    // shows of the picture. A flag at the top left, so a turned or mirrored picture shows.
    paint.Rect(128, 150, 136, 260, {90, 70, 60});
    paint.Rect(136, 150, 196, 190, {240, 80, 110});

    // A clock whose hand goes round every four seconds.
    const double cx = 316, cy = 200, r = 50;
    paint.Disc(cx, cy, r, {255, 255, 255}, {110, 90, 160}, 7);
    // With y growing downwards, the hand points up at t = 0 and right at t = 1, so it turns
    // clockwise.
    const double a = t * 2 * kPi / 4 - kPi / 2;
    paint.Line(cx, cy, cx + std::cos(a) * r * 0.78, cy + std::sin(a) * r * 0.78, 5, {220, 40, 70});
    paint.Disc(cx, cy, 8, {110, 90, 160}, {110, 90, 160}, 0);

    // A sun bouncing across the sky, with a face.
    const double bx = W / 2.0 + std::sin(t * 1.1) * 80;
    // The absolute sine gives the sharp turn of a bounce. With horizon = 512 the centre moves
    // between 442 and 260, so the lower edge stays above the ground at 500.
    const double by = horizon - 70 - std::fabs(std::sin(t * 2.4)) * (horizon - 330);
    paint.Disc(bx, by, 58, {255, 214, 64}, {255, 150, 40}, 6);
    paint.Disc(bx - 18, by - 12, 7, {80, 50, 40}, {80, 50, 40}, 0);
    paint.Disc(bx + 18, by - 12, 7, {80, 50, 40}, {80, 50, 40}, 0);
    paint.Line(bx - 18, by + 18, bx, by + 26, 4, {200, 80, 60});
    paint.Line(bx, by + 26, bx + 18, by + 18, 4, {200, 80, 60});
}

}  // namespace platform
