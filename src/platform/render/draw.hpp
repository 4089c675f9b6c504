#pragma once
// The contract between the drawing pass and everything it draws. Each frame that is drawn, the
// pass asks every active, enabled Drawable for its quads, sorts them (draw layer, order in
// layer, farther first, then authoring order), culls what lies outside the camera's near and far
// planes, clips to an optional screen rectangle, and draws them with SDL's renderer.
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/texture.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {

class Camera;

struct ClipRect {  // in screen pixels from the bottom-left corner
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One textured quad in world space. Corners are given counter-clockwise from the bottom-left of
// the source rectangle: (u0,v1) bottom-left, (u1,v1) bottom-right, (u1,v0) top-right, (u0,v0)
// top-left, where u/v are texture fractions and v0 is the top of the source rectangle.
struct DrawQuad {
    std::shared_ptr<Texture> texture;  // null: a plain coloured quad
    Vector3 corners[4];
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    Color color{1, 1, 1, 1};
    int layer = 0;  // index of the draw layer (DrawLayers)
    int order = 0;  // order in layer
    bool hasClip = false;
    ClipRect clip;
};

class DrawList {
public:
    void Add(DrawQuad quad) { quads_.push_back(std::move(quad)); }
    std::vector<DrawQuad>& quads() { return quads_; }
    void Clear() { quads_.clear(); }
    const Camera* camera = nullptr;

private:
    std::vector<DrawQuad> quads_;
};

// A component that draws. The pass visits drawables in authoring (scene) order.
class Drawable : public Behaviour {
public:
    virtual void CollectDraw(DrawList& list) = 0;
};

// Draw layers by name, in drawing order, read from the content settings file
// (content/settings/layers.xml: <layers><layer name="Default"/>...</layers>). Unknown names
// draw on "Default".
class DrawLayers {
public:
    static void Load(const std::vector<std::string>& namesInOrder);
    static bool LoadFile(const std::string& path);
    static int IndexOf(const std::string& name);  // unknown names give the index of "Default"
    static bool Has(const std::string& name);
    // Reads content/settings/layers.xml once, unless layers were already given.
    static void EnsureLoaded();
    static const std::vector<std::string>& names();
};

}  // namespace platform
