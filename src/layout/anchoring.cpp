/*
 * Turns screen pixels and viewport fractions into world positions through the main camera and
 * moves objects there.
 */
#include "layout/anchoring.hpp"

#include "platform/core/ref.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"

namespace anchoring {

namespace {
// Throws when there is no main camera, so neither placing function moves its object then.
platform::Camera& MainCamera() {
    auto* cam = platform::Camera::main();
    if (!cam) throw platform::NullReference("anchoring: no main camera");
    return *cam;
}
}  // namespace

void StickToScreen(platform::Transform& t, platform::Vector3 screenPixel, Axis axis, float offset) {
    const platform::Vector3 edge = MainCamera().ScreenToWorldPoint(screenPixel);
    // Starts from the current position so that the other two coordinates survive.
    platform::Vector3 p = t.position();
    if (axis == Axis::X)
        p.x = edge.x + offset;
    else
        p.y = edge.y + offset;
    t.SetPosition(p);
}

void PlaceAtViewport(platform::Transform& t, platform::Vector3 viewport) {
    t.SetPosition(MainCamera().ViewportToWorldPoint(viewport));
}

platform::Vector3 BottomLeft() { return {0, 0, 0}; }
// On a screen 1080 pixels wide this gives (1080, 0, 0).
platform::Vector3 BottomRight() { return {static_cast<float>(platform::Screen::width), 0, 0}; }
platform::Vector3 TopLeft() { return {0, static_cast<float>(platform::Screen::height), 0}; }

}  // namespace anchoring
