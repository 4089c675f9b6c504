/*
 * Maps an interface rectangle between local, world and screen space. Size and pivot give the local
 * corners, the object's transform carries them into the world, and a camera projects them to the
 * screen. The way back casts a view ray onto the rectangle's plane and compares the hit in local
 * units, so rotation and scale need no special case.
 */
#include "platform/ui/rect_transform.hpp"

#include <cmath>

#include "platform/core/registry.hpp"
#include "platform/render/camera.hpp"

namespace platform {

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    Vector2 a = localMin(), b = localMax();
    out[0] = {a.x, a.y, 0};
    out[1] = {b.x, a.y, 0};
    out[2] = {b.x, b.y, 0};
    out[3] = {a.x, b.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    Matrix4 m = transform().localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(out[i]);
}

Vector3 RectTransform::worldCenter() const {
    Vector2 c = localCenter();
    return transform().TransformPoint({c.x, c.y, 0});
}

bool RectTransform::GetScreenRect(ClipRect& out, const Camera* camera) const {
    if (!camera) camera = Camera::main();
    if (!camera) return false;
    Vector3 w[4];
    GetWorldCorners(w);
    // The first corner seeds the box and the others widen it, so a rotated rectangle gets a box
    // larger than itself.
    Vector3 s = camera->WorldToScreenPoint(w[0]);
    out = {s.x, s.y, s.x, s.y};
    for (int i = 1; i < 4; ++i) {
        s = camera->WorldToScreenPoint(w[i]);
        out.x0 = std::min(out.x0, s.x);
        out.y0 = std::min(out.y0, s.y);
        out.x1 = std::max(out.x1, s.x);
        out.y1 = std::max(out.y1, s.y);
    }
    return true;
}

bool ScreenPointToPlane(const Camera& camera, Vector2 screen, const Matrix4& localToWorld, Vector3& local) {
    // The view ray under the pixel (orthographic: every ray runs along the camera's forward axis).
    Vector3 origin = camera.ScreenToWorldPoint({screen.x, screen.y, 0});
    Vector3 dir = camera.ScreenToWorldPoint({screen.x, screen.y, 1}) - origin;
    Vector3 p0 = localToWorld.translation();
    // The normal is not normalised and shrinks with the object's scale: 0.01 on both axes leaves a
    // length of 0.0001, so the edge-on limit below must be tiny.
    Vector3 n = Vector3::Cross(localToWorld.MultiplyVector({1, 0, 0}), localToWorld.MultiplyVector({0, 1, 0}));
    float denom = Vector3::Dot(n, dir);
    if (std::fabs(denom) < 1e-12f) return false;
    // Solves Dot(n, origin + dir * t - p0) = 0 for t, the point where the ray crosses the plane.
    float t = Vector3::Dot(n, p0 - origin) / denom;
    local = localToWorld.Inverse().MultiplyPoint(origin + dir * t);
    return true;
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector3& local, const Camera* camera) const {
    if (!camera) camera = Camera::main();
    if (!camera) return false;
    return ScreenPointToPlane(*camera, screen, transform().localToWorldMatrix(), local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, const Camera* camera) const {
    Vector3 p;
    if (!ScreenPointToLocal(screen, p, camera)) return false;
    Vector2 a = localMin(), b = localMax();
    // A negative size flips the rectangle; it still covers the span between its corners.
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

// Only size and pivot are described; corners and centre are derived from them at each call.
void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
    t.field("size", &RectTransform::size);
    t.field("pivot", &RectTransform::pivot);
}

}  // namespace platform
