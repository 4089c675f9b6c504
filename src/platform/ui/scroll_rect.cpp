/*
 * Scrolls a content object behind a viewport by drag, inertia, spring and scrollbars, with all
 * arithmetic in the viewport's local units. Measure yields the bounds, Offset tells how far the
 * content must go to close a gap at an edge, and MoveContentTo applies a move and refreshes the
 * bars. A drag records content positions in a ring of samples; their slope becomes velocity_ at
 * release, and LateUpdate uses it up frame by frame. The flags syncing_ and follower_ keep the
 * view and its bars from answering each other's changes.
 */
#include "platform/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scrollbar.hpp"

namespace platform {

namespace {

// Picks x for axis 0 and y otherwise, so the loops below treat both directions with one body.
float& at(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float at(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float& at(Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far the content goes when pulled past its end: less and less, never a whole view.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // A pull of 100 past the end of a view of 200 moves the content about 43: 100 * 0.55 / 200 =
    // 0.275, and (1 - 1 / 1.275) * 200 = 43.1. The sign of the pull is kept.
    return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target; the speed is carried between frames.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x), 0.368 at x = 1, and stays between 0 and 1 for long frames, so the
    // spring can't blow up.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    if ((target - current > 0) == (out > target)) {  // overshot: stop on the target
        out = target;
        speed = 0;
    }
    return out;
}

// The speed at release is measured over this much of the drag's end; a drag whose content has
// not moved for longer than kStopped (and more than a frame) before the release is let go at
// rest. The release itself brings no new movement: it keeps the speed the drag had.
constexpr double kHorizon = 0.1;
constexpr double kStopped = 0.04;

// Small against the view, so the same rules hold whatever units a scene uses.
float Tiny(float viewSize) { return std::max(std::fabs(viewSize), 1e-6f) * 1e-5f; }
// In speed per second: a view of 500 units comes to rest below 0.5 units per second.
float StopSpeed(float viewSize) { return std::max(std::fabs(viewSize), 1e-6f) * 1e-3f; }

}  // namespace

// Fails without content or without a RectTransform on the viewport, and callers must not use the
// outputs then. An unset viewport means this object itself.
bool ScrollRect::Measure(Bounds& view, Bounds& contentBounds, Vector3& position) const {
    GameObject* c = content.get();
    GameObject* vo = viewport.get() ? viewport.get() : &gameObject();
    auto* viewRect = vo->GetComponent<RectTransform>();
    if (!c || !viewRect) return false;
    view = {viewRect->localMin(), viewRect->localMax()};
    Matrix4 toView = vo->transform().worldToLocalMatrix();
    position = toView.MultiplyPoint(c->transform().position());
    auto* rect = c->GetComponent<RectTransform>();
    // Content without a rectangle counts as a single point at its position.
    if (!rect) {
        contentBounds = {{position.x, position.y}, {position.x, position.y}};
        return true;
    }
    Vector3 w[4];
    rect->GetWorldCorners(w);
    Vector3 p = toView.MultiplyPoint(w[0]);
    contentBounds = {{p.x, p.y}, {p.x, p.y}};
    // All four corners are needed because the content may be rotated against the viewport; the
    // bounds are the box around them.
    for (int i = 1; i < 4; ++i) {
        p = toView.MultiplyPoint(w[i]);
        contentBounds.min = {std::min(contentBounds.min.x, p.x), std::min(contentBounds.min.y, p.y)};
        contentBounds.max = {std::max(contentBounds.max.x, p.x), std::max(contentBounds.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float excess = at(view.size(), axis) - at(contentBounds.size(), axis);
        if (excess <= 0) continue;
        float pivot = axis == 0 ? rect->pivot.x : rect->pivot.y;
        // Content 40 wide from 0 to 40 in a view of 100 has an excess of 60. Pivot 0 puts the
        // centre at 50 and the bounds at 0 to 100, so the left edge holds; pivot 1 gives -60 to
        // 40, so the right edge holds.
        float center = (at(contentBounds.min, axis) + at(contentBounds.max, axis)) / 2 - excess * (pivot - 0.5f);
        float half = at(view.size(), axis) / 2;
        at(contentBounds.min, axis) = center - half;
        at(contentBounds.max, axis) = center + half;
    }
    return true;
}

// Returns the correction to add after a trial move by delta. With the view at 0 to 100 and content
// at 0 to 300, a delta of 20 opens a gap at the start and yields -20. It is zero while no gap
// opens, on a locked axis and for "Unrestricted".
Vector2 ScrollRect::Offset(const Bounds& view, const Bounds& contentBounds, Vector2 delta) const {
    Vector2 offset;
    if (movementType == "Unrestricted") return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float lo = at(contentBounds.min, axis) + at(delta, axis);
        float hi = at(contentBounds.max, axis) + at(delta, axis);
        float toMin = at(view.min, axis) - lo;  // negative: a gap at the start end
        float toMax = at(view.max, axis) - hi;  // positive: a gap at the finish end
        float eps = Tiny(at(view.size(), axis));
        if (toMin < -eps)
            at(offset, axis) = toMin;
        else if (toMax > eps)
            at(offset, axis) = toMax;
    }
    return offset;
}

float ScrollRect::normalizedPosition(int axis) const {
    Bounds view, c;
    Vector3 pos;
    if (!Measure(view, c, pos)) return 0;
    float hidden = at(c.size(), axis) - at(view.size(), axis);
    float lo = at(c.min, axis), vlo = at(view.min, axis);
    // With nothing hidden there is no range to divide by, so the answer is just one end or the
    // other.
    if (hidden <= Tiny(at(view.size(), axis))) return lo < vlo ? 1.0f : 0.0f;
    // Content of 300 in a view of 100 hides 200; with its start 50 before the view's, the position
    // is 0.25. Content pulled past an end gives values outside 0 to 1.
    return (vlo - lo) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    Bounds view, c;
    Vector3 pos;
    if (!Measure(view, c, pos)) return;
    float hidden = at(c.size(), axis) - at(view.size(), axis);
    float newMin = at(view.min, axis) - value * hidden;
    Vector3 next = pos;
    at(next, axis) += newMin - at(c.min, axis);
    // This return comes before the speed is cleared, so setting the position the content already
    // has does not stop a glide.
    if (std::fabs(at(next, axis) - at(pos, axis)) <= Tiny(at(view.size(), axis))) return;
    MoveContentTo(next);
    at(velocity_, axis) = 0;
}

// Takes a position in view units. Locked axes and depth are replaced by the current values, so
// callers may pass a full position without checking the axes.
void ScrollRect::MoveContentTo(Vector3 position) {
    GameObject* c = content.get();
    if (!c) return;
    GameObject* vo = viewport.get() ? viewport.get() : &gameObject();
    Matrix4 fromView = vo->transform().localToWorldMatrix();
    Vector3 current = vo->transform().worldToLocalMatrix().MultiplyPoint(c->transform().position());
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    position.z = current.z;
    if (position == current) return;
    c->transform().SetPosition(fromView.MultiplyPoint(position));
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    Bounds view, c;
    Vector3 pos;
    if (!Measure(view, c, pos)) return;
    Vector2 offset = Offset(view, c, {});
    // Setting a bar can call the handler installed by Link, which would move the content again;
    // the handler returns while this flag is up.
    syncing_ = true;
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).get();
        if (!bar || bar == follower_) continue;
        float contentSize = at(c.size(), axis);
        // The handle shrinks while the content is pulled past its end: with a view of 100, content
        // of 400 and a pull of 20 it is 0.2 instead of 0.25.
        float shown = at(view.size(), axis) - std::fabs(at(offset, axis));
        bar->SetSize(contentSize > 0 ? std::clamp(shown / contentSize, 0.0f, 1.0f) : 1.0f);
        bar->SetValue(normalizedPosition(axis));
    }
    syncing_ = false;
}

