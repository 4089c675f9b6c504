/*
 * Turns a world-space text label into one textured quad for the draw list. CollectDraw takes the
 * corners from LocalBlock, which scales the texture's size by unitScale, and all three rest on
 * texture(), which keeps the last rasterised text and renders again when one of its inputs
 * differs. Because that check runs on each call, the public fields can be changed at any time
 * without telling the label.
 */
#include "platform/render/text_mesh.hpp"

#include <algorithm>

#include "platform/core/registry.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace platform {

std::shared_ptr<Texture> TextMesh::texture() {
    const bool bold = fontStyle == "Bold" || fontStyle == "bold";
    // Colour, anchor and the box are not compared, since they change the quad and not its pixels.
    // A null result stays in texture_, so the next call asks again.
    if (!texture_ || madeText_ != text || madeSize_ != fontSize || madeAlignment_ != alignment ||
        madeSpacing_ != lineSpacing || madeBold_ != bold) {
        texture_ = TextRenderer::Render(text, fontSize, ParseTextAlign(alignment), lineSpacing, 0, bold);
        madeBold_ = bold;
        madeText_ = text;
        madeSize_ = fontSize;
        madeAlignment_ = alignment;
        madeSpacing_ = lineSpacing;
    }
    return texture_;
}

float TextMesh::unitScale() {
    const float unit = characterSize * 0.1f;
    auto tex = texture();
    if (!tex || unit <= 0) return unit;
    // A 400 x 100 texture at characterSize 0.1 has a unit of 0.01 and measures 4 x 1; a maxWidth
    // of 2 makes fit 0.5 and the result 0.005. Starting at 1 means a small block is never
    // enlarged.
    float fit = 1;
    const float w = static_cast<float>(tex->width()) * unit, h = static_cast<float>(tex->height()) * unit;
    if (maxWidth > 0 && w > maxWidth) fit = std::min(fit, maxWidth / w);
    if (maxHeight > 0 && h > maxHeight) fit = std::min(fit, maxHeight / h);
    return unit * fit;
}

bool TextMesh::LocalBlock(Vector2& min, Vector2& max) {
    if (text.empty()) return false;
    auto tex = texture();
    if (!tex) return false;
    const float unit = unitScale();
    const float w = static_cast<float>(tex->width()) * unit, h = static_cast<float>(tex->height()) * unit;
    // Anchor: which point of the block lies on the object's origin.
    float fx = 0.5f, fy = 0.5f;  // fractions from the bottom-left
    // A 4 x 1 block with "UpperLeft" gets fx 0 and fy 1, so it spans (0, -1) to (4, 0).
    if (anchor.starts_with("Upper")) fy = 1;
    if (anchor.starts_with("Lower")) fy = 0;
    if (anchor.ends_with("Left")) fx = 0;
    if (anchor.ends_with("Right")) fx = 1;
    min = {-fx * w, -fy * h};
    max = {(1 - fx) * w, (1 - fy) * h};
    return true;
}

void TextMesh::CollectDraw(DrawList& list) {
    Vector2 a, b;
    if (!LocalBlock(a, b)) return;
    DrawQuad q;
    q.texture = texture();
    FillQuad(q, transform().localToWorldMatrix(), a, b);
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
    t.field("fontStyle", &TextMesh::fontStyle);
    t.field("lineSpacing", &TextMesh::lineSpacing);
    t.field("maxWidth", &TextMesh::maxWidth);
    t.field("maxHeight", &TextMesh::maxHeight);
    t.field("sortingLayerName", &TextMesh::sortingLayerName);
    t.field("sortingOrder", &TextMesh::sortingOrder);
}

}  // namespace platform
