/*
 * Describes the fields of both box colliders to the type registry and registers the two types by
 * name. The 3D box binds its members directly, while the 2D one converts through getters and
 * setters.
 */
#include "platform/physics/register.hpp"

#include "platform/core/registry.hpp"
#include "platform/physics/physics.hpp"

namespace platform {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.field("center", &BoxCollider::center);
    t.field("size", &BoxCollider::size);
}

// Vector2 is not a field kind of the registry: scene files write these as vectors, z ignored.
void BoxCollider2D::Describe(TypeBuilder<BoxCollider2D>& t) {
    t.property<Vector3>(
        "size",
        [](const BoxCollider2D& c) {
            return Vector3{c.size.x, c.size.y, 0};
        },
        [](BoxCollider2D& c, const Vector3& v) {
            c.size = {v.x, v.y};
        });
    // Reading fills z with 0 and writing drops it, so (3, 2, 7) comes back as (3, 2, 0).
    t.property<Vector3>(
        "offset",
        [](const BoxCollider2D& c) {
            return Vector3{c.offset.x, c.offset.y, 0};
        },
        [](BoxCollider2D& c, const Vector3& v) {
            c.offset = {v.x, v.y};
        });
}

void RegisterPhysicsTypes() {
    Registry::Get().Register<BoxCollider>("BoxCollider");
    Registry::Get().Register<BoxCollider2D>("BoxCollider2D");
}

}  // namespace platform
