#pragma once
// Drawn kinds that are plain textured quads: sprites, and a unit quad textured by a material.
#include <memory>
#include <string>

#include "platform/render/draw.hpp"

namespace platform {

template <class T>
class TypeBuilder;

// Fills a quad with four world-space corners made from local ones through a transform, the
// colour, layer and order; shared by the quad-like drawables.
void FillQuad(DrawQuad& q, const Matrix4& localToWorld, Vector2 localMin, Vector2 localMax);

class SpriteRenderer : public Drawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void CollectDraw(DrawList& list) override;
    // World-space bounds centre of the sprite (the object's position when there is no sprite).
    Vector3 boundsCenter() const;

    static void Describe(TypeBuilder<SpriteRenderer>& t);
};

// What a mesh is drawn with. The game only needs its main texture and a tint.
class Material : public Component {
public:
    std::shared_ptr<Texture> mainTexture;
    Color color{1, 1, 1, 1};

    static void Describe(TypeBuilder<Material>& t);
};

// A unit quad (-0.5..0.5 in x and y) through the object's transform, textured with the main
// texture of the Material on the same object.
class MeshRenderer : public Drawable {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The Material on this object, added when there is none (scripts assign its texture).
    Material* material();

    void CollectDraw(DrawList& list) override;

    static void Describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace platform
