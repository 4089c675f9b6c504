#pragma once
// The interface rectangle of an object: a size in local units around a pivot, carried through
// the object's transform so that scale and rotation apply to interface controls as to sprites.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/render/draw.hpp"

namespace platform {

template <class T>
class TypeBuilder;
class Camera;

class RectTransform : public Component {
public:
    Vector3 size{1, 1, 0};         // width, height in local units
    Vector3 pivot{0.5f, 0.5f, 0};  // fractions of the size, from the bottom-left corner

    // The rectangle in local units: min is the bottom-left corner, max the top-right.
    Vector2 localMin() const { return {-pivot.x * size.x, -pivot.y * size.y}; }
    Vector2 localMax() const { return {(1 - pivot.x) * size.x, (1 - pivot.y) * size.y}; }
    Vector2 localCenter() const { return (localMin() + localMax()) * 0.5f; }

    // Bottom-left, bottom-right, top-right, top-left.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;
    Vector3 worldCenter() const;

    // The screen-aligned box around the projected corners, through the main camera (or the given
    // one). False when there is no camera.
    bool GetScreenRect(ClipRect& out, const Camera* camera = nullptr) const;

    // Where the view ray through a screen pixel meets this rectangle's plane, in local units.
    // False without a camera or when the plane is seen edge-on.
    bool ScreenPointToLocal(Vector2 screen, Vector3& local, const Camera* camera = nullptr) const;
    bool ContainsScreenPoint(Vector2 screen, const Camera* camera = nullptr) const;

    static void Describe(TypeBuilder<RectTransform>& t);
};

// Shared by everything that maps the pointer onto a plane of the scene.
bool ScreenPointToPlane(const Camera& camera, Vector2 screen, const Matrix4& localToWorld, Vector3& local);

inline bool ClipContains(const ClipRect& r, Vector2 p) {
    return p.x >= r.x0 && p.x <= r.x1 && p.y >= r.y0 && p.y <= r.y1;
}
inline ClipRect ClipIntersect(const ClipRect& a, const ClipRect& b) {
    ClipRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    if (r.x1 < r.x0) r.x1 = r.x0;
    if (r.y1 < r.y0) r.y1 = r.y0;
    return r;
}

}  // namespace platform
