/*
 * Supplies the current aspect ratio and picks an art object's scale from it; a null object throws
 * before anything changes.
 */
#include "common/screen_fit.hpp"

#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"

float CurrentAspect() {
    if (auto* cam = platform::Camera::main()) return cam->aspect();
    return static_cast<float>(platform::Screen::width) / static_cast<float>(platform::Screen::height);
}

void ApplyAspectFit(platform::GameObject* art, float aspect, const AspectFitScales& scales) {
    if (!art) throw platform::NullReference("aspect fit: art object missing");
    const double a = aspect;
    auto& t = art->transform();
    // At 0.75 this test and the next both hold, so the second scale replaces the first.
    if (a > 0.63) t.SetLocalScale(scales.above063);
    if (a > 0.7) t.SetLocalScale(scales.above07);
    if (a < 0.6) t.SetLocalScale(scales.below06);
}