// Brings the installed handlers in line with the assigned bars. A bar already linked is left
// alone, so LateUpdate can call this each frame; a replaced bar loses its handler first.
void ScrollRect::Link(bool on) {
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = (axis == 0 ? horizontalScrollbar : verticalScrollbar).get();
        Scrollbar* linked = linked_[axis].get();
        if (linked && (linked != bar || !on)) linked->SetFollower(nullptr);
        if (linked != bar || !on) linked_[axis].reset();
        if (!on || !bar || linked == bar) continue;
        // The handler holds references and looks them up at each call, as the bar may outlive this
        // view.
        Ref<ScrollRect> self = ref<ScrollRect>();
        Ref<Scrollbar> barRef = bar->ref<Scrollbar>();
        bar->SetFollower([self, barRef, axis](float value) {
            ScrollRect* s = self.get();
            if (!s || s->syncing_ || !s->isActiveAndEnabled()) return;
            // The bar already holds this value: leave it as set, so it is not rounded back.
            s->follower_ = barRef.get();
            s->SetNormalizedPosition(axis, value);
            // Must be cleared again, or later updates would go on skipping this bar.
            s->follower_ = nullptr;
        });
        linked_[axis] = barRef;
    }
}

void ScrollRect::OnEnable() {
    Link(true);
    // Leaves the first update of the bars to LateUpdate, once the view can be measured.
    synced_ = false;
}

