/*
 * Turns pointer positions and requests from code into a value from 0 to 1 and lays the handle out
 * for it. Both routes end in one private setter, which snaps, stores, redraws and only then
 * notifies, so a listener already finds the new value and the moved handle. Drawing and pointer
 * handling share one mapping, in which the handle starts at value * (1 - size).
 */
#include "platform/ui/scrollbar.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.hpp"
#include "platform/ui/track.hpp"

namespace platform {

float Scrollbar::Snap(float v) const {
    if (std::isnan(v)) v = 0;
    v = std::clamp(v, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        float n = static_cast<float>(numberOfSteps - 1);
        // With 5 steps n is 4, so 0.6 becomes round(2.4) / 4 = 0.5.
        v = std::round(v * n) / n;
    }
    return v;
}

void Scrollbar::Set(float v, bool notify) {
    float next = Snap(v);
    // A listener that writes the same value back stops here and starts no second round.
    if (next == value_) return;
    value_ = next;
    // While a scene file or a template copy fills the fields, the object is not in the world
    // yet: nothing is placed and nobody is told.
    if (!gameObject().inWorld()) return;
    UpdateVisuals();
    if (!notify) return;
    if (follower_) follower_(value_);
    onValueChanged.Invoke();
}

void Scrollbar::SetSize(float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    if (s == size) return;
    size = s;
    if (gameObject().inWorld()) UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    GameObject* handle = handleRect.get();
    if (!handle || handle == &gameObject()) return;
    Track track(gameObject().GetComponent<RectTransform>(), direction);
    if (!track.valid()) return;
    float s = std::clamp(size, 0.0f, 1.0f);
    // The handle can travel 1 - s: size 0.2 and value 0.5 cover 0.4 to 0.6.
    float from = value_ * (1 - s);
    track.Cover(*handle, from, from + s);
}

void Scrollbar::OnPointerDown(Vector2 screen) {
    Track track(gameObject().GetComponent<RectTransform>(), direction);
    float f;
    if (!interactable || !track.FractionAt(screen, f)) return;
    float s = std::clamp(size, 0.0f, 1.0f);
    float from = value_ * (1 - s);
    // Taken by the handle: keep the grip; on the bar: the handle jumps under the pointer.
    grabOffset_ = (f >= from && f <= from + s) ? f - (from + s / 2) : 0;
    OnDrag(screen);
}

void Scrollbar::OnDrag(Vector2 screen) {
    Track track(gameObject().GetComponent<RectTransform>(), direction);
    float f;
    if (!interactable || !track.FractionAt(screen, f)) return;
    float s = std::clamp(size, 0.0f, 1.0f);
    // A handle as long as the bar has no travel, and the division below would be by zero.
    if (s >= 1) return;
    // Inverse of the layout in UpdateVisuals: size 0.2 and a pointer at 0.5 without grip offset
    // give 0.4 / 0.8 = 0.5.
    SetValue((f - grabOffset_ - s / 2) / (1 - s));
}

void Scrollbar::Describe(TypeBuilder<Scrollbar>& t) {
    t.property<float>(
        "value", [](const Scrollbar& s) { return s.value(); }, [](Scrollbar& s, const float& v) { s.SetValue(v); });
    t.field("numberOfSteps", &Scrollbar::numberOfSteps);
    t.field("direction", &Scrollbar::direction);
    t.property<float>(
        "size", [](const Scrollbar& s) { return s.size; }, [](Scrollbar& s, const float& v) { s.SetSize(v); });
    t.field("handleRect", &Scrollbar::handleRect);
    t.field("onValueChanged", &Scrollbar::onValueChanged);
    t.field("interactable", &Scrollbar::interactable);
}

}  // namespace platform
