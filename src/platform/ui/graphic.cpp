/*
 * Turns images and labels into world-space quads for the renderer and tells whether a screen point
 * lands on one. Each CollectDraw works out corners from the object's transform, then Finish adds
 * layer, order, colour and clip before the quad goes into the DrawList. The pointer test goes
 * through the virtual GetWorldCorners, so an image is hit where its fitted quad lies and a label
 * over its whole rectangle. Text keeps its last texture and its last best-fit answer between draws
 * and recomputes them only when one of their inputs differs.
 */
#include "platform/ui/graphic.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/text_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace platform {

// ---- Graphic ---------------------------------------------------------------------------------

Canvas* Graphic::canvas() const { return Canvas::Of(gameObject()); }

// Without a canvas above it, the graphic goes to the layer named "UI".
int Graphic::drawLayer() const {
    const Canvas* c = canvas();
    return DrawLayers::IndexOf(c ? c->sortingLayerName : std::string("UI"));
}

// A canvas order of 10 and an own order of 2 give 12; without a canvas the own order stands alone.
int Graphic::drawOrder() const {
    const Canvas* c = canvas();
    return (c ? c->sortingOrder : 0) + sortingOrder;
}

bool Graphic::ContainsScreenPoint(Vector2 screen, const Camera& camera) const {
    Vector3 w[4];
    if (!GetWorldCorners(w)) return false;
    // The corners span a parallelogram in the object's plane; test in its own axes.
    Vector3 ex = w[1] - w[0], ey = w[3] - w[0];
    // The two edges become the x and y columns and corner 0 the origin, so a hit comes back as
    // fractions of the edges: (0.5, 0.5) is the centre at any size or rotation. The unit normal
    // fills the third column so that the matrix can be inverted.
    Matrix4 m;
    const Vector3 cols[3] = {ex, ey, Vector3::Cross(ex, ey).normalized()};
    for (int c = 0; c < 3; ++c) {
        m.at(0, c) = cols[c].x;
        m.at(1, c) = cols[c].y;
        m.at(2, c) = cols[c].z;
    }
    m.at(0, 3) = w[0].x;
    m.at(1, 3) = w[0].y;
    m.at(2, 3) = w[0].z;
    Vector3 p;
    // A zero normal means that an edge has no length or that the edges are parallel; such a matrix
    // has no inverse, so this is tested before the ray is cast.
    if (cols[2] == Vector3{} || !ScreenPointToPlane(camera, screen, m, p)) return false;
    if (p.x < 0 || p.x > 1 || p.y < 0 || p.y > 1) return false;
    ClipRect clip;
    // The clip is a screen rectangle, so it is compared with the screen point and not with the
    // local hit.
    if (RectMask2D::ClipFor(gameObject(), camera, clip) && !ClipContains(clip, screen)) return false;
    return true;
}

// The tint is multiplied in on the quad only, which leaves the authored colour untouched. Without
// a camera the clip fields keep their defaults, as the masks can't be projected.
void Graphic::Finish(DrawQuad& q, const Camera* camera) const {
    q.layer = drawLayer();
    q.order = drawOrder();
    q.color = color * tint;
    if (camera) q.hasClip = RectMask2D::ClipFor(gameObject(), *camera, q.clip);
}

// ---- Image -----------------------------------------------------------------------------------

bool ui::Image::GetWorldCorners(Vector3 out[4]) const {
    // A RectTransform decides the area if there is one, even without a sprite; otherwise the
    // sprite's own bounds do. With neither, the image covers nothing.
    Matrix4 m = transform().localToWorldMatrix();
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        Vector2 a = rect->localMin(), b = rect->localMax();
        // These checks keep zero out of both divisions below, the rectangle's w / h and the
        // sprite's aspect.
        if (preserveAspect && sprite && sprite->w() > 0 && sprite->h() > 0 && b.x != a.x && b.y != a.y) {
            // Fit the sprite inside the rectangle, centred, keeping its proportions.
            float w = b.x - a.x, h = b.y - a.y;
            float aspect = sprite->w() / sprite->h();
            float fw = w, fh = h;
            // A square sprite in a 200 by 100 rectangle has aspect 1 against 2, so the width
            // shrinks to 100 and the height stays. The signs are copied from w and h, so a flipped
            // rectangle stays flipped.
            if (std::fabs(w / h) > aspect)
                fw = std::copysign(std::fabs(h) * aspect, w);
            else
                fh = std::copysign(std::fabs(w) / aspect, h);
            Vector2 c = (a + b) * 0.5f;
            a = {c.x - fw / 2, c.y - fh / 2};
            b = {c.x + fw / 2, c.y + fh / 2};
        }
        out[0] = m.MultiplyPoint({a.x, a.y, 0});
        out[1] = m.MultiplyPoint({b.x, a.y, 0});
        out[2] = m.MultiplyPoint({b.x, b.y, 0});
        out[3] = m.MultiplyPoint({a.x, b.y, 0});
        return true;
    }
    if (!sprite) return false;
    Vector2 a = sprite->boundsMin(), b = sprite->boundsMax();
    out[0] = m.MultiplyPoint({a.x, a.y, 0});
    out[1] = m.MultiplyPoint({b.x, a.y, 0});
    out[2] = m.MultiplyPoint({b.x, b.y, 0});
    out[3] = m.MultiplyPoint({a.x, b.y, 0});
    return true;
}

