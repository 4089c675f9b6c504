/*
 * Ties the interface component classes to their type names in one call on the shared registry.
 */
#include "platform/ui/register.hpp"

#include "platform/core/registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/scrollbar.hpp"
#include "platform/ui/slider.hpp"

namespace platform {

void RegisterUiTypes() {
    auto& r = Registry::Get();
    r.Register<RectTransform>("RectTransform");
    r.Register<Canvas>("Canvas");
    r.Register<GraphicRaycaster>("GraphicRaycaster");
    r.Register<RectMask2D>("RectMask2D");
    // The class sits in the ui namespace but its registered name is plain "Image", so the two
    // differ only here.
    r.Register<ui::Image>("Image");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Scrollbar>("Scrollbar");
    r.Register<ScrollRect>("ScrollRect");
    r.Register<Slider>("Slider");
}

}  // namespace platform
