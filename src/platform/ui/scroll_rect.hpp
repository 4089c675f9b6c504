#pragma once
// A scroll view: dragging moves the content inside the viewport, with inertia after release and
// elastic ends; the linked scrollbars and the content position follow each other both ways.
// A release carries on at the speed the content moved over the last tenth of a second of the
// drag, as a phone's own scroll views do, and slows by decelerationRate each second.
#include <array>
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/scrollbar.hpp"

namespace platform {

template <class T>
class TypeBuilder;

class ScrollRect : public Behaviour {
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;  // its RectTransform (and usually a RectMask2D); none: this object
    bool horizontal = true;
    bool vertical = true;
    std::string movementType = "Elastic";  // "Elastic", "Clamped", "Unrestricted"
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;

    // 0 = content at its start end (left, bottom), 1 = at its finish end (right, top).
    float normalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);

    // Viewport units per second: while dragging, as measured so far; after release, the glide.
    Vector2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // Pointer handling, from the event system.
    void OnBeginDrag(Vector2 screen);
    void OnDrag(Vector2 screen);
    void OnEndDrag();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<ScrollRect>& t);

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    bool Measure(Bounds& view, Bounds& contentBounds, Vector3& position) const;
    Vector2 Offset(const Bounds& view, const Bounds& contentBounds, Vector2 delta) const;
    void MoveContentTo(Vector3 position);  // content pivot, in viewport units
    void UpdateScrollbars();
    void Link(bool on);
    bool PointerInView(Vector2 screen, Vector3& local) const;
    // The drag's recent content positions, and the speed they give at a time.
    void Track(Vector3 position);
    Vector2 TrackedVelocity(double now) const;

    struct Sample {
        double time;
        Vector2 position;
    };
    std::array<Sample, 32> samples_{};  // a ring, newest at samples_[(first_ + count_ - 1) % size]
    std::size_t first_ = 0, count_ = 0;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector3 pointerStart_;
    Vector3 contentStart_;
    bool syncing_ = false;                 // the bars are being set from the content: do not move it back
    bool synced_ = false;                  // the bars have been set from the content once since enabling
    const Scrollbar* follower_ = nullptr;  // the bar whose new value is moving the content
    Ref<Scrollbar> linked_[2];             // the bars that follow this view
};

}  // namespace platform
