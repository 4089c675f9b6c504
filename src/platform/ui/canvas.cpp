/*
 * Finds, by walking from an object up through its parents, its nearest canvas and its combined
 * clip rectangle, and tells whether a canvas lets the pointer through.
 */
#include "platform/ui/canvas.hpp"

#include "platform/core/registry.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

Canvas* Canvas::Of(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.field("sortingLayerName", &Canvas::sortingLayerName);
    t.field("sortingOrder", &Canvas::sortingOrder);
}

bool GraphicRaycaster::Allows(const Canvas* canvas) {
    if (!canvas) return false;
    auto* r = canvas->gameObject().GetComponent<GraphicRaycaster>();
    return r && r->isActiveAndEnabled();
}

bool RectMask2D::ClipFor(const GameObject& object, const Camera& camera, ClipRect& out) {
    bool any = false;
    for (const GameObject* o = &object; o; o = o->parent()) {
        auto* mask = o->GetComponent<RectMask2D>();
        if (!mask || !mask->enabled()) continue;
        auto* rect = o->GetComponent<RectTransform>();
        ClipRect r;
        if (!rect || !rect->GetScreenRect(r, &camera)) continue;
        // The first rectangle is taken whole, as out holds no result yet; later ones narrow it, so
        // spans 0 to 100 and 50 to 200 leave 50 to 100.
        out = any ? ClipIntersect(out, r) : r;
        any = true;
    }
    return any;
}

}  // namespace platform
