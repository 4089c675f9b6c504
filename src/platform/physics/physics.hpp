#pragma once
// Picking: box colliders and ray tests against them. Controllers cast rays from the camera
// themselves; interface controls have their own event system.
#include <limits>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {

template <class T>
class TypeBuilder;

// An oriented box in world space: the object's transform (rotation and scale included) applied
// to the box (center, size). A zero extent still counts as a thin slab, since flat 2D
// colliders are authored with size z = 0.
class BoxCollider : public Behaviour {
public:
    ~BoxCollider() override;

    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};

    void OnEnable() override;
    void OnDisable() override;

    // Entry distance along the ray (0 when the ray starts inside), or a negative value on a miss.
    float IntersectRay(const Ray& ray) const;

    static void Describe(TypeBuilder<BoxCollider>& t);
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    float distance = 0;
    Vector3 point;
    GameObject* gameObject() const { return collider ? &collider->gameObject() : nullptr; }
};

class Physics {
public:
    // The nearest enabled collider of an active object hit within maxDistance of the ray's origin.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity());
    // Every such hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray,
                                              float maxDistance = std::numeric_limits<float>::infinity());
};

// A rectangle in the object's plane (x, y of its transform), tested against world points with
// z ignored.
class BoxCollider2D : public Behaviour {
public:
    Vector2 size{1, 1};
    Vector2 offset{0, 0};

    bool OverlapPoint(Vector2 worldPoint) const;

    static void Describe(TypeBuilder<BoxCollider2D>& t);
};

}  // namespace platform
