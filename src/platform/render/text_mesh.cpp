#include "platform/render/text_mesh.hpp"

#include "platform/core/registry.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace platform {

std::shared_ptr<Texture> TextMesh::texture() {
    if (!texture_ || madeText_ != text || madeSize_ != fontSize || madeAlignment_ != alignment ||
        madeSpacing_ != lineSpacing) {
        texture_ = TextRenderer::Render(text, fontSize, ParseTextAlign(alignment), lineSpacing);
        madeText_ = text;
        madeSize_ = fontSize;
        madeAlignment_ = alignment;
        madeSpacing_ = lineSpacing;
    }
    return texture_;
}

void TextMesh::CollectDraw(DrawList& list) {
    if (text.empty()) return;
    auto tex = texture();
    if (!tex) return;
    const float unit = characterSize * 0.1f;
    const float w = static_cast<float>(tex->width()) * unit, h = static_cast<float>(tex->height()) * unit;
    // Anchor: which point of the block lies on the object's origin.
    float fx = 0.5f, fy = 0.5f;  // fractions from the bottom-left
    if (anchor.starts_with("Upper")) fy = 1;
    if (anchor.starts_with("Lower")) fy = 0;
    if (anchor.ends_with("Left")) fx = 0;
    if (anchor.ends_with("Right")) fx = 1;
    DrawQuad q;
    q.texture = std::move(tex);
    FillQuad(q, transform().localToWorldMatrix(), {-fx * w, -fy * h}, {(1 - fx) * w, (1 - fy) * h});
    q.color = color;
    q.layer = DrawLayers::IndexOf(sortingLayerName);
    q.order = sortingOrder;
    list.Add(std::move(q));
}

void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.field("text", &TextMesh::text);
    t.field("fontSize", &TextMesh::fontSize);
    t.field("characterSize", &TextMesh::characterSize);
    t.field("color", &TextMesh::color);
    t.field("anchor", &TextMesh::anchor);
    t.field("alignment", &TextMesh::alignment);
    t.field("lineSpacing", &TextMesh::lineSpacing);
    t.field("sortingLayerName", &TextMesh::sortingLayerName);
    t.field("sortingOrder", &TextMesh::sortingOrder);
}

}  // namespace platform
