/*
 * Picks a world point for an object from its components, projects it through the main camera to a
 * pixel that can be tapped, and looks objects up from text.
 */
#include "platform/automation/targets.hpp"

#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

std::optional<Vector3> TargetWorldPoint(const GameObject& object) {
    if (auto* box = object.GetComponent<BoxCollider>()) return object.transform().TransformPoint(box->center);
    if (auto* rect = object.GetComponent<RectTransform>()) return rect->worldCenter();
    if (auto* sr = object.GetComponent<SpriteRenderer>()) {
        if (sr->sprite) {
            // The middle of the sprite's own bounds, so an off-centre pivot doesn't matter: x from
            // -1 to 3 gives 1.
            Vector2 mn = sr->sprite->boundsMin(), mx = sr->sprite->boundsMax();
            return object.transform().TransformPoint({(mn.x + mx.x) / 2, (mn.y + mx.y) / 2, 0});
        }
    }
    return object.transform().position();
}

std::optional<Vector2> TargetScreenPoint(const GameObject& object, bool requireOnScreen) {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    auto world = TargetWorldPoint(object);
    if (!world) return std::nullopt;
    Vector3 s = cam->WorldToScreenPoint(*world);
    // The screen's edges and both clip planes count as inside. Without requireOnScreen the
    // projected point is returned wherever it falls.
    if (requireOnScreen) {
        if (s.x < 0 || s.y < 0 || s.x > Screen::width || s.y > Screen::height) return std::nullopt;
        if (s.z < cam->nearClipPlane || s.z > cam->farClipPlane) return std::nullopt;
    }
    return Vector2{s.x, s.y};
}

GameObject* ResolveTarget(std::string_view target, bool includeInactive) {
    GameObject* o = includeInactive ? GameObject::FindIncludingInactive(target) : GameObject::Find(target);
    // The name search runs only when the first lookup finds nothing, so a path match wins.
    if (!o) o = GameObject::FindByName(target, includeInactive);
    return o;
}

}  // namespace platform
