#pragma once
// A text label placed in the world (not part of an interface canvas). Its letters are drawn as
// given (Arabic arrives in the order of the screen). A label given a box shrinks, as a whole,
// until it fits the box: the room its control leaves it, whatever the language.
#include <memory>
#include <string>

#include "platform/render/draw.hpp"
#include "platform/render/text_renderer.hpp"

namespace platform {

template <class T>
class TypeBuilder;

class TextMesh : public Drawable {
public:
    std::string text;
    int fontSize = 60;           // pixel size the font is rasterised at
    float characterSize = 0.1f;  // world units per font pixel, times ten
    Color color{1, 1, 1, 1};
    // Where the object's origin sits on the text block: Upper/Middle/Lower + Left/Center/Right.
    std::string anchor = "MiddleCenter";
    std::string alignment = "left";    // of the lines within the block
    std::string fontStyle = "Normal";  // "Normal" or "Bold"
    float lineSpacing = 1;
    // The box the block may fill, in the object's local units (0: no bound that way).
    float maxWidth = 0, maxHeight = 0;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void CollectDraw(DrawList& list) override;
    // The rasterised text as last drawn (made now when the text changed); null without a font.
    std::shared_ptr<Texture> texture();
    // Local units per texel of the drawn block: characterSize / 10, less when the box asks.
    float unitScale();
    // The drawn block's corners in local units: bottom-left and top-right.
    bool LocalBlock(Vector2& min, Vector2& max);

    static void Describe(TypeBuilder<TextMesh>& t);

private:
    // What the cached texture was made from; the texture is asked for again only on a change.
    std::string madeText_;
    int madeSize_ = -1;
    std::string madeAlignment_;
    bool madeBold_ = false;
    float madeSpacing_ = 0;
    std::shared_ptr<Texture> texture_;
};

}  // namespace platform
