#pragma once
// Interface graphics: what an interface element draws and where the pointer can reach it.
// Image draws a sprite over its rectangle, Text a rasterised label inside it. Both take their
// draw layer and order from the nearest Canvas and their clip from the RectMask2Ds above them.
#include <memory>
#include <string>

#include "platform/assets/texture.hpp"
#include "platform/render/draw.hpp"
#include "platform/render/text_renderer.hpp"

namespace platform {

template <class T>
class TypeBuilder;
class Camera;
class Canvas;

class Graphic : public Drawable {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    int sortingOrder = 0;  // added to the canvas's order

    // Feedback of the controls (a pressed button darkens); multiplies color, never saved.
    Color tint{1, 1, 1, 1};

    Canvas* canvas() const;
    int drawLayer() const;
    int drawOrder() const;

    // The four corners this graphic covers (bottom-left, bottom-right, top-right, top-left).
    // False when it covers nothing.
    virtual bool GetWorldCorners(Vector3 out[4]) const = 0;
    // Whether the pointer at a screen point lands on this graphic, masks included (canvas
    // permission and draw order are the event system's business).
    bool ContainsScreenPoint(Vector2 screen, const Camera& camera) const;

protected:
    // Sets layer, order, tinted colour and clip on a quad with its corners already set.
    void Finish(DrawQuad& q, const Camera* camera) const;
};

// "Image" in scene files; its own namespace keeps it apart from the pixel buffer platform::Image.
namespace ui {

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;

    bool GetWorldCorners(Vector3 out[4]) const override;
    void CollectDraw(DrawList& list) override;

    static void Describe(TypeBuilder<Image>& t);
};

}  // namespace ui

// Lines whose first letter is right-to-left (Arabic in its joined forms, in reading order) are
// turned around after breaking, so they read from the right.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 14;               // glyph size in the rectangle's local units (canvases are scaled to suit)
    std::string alignment = "left";  // "left", "center" or "right"
    float lineSpacing = 1;           // lines break at the rectangle's width
    // Best fit: the size shrinks from resizeTextMaxSize (0: fontSize) down to at most
    // resizeTextMinSize until the broken lines fit the rectangle, both ways.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 1;
    int resizeTextMaxSize = 0;

    bool GetWorldCorners(Vector3 out[4]) const override;
    void CollectDraw(DrawList& list) override;
    // The glyph size the label is drawn at (after best fit), in local units.
    float drawnFontSize() const { return drawnSize_; }

    static void Describe(TypeBuilder<Text>& t);

private:
    float FittedSize(float pixelsPerLocal, float rectWidth, float rectHeight);

    // The label drawn last, kept so that an unchanged label is not rasterised again.
    std::shared_ptr<Texture> texture_;
    std::string drawnText_;
    TextAlign drawnAlign_ = TextAlign::Left;
    int drawnPixels_ = 0, drawnWrap_ = 0;
    float drawnSpacing_ = 0;
    float drawnSize_ = 0;
    // What the best fit was worked out for, and its answer.
    std::string fitText_;
    float fitPixelsPerLocal_ = 0, fitWidth_ = 0, fitHeight_ = 0, fitSpacing_ = 0, fitSize_ = 0;
    int fitMin_ = 0, fitMax_ = 0, fitFont_ = 0;
};

}  // namespace platform
