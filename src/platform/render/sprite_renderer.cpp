/*
 * Turns sprites and material-textured unit quads into DrawQuad entries for the draw pass. Each
 * CollectDraw returns early when it has nothing to draw, otherwise places the corners through
 * FillQuad, sets colour, layer and order, and moves the quad into the caller's list. Sorting and
 * culling come later, in the renderer. The Describe functions register the fields by name with a
 * TypeBuilder.
 */
#include "platform/render/sprite_renderer.hpp"

#include "platform/core/registry.hpp"

namespace platform {

// Sets the corners only, going round the rectangle from (min, min) by way of (max, min); callers
// fill in everything else.
void FillQuad(DrawQuad& q, const Matrix4& m, Vector2 mn, Vector2 mx) {
    q.corners[0] = m.MultiplyPoint({mn.x, mn.y, 0});
    q.corners[1] = m.MultiplyPoint({mx.x, mn.y, 0});
    q.corners[2] = m.MultiplyPoint({mx.x, mx.y, 0});
    q.corners[3] = m.MultiplyPoint({mn.x, mx.y, 0});
}

// ---- SpriteRenderer ---------------------------------------------------------------------------

void SpriteRenderer::CollectDraw(DrawList& list) {
    if (!sprite || !sprite->texture()) return;
    const auto& tex = sprite->texture();
    // Also keeps the divisions by width and height below from dividing by zero.
    if (tex->width() <= 0 || tex->height() <= 0) return;
    DrawQuad q;
    q.texture = tex;
    // A flip mirrors the picture within its own bounds: the bounds stay, the coordinates swap.
    FillQuad(q, transform().localToWorldMatrix(), sprite->boundsMin(), sprite->boundsMax());
    float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
    // Pixel rectangle to texture fractions: x 64, w 32 on a 256-wide texture gives u0 0.25 and u1
    // 0.375; flipX then swaps them.
    q.u0 = sprite->x() / tw;
    q.u1 = (sprite->x() + sprite->w()) / tw;
    q.v0 = sprite->y() / th;
    q.v1 = (sprite->y() + sprite->h()) / th;
    if (flipX) std::swap(q.u0, q.u1);
    if (flipY) std::swap(q.v0, q.v1);
    q.color = color;
    q.layer = DrawLayers::IndexOf(sortingLayerName);
    q.order = sortingOrder;
    list.Add(std::move(q));
}

Vector3 SpriteRenderer::boundsCenter() const {
    if (!sprite) return transform().position();
    Vector2 mn = sprite->boundsMin(), mx = sprite->boundsMax();
    // The midpoint is taken in local space, then transformed, so bounds (-1, 0) to (3, 2) send (1,
    // 1, 0) through the transform.
    return transform().TransformPoint({(mn.x + mx.x) * 0.5f, (mn.y + mx.y) * 0.5f, 0});
}

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
    t.field("sprite", &SpriteRenderer::sprite);
    t.field("color", &SpriteRenderer::color);
    t.field("flipX", &SpriteRenderer::flipX);
    t.field("flipY", &SpriteRenderer::flipY);
    t.field("sortingLayerName", &SpriteRenderer::sortingLayerName);
    t.field("sortingOrder", &SpriteRenderer::sortingOrder);
}

// ---- Material, MeshRenderer ---------------------------------------------------------------------

void Material::Describe(TypeBuilder<Material>& t) {
    t.field("mainTexture", &Material::mainTexture);
    t.field("color", &Material::color);
}

Material* MeshRenderer::material() {
    if (auto* m = gameObject().GetComponent<Material>()) return m;
    return gameObject().AddComponent<Material>();
}

void MeshRenderer::CollectDraw(DrawList& list) {
    auto* m = gameObject().GetComponent<Material>();
    // Drawing only looks the Material up; material() is what adds one.
    if (!m) return;
    DrawQuad q;
    q.texture = m->mainTexture;  // none: a plain quad in the material's colour
    if (q.texture && (q.texture->width() <= 0 || q.texture->height() <= 0)) return;
    FillQuad(q, transform().localToWorldMatrix(), {-0.5f, -0.5f}, {0.5f, 0.5f});
    q.color = m->color;
    q.layer = DrawLayers::IndexOf(sortingLayerName);
    q.order = sortingOrder;
    list.Add(std::move(q));
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.field("sortingLayerName", &MeshRenderer::sortingLayerName);
    t.field("sortingOrder", &MeshRenderer::sortingOrder);
}

}  // namespace platform
