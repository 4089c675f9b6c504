/*
 * Converts between fractions of a control's run and places on its rectangle. The direction is
 * reduced to an axis and a reversed flag, so the rest of the code handles a single component.
 * Objects are placed by taking their centre into the track's local space, changing it along the
 * run and turning it back into a world position.
 */
#include "platform/ui/track.hpp"

#include <cmath>

namespace platform {

namespace {
float& comp(Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
float comp(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }
float comp(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

Track::Track(const RectTransform* rect, const std::string& direction) : rect_(rect) {
    // An unknown direction counts as left to right.
    axis_ = (direction == "BottomToTop" || direction == "TopToBottom") ? 1 : 0;
    reversed_ = direction == "TopToBottom" || direction == "RightToLeft";
}

Vector3 Track::pointAt(float fraction) const {
    Vector2 a = rect_->localMin(), b = rect_->localMax();
    float t = reversed_ ? 1 - fraction : fraction;
    Vector2 c = rect_->localCenter();
    Vector3 p{c.x, c.y, 0};
    comp(p, axis_) = comp(a, axis_) + t * (comp(b, axis_) - comp(a, axis_));
    return p;
}

bool Track::FractionAt(Vector2 screen, float& fraction) const {
    Vector3 local;
    if (!rect_ || !rect_->ScreenPointToLocal(screen, local)) return false;
    float a = comp(rect_->localMin(), axis_), b = comp(rect_->localMax(), axis_);
    if (b == a) return false;
    float t = (comp(local, axis_) - a) / (b - a);
    fraction = reversed_ ? 1 - t : t;
    return true;
}

// Uses rect_ without a check; Cover and Center test it first.
void Track::moveAlong(GameObject& object, float at) const {
    // Move only along the run: the object's centre keeps its place across it.
    Transform& t = object.transform();
    Vector3 center = t.position();
    if (auto* r = object.GetComponent<RectTransform>()) center = r->worldCenter();
    Vector3 inTrack = rect_->transform().InverseTransformPoint(center);
    Vector3 target = pointAt(at);
    comp(inTrack, axis_) = comp(target, axis_);
    Vector3 moved = rect_->transform().TransformPoint(inTrack);
    // The pivot need not be the centre, so the object is shifted by the distance its centre has to
    // go.
    t.SetPosition(t.position() + (moved - center));
}

void Track::Cover(GameObject& object, float from, float to) const {
    if (!rect_) return;
    if (auto* r = object.GetComponent<RectTransform>()) {
        // Length along the run, converted from the track's units to the object's.
        Vector3 unit{};
        comp(unit, axis_) = 1;
        float trackScale = rect_->transform().localToWorldMatrix().MultiplyVector(unit).magnitude();
        float ownScale = object.transform().localToWorldMatrix().MultiplyVector(unit).magnitude();
        // A track 200 long and a span of 0.4 to 0.6 give 40; an object whose world scale is twice
        // the track's then gets size 20.
        float length = std::fabs(comp(rect_->size, axis_)) * std::fabs(to - from);
        if (ownScale > 0) comp(r->size, axis_) = length * trackScale / ownScale;
    }
    // Placed after resizing, because with an off-centre pivot the new size shifts the centre.
    moveAlong(object, (from + to) / 2);
}

void Track::Center(GameObject& object, float at) const {
    if (rect_) moveAlong(object, at);
}

}  // namespace platform
