/*
 * Tints a button's graphic while it is held and runs onClick for a click, provided the button is
 * interactable, active and enabled.
 */
#include "platform/ui/button.hpp"

#include "platform/core/registry.hpp"
#include "platform/ui/graphic.hpp"

namespace platform {

namespace {
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
}

Graphic* Button::target() const {
    // The button's face: an Image on its object, else any graphic there.
    if (auto* img = gameObject().GetComponent<ui::Image>()) return img;
    return gameObject().GetComponent<Graphic>();
}

void Button::SetPressed(bool pressed) {
    // Only a press is refused. A release must pass even if interactable was cleared meanwhile, or
    // the tint would stay.
    if (pressed && !interactable) pressed = false;
    if (pressed == pressed_) return;
    pressed_ = pressed;
    if (Graphic* g = target()) g->tint = pressed ? kPressedTint : Color{1, 1, 1, 1};
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

void Button::Describe(TypeBuilder<Button>& t) {
    t.field("onClick", &Button::onClick);
    t.field("interactable", &Button::interactable);
}

}  // namespace platform
