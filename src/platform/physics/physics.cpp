#include "platform/physics/physics.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Colliders that are enabled on active objects, so a ray test does not walk the scene.
// Never destroyed: a collider still alive while the program's statics are torn down leaves it then.
std::vector<BoxCollider*>& liveColliders() {
    static auto* list = new std::vector<BoxCollider*>();
    return *list;
}

void forget(BoxCollider* c) {
    auto& list = liveColliders();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

// Thickness given to a flat box along its missing axis, in world units.
constexpr float kSlabThickness = 1e-4f;

}  // namespace

BoxCollider::~BoxCollider() { forget(this); }

void BoxCollider::OnEnable() {
    auto& list = liveColliders();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void BoxCollider::OnDisable() { forget(this); }

float BoxCollider::IntersectRay(const Ray& ray) const {
    Vector3 dir = ray.direction.normalized();
    if (dir == Vector3{}) return -1;

    // The box's full edges in world space; the box is centre + sum of t_i * edge_i, |t_i| <= 1/2.
    Matrix4 m = transform().localToWorldMatrix();
    Vector3 edge[3] = {m.MultiplyVector({size.x, 0, 0}), m.MultiplyVector({0, size.y, 0}),
                       m.MultiplyVector({0, 0, size.z})};
    int flat = -1;
    for (int i = 0; i < 3; ++i)
        if (edge[i].magnitude() < kSlabThickness) {
            if (flat >= 0) return -1;  // a line or a point: nothing to hit
            flat = i;
        }
    if (flat >= 0) {
        Vector3 n = Vector3::Cross(edge[(flat + 1) % 3], edge[(flat + 2) % 3]).normalized();
        if (n == Vector3{}) return -1;
        edge[flat] = n * kSlabThickness;
    }

    Matrix4 box;
    Vector3 c = m.MultiplyPoint(center);
    const Vector3 cols[4] = {edge[0], edge[1], edge[2], c};
    for (int k = 0; k < 4; ++k) {
        box.at(0, k) = cols[k].x;
        box.at(1, k) = cols[k].y;
        box.at(2, k) = cols[k].z;
    }
    // An affine map keeps the ray parameter, so distances found in box space are world distances.
    Matrix4 inv = box.Inverse();
    Vector3 o = inv.MultiplyPoint(ray.origin);
    Vector3 d = inv.MultiplyVector(dir);

    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    const float oc[3] = {o.x, o.y, o.z}, dc[3] = {d.x, d.y, d.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(dc[i]) < 1e-12f) {
            if (oc[i] < -0.5f || oc[i] > 0.5f) return -1;  // parallel to this slab and outside it
            continue;
        }
        float t0 = (-0.5f - oc[i]) / dc[i], t1 = (0.5f - oc[i]) / dc[i];
        if (t0 > t1) std::swap(t0, t1);
        tEnter = std::max(tEnter, t0);
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return -1;
    }
    if (tExit < 0) return -1;  // behind the origin
    return std::max(tEnter, 0.0f);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    std::vector<RaycastHit> hits;
    Vector3 dir = ray.direction.normalized();
    for (BoxCollider* c : liveColliders()) {
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        float t = c->IntersectRay(ray);
        if (t < 0 || t > maxDistance) continue;
        hits.push_back({c, t, ray.origin + dir * t});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    bool found = false;
    Vector3 dir = ray.direction.normalized();
    for (BoxCollider* c : liveColliders()) {
        if (c->destroyed() || !c->isActiveAndEnabled()) continue;
        float t = c->IntersectRay(ray);
        if (t < 0 || t > maxDistance || (found && t >= hit.distance)) continue;
        hit = {c, t, ray.origin + dir * t};
        found = true;
    }
    return found;
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    // Solve the object's x/y map for the local point; a zero scale leaves no area to hit.
    Matrix4 m = transform().localToWorldMatrix();
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1);
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float px = worldPoint.x - m.at(0, 3), py = worldPoint.y - m.at(1, 3);
    float lx = (d * px - b * py) / det, ly = (-c * px + a * py) / det;
    return std::fabs(lx - offset.x) <= std::fabs(size.x) * 0.5f && std::fabs(ly - offset.y) <= std::fabs(size.y) * 0.5f;
}

}  // namespace platform