void ui::Image::CollectDraw(DrawList& list) {
    DrawQuad q;
    if (!GetWorldCorners(q.corners)) return;
    // An image without a texture still adds its quad, just with no texture set.
    if (sprite && sprite->texture()) {
        const auto& tex = sprite->texture();
        // The sprite's rectangle is in texels: x = 32 and w = 64 in a texture 256 wide give u from
        // 0.125 to 0.375. The lower bound of 1 avoids dividing by zero.
        float tw = static_cast<float>(std::max(tex->width(), 1)), th = static_cast<float>(std::max(tex->height(), 1));
        q.texture = tex;
        q.u0 = sprite->x() / tw;
        q.v0 = sprite->y() / th;
        q.u1 = (sprite->x() + sprite->w()) / tw;
        q.v1 = (sprite->y() + sprite->h()) / th;
    }
    Finish(q, list.camera ? list.camera : Camera::main());
    list.Add(std::move(q));
}

// Tint has no entry here, so the feedback of the controls stays out of the described fields.
void ui::Image::Describe(TypeBuilder<ui::Image>& t) {
    t.field("sprite", &ui::Image::sprite);
    t.field("color", &ui::Image::color);
    t.field("raycastTarget", &ui::Image::raycastTarget);
    t.field("preserveAspect", &ui::Image::preserveAspect);
    t.field("sortingOrder", &ui::Image::sortingOrder);
}

// ---- Text ------------------------------------------------------------------------------------

bool Text::GetWorldCorners(Vector3 out[4]) const {
    // The whole rectangle counts, not the glyphs, and a label without a RectTransform can be
    // neither hit nor drawn.
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    rect->GetWorldCorners(out);
    return true;
}