void ScrollRect::OnDisable() {
    Link(false);
    dragging_ = false;
    velocity_ = {};
}

// Converts the pointer to view units. It does not test whether the pointer is inside the view, so
// a drag goes on past the edge.
bool ScrollRect::PointerInView(Vector2 screen, Vector3& local) const {
    GameObject* vo = viewport.get() ? viewport.get() : &gameObject();
    auto* viewRect = vo->GetComponent<RectTransform>();
    return viewRect && viewRect->ScreenPointToLocal(screen, local);
}

void ScrollRect::Track(Vector3 position) {
    const Vector2 p{position.x, position.y};
    const double now = Time::time;
    if (count_ > 0) {
        Sample& newest = samples_[(first_ + count_ - 1) % samples_.size()];
        if (newest.time >= now) {  // moved again within the same frame: where it ended counts
            newest.position = p;
            return;
        }
        // The newest sample keeps its old time, and that age is how TrackedVelocity notices a
        // pause.
        if (newest.position == p) return;  // held still: no movement to learn from
    }
    // A full ring drops its oldest sample by moving first_ on one place.
    if (count_ == samples_.size()) {
        first_ = (first_ + 1) % samples_.size();
        --count_;
    }
    samples_[(first_ + count_) % samples_.size()] = {now, p};
    ++count_;
}

Vector2 ScrollRect::TrackedVelocity(double now) const {
    if (count_ < 2) return {};
    const Sample& newest = samples_[(first_ + count_ - 1) % samples_.size()];
    // At 60 frames a second the limit is kStopped; at 20 it is 1.5 * 0.05 = 0.075, so a single
    // slow frame isn't taken for a pause.
    if (now - newest.time > std::max(kStopped, 1.5 * static_cast<double>(Time::deltaTime))) return {};
    // A least-squares line through the samples of the last kHorizon: steady against an uneven
    // frame, exact for an even movement.
    double n = 0, st = 0, sx = 0, sy = 0, stt = 0, stx = 0, sty = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const Sample& q = samples_[(first_ + i) % samples_.size()];
        const double t = q.time - newest.time;
        if (t < -kHorizon - 1e-9) continue;
        n += 1;
        st += t;
        sx += q.position.x;
        sy += q.position.y;
        stt += t * t;
        stx += t * q.position.x;
        sty += t * q.position.y;
    }
    // For samples at -0.02 s and 0 s with x at 0 and 10, d is 0.0004 and the slope 0.2 / 0.0004 =
    // 500 units per second. A d of zero means no spread in time, hence no slope.
    const double d = n * stt - st * st;
    if (n < 2 || d <= 0) return {};
    return {static_cast<float>((n * stx - st * sx) / d), static_cast<float>((n * sty - st * sy) / d)};
}

