#pragma once
// A value between a minimum and a maximum, shown by a handle (and an optional fill) along the
// slider's rectangle and set by dragging inside it or by code; every change fires onValueChanged.
#include <string>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace platform {

template <class T>
class TypeBuilder;

class Slider : public Behaviour {
public:
    Ref<GameObject> handleRect;
    Ref<GameObject> fillRect;
    std::string direction = "LeftToRight";  // also "RightToLeft", "BottomToTop", "TopToBottom"
    Event onValueChanged;
    bool interactable = true;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Changing the range or the rounding keeps the value asked for last, re-fitted, so the
    // order in which a scene file lists the fields does not matter.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool w);

    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void UpdateVisuals();
    void OnPointerDown(Vector2 screen) { OnDrag(screen); }
    void OnDrag(Vector2 screen);

    void OnEnable() override { UpdateVisuals(); }

    static void Describe(TypeBuilder<Slider>& t);

private:
    void Set(float v, bool notify);
    float Fit(float v) const;
    float value_ = 0;
    float asked_ = 0;  // the value last asked for, before clamping and rounding
    float min_ = 0, max_ = 1;
    bool whole_ = false;
};

}  // namespace platform
