#pragma once
// A text label placed in the world (not part of an interface canvas).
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
    std::string alignment = "left";  // of the lines within the block
    float lineSpacing = 1;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void CollectDraw(DrawList& list) override;
    // The rasterised text as last drawn (made now when the text changed); null without a font.
    std::shared_ptr<Texture> texture();

    static void Describe(TypeBuilder<TextMesh>& t);

private:
    // What the cached texture was made from; the texture is asked for again only on a change.
    std::string madeText_;
    int madeSize_ = -1;
    std::string madeAlignment_;
    float madeSpacing_ = 0;
    std::shared_ptr<Texture> texture_;
};

}  // namespace platform
