#pragma once
// The run of a scrollbar or slider along its own rectangle: fractions of the way from the start
// end to the finish end, in the direction the control is set to.
#include <string>

#include "platform/core/object.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

class Track {
public:
    // "LeftToRight" (the default), "RightToLeft", "BottomToTop", "TopToBottom".
    Track(const RectTransform* rect, const std::string& direction);
    bool valid() const { return rect_ != nullptr; }

    // The fraction under a screen point (unclamped); false without a camera.
    bool FractionAt(Vector2 screen, float& fraction) const;
    // Moves and resizes an object's rectangle along the run so that it covers [from, to].
    void Cover(GameObject& object, float from, float to) const;
    // Moves an object along the run so that its rectangle's centre sits at a fraction.
    void Center(GameObject& object, float at) const;

private:
    Vector3 pointAt(float fraction) const;  // in the track's local units, on its centre line
    void moveAlong(GameObject& object, float at) const;
    const RectTransform* rect_;
    int axis_ = 0;  // 0: x, 1: y
    bool reversed_ = false;
};

}  // namespace platform