namespace {
enum class HAlign { Left, Center, Right };
enum class VAlign { Upper, Middle, Lower };

// "left" / "center" / "right"; the nine-way names of common layouts ("UpperLeft") read too.
void parseAlignment(std::string a, HAlign& h, VAlign& v) {
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes of
    // UTF-8 text can be.
    std::transform(a.begin(), a.end(), a.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    auto has = [&](const char* w) { return a.find(w) != std::string::npos; };
    // Words are searched for inside the name, so "UpperLeft" gives Upper and Left, "center" gives
    // Center and Middle, and an empty or unknown name gives Left and Middle.
    h = has("right") ? HAlign::Right : has("center") || has("centre") ? HAlign::Center : HAlign::Left;
    v = has("upper") || has("top") ? VAlign::Upper : has("lower") || has("bottom") ? VAlign::Lower : VAlign::Middle;
}
}  // namespace

namespace {
// Size 14 at 2.5 screen pixels per local unit is rasterised at 35. Beyond 256 the texture stops
// growing and the quad stretches it instead.
int pixelsFor(float size, float pixelsPerLocal) {
    return std::clamp(static_cast<int>(std::lround(size * pixelsPerLocal)), 4, 256);
}
// Converts the rectangle's width to texels: 200 units at size 20 rasterised at 40 pixels wrap at
// 400. The size is a divisor and must be above zero, which CollectDraw ensures by returning early.
int wrapFor(float rectWidth, int pixels, float size) {
    return std::max(1, static_cast<int>(rectWidth * static_cast<float>(pixels) / size));
}
}  // namespace

// Walks down from the largest size until the wrapped text fits both ways. The smallest size is
// accepted without measuring, so a text that is too long even then overflows.
float Text::FittedSize(float pixelsPerLocal, float rectWidth, float rectHeight) {
    const int top = resizeTextMaxSize > 0 ? resizeTextMaxSize : fontSize;
    // A minimum above the maximum is pulled down to it; the inner max keeps the clamp's bounds in
    // order.
    const int bottom = std::clamp(resizeTextMinSize, 1, std::max(top, 1));
    // Each miss costs a series of text layouts, so the answer is reused while these inputs stand.
    // Any new setting that affects the layout has to join this comparison.
    if (fitText_ == text && fitPixelsPerLocal_ == pixelsPerLocal && fitWidth_ == rectWidth &&
        fitHeight_ == rectHeight && fitSpacing_ == lineSpacing && fitMin_ == bottom && fitMax_ == top &&
        fitFont_ == fontSize)
        return fitSize_;
    // Steps of a twentieth, as pixel sizes between whole sizes count on a scaled canvas.
    float size = static_cast<float>(top);
    while (size > static_cast<float>(bottom)) {
        const int pixels = pixelsFor(size, pixelsPerLocal);
        const auto e = TextRenderer::Measure(text, pixels, lineSpacing, wrapFor(rectWidth, pixels, size), false, true);
        // Measured extents are in texels: at size 20 rasterised at 40 pixels, a line of 300 texels
        // takes 150 local units.
        const float perTexel = size / static_cast<float>(pixels);
        if (static_cast<float>(e.width) * perTexel <= rectWidth &&
            static_cast<float>(e.height) * perTexel <= rectHeight)
            break;
        size = std::max(static_cast<float>(bottom), size * 0.95f);
    }
    fitText_ = text;
    fitPixelsPerLocal_ = pixelsPerLocal;
    fitWidth_ = rectWidth;
    fitHeight_ = rectHeight;
    fitSpacing_ = lineSpacing;
    fitMin_ = bottom;
    fitMax_ = top;
    fitFont_ = fontSize;
    fitSize_ = size;
    return size;
}

void Text::CollectDraw(DrawList& list) {
    if (text.empty() || fontSize <= 0) return;
    auto* rect = gameObject().GetComponent<RectTransform>();
    const Camera* camera = list.camera ? list.camera : Camera::main();
    if (!rect || !camera) return;

    HAlign h;
    VAlign v;
    parseAlignment(alignment, h, v);

    // Rasterise at the size the label has on screen, so it stays sharp at any scale.
    Vector3 up0 = transform().TransformPoint({0, 0, 0}), up1 = transform().TransformPoint({0, 1, 0});
    // An orthographic view is twice orthographicSize high, so 1080 pixels at size 5 make 108
    // pixels per world unit.
    float pixelsPerUnit =
        camera->orthographicSize > 0 ? static_cast<float>(Screen::height) / (2 * camera->orthographicSize) : 1.0f;
    float pixelsPerLocal = (up1 - up0).magnitude() * pixelsPerUnit;
    // A flipped rectangle has a negative size, but wrapping and fitting need plain lengths.
    const float rectWidth = std::fabs(rect->size.x), rectHeight = std::fabs(rect->size.y);
    const float size = resizeTextForBestFit && rectWidth > 0 && rectHeight > 0
                           ? FittedSize(pixelsPerLocal, rectWidth, rectHeight)
                           : static_cast<float>(fontSize);
    drawnSize_ = size;
    int pixels = pixelsFor(size, pixelsPerLocal);
    TextAlign align = h == HAlign::Right ? TextAlign::Right : h == HAlign::Center ? TextAlign::Center : TextAlign::Left;
    // Lines break at the rectangle's width.
    int wrap = wrapFor(rectWidth, pixels, size);

    // Colour is missing here because it is applied on the quad: recolouring or moving a label
    // keeps its texture, while a scale change that alters the pixel size makes a new one.
    if (!texture_ || drawnText_ != text || drawnPixels_ != pixels || drawnAlign_ != align ||
        drawnSpacing_ != lineSpacing || drawnWrap_ != wrap) {
        texture_ = TextRenderer::Render(text, pixels, align, lineSpacing, wrap, false, true);
        drawnText_ = text;
        drawnPixels_ = pixels;
        drawnAlign_ = align;
        drawnSpacing_ = lineSpacing;
        drawnWrap_ = wrap;
    }
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return;

    // Takes back the rasterising scale, so the label's size in local units follows the font size
    // and not the screen resolution.
    float localPerTexel = size / static_cast<float>(pixels);
    float w = static_cast<float>(texture_->width()) * localPerTexel;
    float th = static_cast<float>(texture_->height()) * localPerTexel;
    Vector2 a = rect->localMin(), b = rect->localMax();
    // In a rectangle from -50 to 50, a label 40 wide starts at -50 for left, 10 for right and -20
    // for centre.
    float x0 = h == HAlign::Left ? a.x : h == HAlign::Right ? b.x - w : (a.x + b.x - w) / 2;
    float y0 = v == VAlign::Lower ? a.y : v == VAlign::Upper ? b.y - th : (a.y + b.y - th) / 2;

    Matrix4 m = transform().localToWorldMatrix();
    DrawQuad q;
    q.texture = texture_;
    q.corners[0] = m.MultiplyPoint({x0, y0, 0});
    q.corners[1] = m.MultiplyPoint({x0 + w, y0, 0});
    q.corners[2] = m.MultiplyPoint({x0 + w, y0 + th, 0});
    q.corners[3] = m.MultiplyPoint({x0, y0 + th, 0});
    Finish(q, camera);
    list.Add(std::move(q));
}

// The texture and fit caches are not described, as they are rebuilt from these fields.
void Text::Describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text);
    t.field("fontSize", &Text::fontSize);
    t.field("color", &Text::color);
    t.field("alignment", &Text::alignment);
    t.field("lineSpacing", &Text::lineSpacing);
    t.field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    t.field("resizeTextMinSize", &Text::resizeTextMinSize);
    t.field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    t.field("raycastTarget", &Text::raycastTarget);
    t.field("sortingOrder", &Text::sortingOrder);
}

}  // namespace platform
