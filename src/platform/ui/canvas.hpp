#pragma once
// Interface roots and what they allow: a Canvas gives its interface elements a draw layer and
// order, its GraphicRaycaster lets the pointer reach them, and a RectMask2D clips its descendants
// to its own rectangle, for drawing and for touching alike.
#include <string>

#include "platform/core/object.hpp"
#include "platform/render/draw.hpp"

namespace platform {

template <class T>
class TypeBuilder;
class Camera;

class Canvas : public Component {
public:
    std::string sortingLayerName = "UI";
    int sortingOrder = 0;

    // The nearest Canvas on the object or above it; null when there is none.
    static Canvas* Of(const GameObject& object);

    static void Describe(TypeBuilder<Canvas>& t);
};

class GraphicRaycaster : public Behaviour {
public:
    // Whether the pointer may reach what lies under the canvas (or object) given.
    static bool Allows(const Canvas* canvas);
};

class RectMask2D : public Behaviour {
public:
    // The intersection of the screen rectangles of every enabled mask above (and on) the object.
    // False when no mask applies.
    static bool ClipFor(const GameObject& object, const Camera& camera, ClipRect& out);
};

}  // namespace platform