void ScrollRect::OnBeginDrag(Vector2 screen) {
    Bounds view, c;
    Vector3 pos, local;
    // If this fails, dragging_ is not set here, and without it OnDrag and OnEndDrag do nothing.
    if (!Measure(view, c, pos) || !PointerInView(screen, local)) return;
    pointerStart_ = local;
    contentStart_ = pos;
    dragging_ = true;
    velocity_ = {};
    first_ = count_ = 0;
    Track(pos);
}

void ScrollRect::OnDrag(Vector2 screen) {
    if (!dragging_) return;
    Bounds view, c;
    Vector3 pos, local;
    if (!Measure(view, c, pos) || !PointerInView(screen, local)) return;
    // Measured from the start of the drag and not from the last frame, so rounding and the rubber
    // resistance don't add up.
    Vector3 next = contentStart_ + (local - pointerStart_);
    Vector2 offset = Offset(view, c, {next.x - pos.x, next.y - pos.y});
    // The correction first puts the content back on its limit; "Elastic" then lets part of the
    // pull through again.
    next.x += offset.x;
    next.y += offset.y;
    if (movementType == "Elastic") {
        if (offset.x != 0) next.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) next.y -= RubberDelta(offset.y, view.size().y);
    }
    MoveContentTo(next);
    // Measured again because locked axes may have kept the content from reaching next; the samples
    // must show where it really went.
    if (Measure(view, c, pos)) Track(pos);
}

void ScrollRect::OnEndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    velocity_ = inertia ? TrackedVelocity(Time::time) : Vector2{};
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
}

void ScrollRect::LateUpdate() {
    float dt = Time::deltaTime;
    Bounds view, c;
    Vector3 pos;
    // Bars may be assigned after this view was enabled (code building a view).
    Link(true);
    // No step is taken while time stands still, though the bars have been linked by then.
    if (dt <= 0 || !Measure(view, c, pos)) return;
    if (!synced_) {
        // The bars start where the authored content is.
        synced_ = true;
        UpdateScrollbars();
    }
    Vector2 offset = Offset(view, c, {});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector3 next = pos;
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = at(velocity_, axis);
            float stop = StopSpeed(at(view.size(), axis));
            if (!(axis == 0 ? horizontal : vertical)) {
                speed = 0;
            } else if (movementType == "Elastic" && at(offset, axis) != 0) {
                // The offset leads to the nearest valid position, and elasticity serves as the
                // spring's smoothing time.
                at(next, axis) = SmoothDamp(at(pos, axis), at(pos, axis) + at(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < stop) speed = 0;
            } else if (inertia) {
                // The rate is the share of speed kept per second: 0.25 leaves half after half a
                // second, however many frames that took.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < stop) speed = 0;
                at(next, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        // The whole step is checked against the limits before it is applied, so the content stops
        // at the edge and never shows a gap for a frame.
        if (movementType == "Clamped") {
            Vector2 back = Offset(view, c, {next.x - pos.x, next.y - pos.y});
            next.x += back.x;
            next.y += back.y;
        }
        MoveContentTo(next);
    }
    // Keeps the speed current during the drag, falling to zero when the pointer rests.
    if (dragging_) velocity_ = TrackedVelocity(Time::time);
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.field("content", &ScrollRect::content);
    t.field("viewport", &ScrollRect::viewport);
    t.field("horizontal", &ScrollRect::horizontal);
    t.field("vertical", &ScrollRect::vertical);
    t.field("movementType", &ScrollRect::movementType);
    t.field("elasticity", &ScrollRect::elasticity);
    t.field("inertia", &ScrollRect::inertia);
    t.field("decelerationRate", &ScrollRect::decelerationRate);
    t.field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    t.field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    // The normalised positions have no field behind them: writing one moves the content and stops
    // its glide on that axis, and has no effect before content is set.
    t.property<float>(
        "horizontalNormalizedPosition", [](const ScrollRect& s) { return s.normalizedPosition(0); },
        [](ScrollRect& s, const float& v) { s.SetNormalizedPosition(0, v); });
    t.property<float>(
        "verticalNormalizedPosition", [](const ScrollRect& s) { return s.normalizedPosition(1); },
        [](ScrollRect& s, const float& v) { s.SetNormalizedPosition(1, v); });
}

}  // namespace platform
