#pragma once
// A bar with a handle: value 0..1 (optionally in steps), changed by dragging or by code; every
// change of the value fires onValueChanged, whoever made it.
#include <functional>
#include <string>

#include "platform/core/event.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

namespace platform {

template <class T>
class TypeBuilder;

class Scrollbar : public Behaviour {
public:
    int numberOfSteps = 0;                  // 0 or 1: continuous
    std::string direction = "LeftToRight";  // "LeftToRight", "BottomToTop", "TopToBottom"
    float size = 0.2f;                      // the handle's share of the bar
    Ref<GameObject> handleRect;
    Event onValueChanged;
    bool interactable = true;

    float value() const { return value_; }
    // Clamps to 0..1 and snaps to the steps; fires onValueChanged when the value changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    void SetSize(float s);

    // Places the handle for the current value and size.
    void UpdateVisuals();

    // Pointer handling, from the event system.
    void OnPointerDown(Vector2 screen);
    void OnDrag(Vector2 screen);

    // A scroll view that follows this bar hears of every change before the bound calls run.
    void SetFollower(std::function<void(float)> follower) { follower_ = std::move(follower); }

    void OnEnable() override { UpdateVisuals(); }

    static void Describe(TypeBuilder<Scrollbar>& t);

private:
    void Set(float v, bool notify);
    float Snap(float v) const;
    float value_ = 0;
    float grabOffset_ = 0;  // where on the handle the pointer took it, as a fraction of the bar
    std::function<void(float)> follower_;
};

}  // namespace platform
