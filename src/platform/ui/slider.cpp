/*
 * Keeps a number inside a range, optionally whole, and places a handle and a fill for it. The raw
 * request is stored beside the fitted value, and a change of range or rounding fits that request
 * again. Dragging yields a fraction of the track, which is converted to the range and then takes
 * the same setter as code does.
 */
#include "platform/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.hpp"
#include "platform/ui/track.hpp"

namespace platform {

float Slider::Fit(float v) const {
    if (std::isnan(v)) v = min_;
    // The bounds may arrive the wrong way round, and std::clamp needs the lower one first.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    // Stored before the early return, so a request that fits to the current value still counts
    // when the range changes.
    asked_ = v;
    float next = Fit(v);
    if (next == value_) return;
    value_ = next;
    // Scene files and template copies fill the fields before the object is in the world.
    if (!gameObject().inWorld()) return;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke();
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(asked_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    // A request for 5 shows 1 in the range 0 to 1; raising the maximum to 10 brings back 5.
    Set(asked_, true);
}

void Slider::SetWholeNumbers(bool w) {
    whole_ = w;
    Set(asked_, true);
}

float Slider::normalizedValue() const {
    if (max_ == min_) return 0;
    // With reversed bounds both differences are negative: 7 in a range from 10 to 0 gives -3 / -10
    // = 0.3.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + std::clamp(n, 0.0f, 1.0f) * (max_ - min_)); }

void Slider::UpdateVisuals() {
    Track track(gameObject().GetComponent<RectTransform>(), direction);
    if (!track.valid()) return;
    float n = normalizedValue();
    // A part that is the slider's own object is skipped, since moving it would move the track it
    // is measured on.
    if (GameObject* fill = fillRect.get(); fill && fill != &gameObject()) track.Cover(*fill, 0, n);
    if (GameObject* handle = handleRect.get(); handle && handle != &gameObject()) track.Center(*handle, n);
}

void Slider::OnDrag(Vector2 screen) {
    Track track(gameObject().GetComponent<RectTransform>(), direction);
    float f;
    if (!interactable || !track.FractionAt(screen, f)) return;
    SetNormalizedValue(f);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    // Range first, so that a copy of the fields in this order lands on the same value.
    t.property<float>(
        "minValue", [](const Slider& s) { return s.minValue(); }, [](Slider& s, const float& v) { s.SetMinValue(v); });
    t.property<float>(
        "maxValue", [](const Slider& s) { return s.maxValue(); }, [](Slider& s, const float& v) { s.SetMaxValue(v); });
    t.property<bool>(
        "wholeNumbers", [](const Slider& s) { return s.wholeNumbers(); },
        [](Slider& s, const bool& v) { s.SetWholeNumbers(v); });
    t.property<float>(
        "value", [](const Slider& s) { return s.value(); }, [](Slider& s, const float& v) { s.SetValue(v); });
    t.field("handleRect", &Slider::handleRect);
    t.field("fillRect", &Slider::fillRect);
    t.field("direction", &Slider::direction);
    t.field("onValueChanged", &Slider::onValueChanged);
    t.field("interactable", &Slider::interactable);
}

}  // namespace platform
