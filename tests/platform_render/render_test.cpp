// Small scenes drawn headless at 64x64 and checked by their pixels: draw order, depth culling,
// rotation, mirroring, clipping, textured meshes, text, and screen captures at the frame's end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/assets/image.hpp"
#include "platform/backend/backend.hpp"
#include "platform/backend/screen_capture.hpp"
#include "platform/core/files.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/engine_types.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/render/text_renderer.hpp"

using namespace platform;

namespace {

// Draws small scenes through the headless backend and compares the pixels read back with expected
// colours. The fixture gives each test an empty World, three draw layers and a camera that clears
// to black. A test then adds drawables, runs Frame and looks at single pixels through At or at the
// whole picture through ReadPixels. A plain World step does not draw here, so a picture must be
// asked for before the step and read after it. The World, the type registry, the layers and the
// text cache are shared by the process, which is why tests clean up or restore what they change.
constexpr int kSize = 64;  // pixels; the camera shows 2x2 world units, so 32 px per unit
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

// Leaves alpha out, so tests compare just the visible colour.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// GoogleTest finds this by argument lookup and prints colours with it when a comparison fails, so
// it has to stay in the same namespace as Rgb.
std::ostream& operator<<(std::ostream& os, const Rgb& c) { return os << "(" << c.r << "," << c.g << "," << c.b << ")"; }
// Rounds to the nearest byte, while solid() below cuts off the fraction: 0.5 gives 128 here and
// 127 there. The two agree on channels of 0 and 1, which are the ones compared through this
// function.
Rgb rgb(Color c) { return {int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}; }

// Alpha is written as 255 whatever c.a says, so the texture is opaque.
std::shared_ptr<Texture> solid(int w, int h, Color c) {
    auto t = Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = t->pixels().pixel(x, y);
            p[0] = std::uint8_t(c.r * 255), p[1] = std::uint8_t(c.g * 255), p[2] = std::uint8_t(c.b * 255), p[3] = 255;
        }
    return t;
}

// Solid but for one texel in a corner: a picture the renderer has to copy (one of a single
// colour it fills instead).
std::shared_ptr<Texture> nearlySolid(int w, int h, Color c) {
    auto t = solid(w, h, c);
    t->pixels().pixel(0, 0)[1] ^= 0x40;
    return t;
}

// A quad over the whole screen (before its object's scale), plain or showing a picture, clipped
// to a rectangle: what a scroll view's content does.
class ClippedQuad : public Drawable {
public:
    ClipRect clip;
    std::shared_ptr<Texture> texture;
    Color color = kBlue;
    void CollectDraw(DrawList& list) override {
        DrawQuad q;
        FillQuad(q, transform().localToWorldMatrix(), {-1, -1}, {1, 1});
        q.texture = texture;
        q.color = color;
        q.layer = DrawLayers::IndexOf("Default");  // where sprites draw
        q.hasClip = true;
        q.clip = clip;
        list.Add(q);
    }
};

class Probe : public Behaviour {
public:
    // Starts as true, so a coroutine that never gets past its wait fails the test instead of
    // passing it by default.
    bool fileAtEndOfFrame = true;
    std::filesystem::path file;
    // Asks for the capture first, then waits for the frame's end and notes whether the file is
    // there at that moment. The test reads the answer after the step.
    Routine CaptureAndLook() {
        ScreenCapture::CaptureScreenshot(file);
        co_await EndOfFrame();
        fileAtEndOfFrame = std::filesystem::exists(file);
    }
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest builds a new fixture for each test but the registry lasts for the whole
        // process, so the types are registered once.
        static bool registered = false;
        if (!registered) {
            RegisterCoreTypes();
            RegisterRenderTypes();
            Registry::Get().Register<ClippedQuad>("ClippedQuad");
            Registry::Get().Register<Probe>("Probe");
            registered = true;
        }
        World::Get().Clear();
        // Listed from back to front: a sprite on a later layer covers one on an earlier layer.
        DrawLayers::Load({"Back", "Default", "Front"});
        ASSERT_TRUE(backend.Init(kSize, kSize));
        auto cam = GameObject::Create("Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Half the height of the view in world units: 1 shows y from -1 to 1.
        camera->orthographicSize = 1;
        camera->backgroundColor = kBlack;
    }
    // The scene goes before the backend shuts down, so its objects are destroyed while the backend
    // still exists. The reset keeps capture state from reaching the next test.
    void TearDown() override {
        World::Get().Clear();
        ScreenCapture::Reset();
        backend.Shutdown();
    }

    SpriteRenderer* AddSprite(const std::string& name, std::shared_ptr<Texture> tex, Vector3 pos = {}) {
        auto o = GameObject::Create(name);
        o->transform().SetLocalPosition(pos);
        auto* r = o->AddComponent<SpriteRenderer>();
        // 32 pixels per unit matches the camera, so at scale 1 a texel is one screen pixel and a
        // 64x64 texture fills the screen. The pivot of one half centres the picture on its object.
        r->sprite = Sprite::Create(tex, 0, 0, float(tex->width()), float(tex->height()), {0.5f, 0.5f}, 32);
        return r;
    }
    // Pixel counted from the bottom-left, as screen points are.
    Rgb At(int x, int y) {
        Image img = backend.ReadPixels();
        // Image rows run from the top, so y is turned over: y 0 reads row 63. Each call reads the
        // whole frame back, so loops over many pixels use ReadPixels directly.
        const auto* p = img.pixel(x, kSize - 1 - y);
        return {p[0], p[1], p[2]};
    }
    // The request must come before the step, because a headless step that nobody asked to see
    // leaves the old picture in place.
    void Frame() {
        World::Get().RequestDraw();
        World::Get().Step();
    }

    HeadlessBackend backend;
    // Owned by its object in the World and valid until TearDown clears it.
    Camera* camera = nullptr;
};

TEST_F(RenderTest, LayerBeatsOrderBeatsDepthBeatsAuthoring) {
    struct Side {
        const char* layer;
        int order;
        float z;
    };
    struct Case {
        const char* name;
        Side a, b;  // a is red and authored first, b green
        Color top;
    } cases[] = {
        {"layer before order", {"Front", -5, 0}, {"Back", 5, 0}, kRed},
        {"unknown layer draws on Default", {"Nowhere", 0, 0}, {"Back", 9, 0}, kRed},
        {"order before depth", {"Default", 1, 5}, {"Default", 0, -5}, kRed},
        {"nearer drawn later", {"Default", 0, 0}, {"Default", 0, 2}, kRed},
        {"authoring order last", {"Default", 0, 0}, {"Default", 0, 0}, kGreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case lets one key decide while a weaker key pulls the other way. In "order before
        // depth" red has order 1 at z 5 and green order 0 at z -5: green is nearer, yet red ends
        // on top. With all keys equal, the later made green covers red.
        auto* a = AddSprite("A", solid(64, 64, kRed), {0, 0, c.a.z});
        a->sortingLayerName = c.a.layer;
        a->sortingOrder = c.a.order;
        auto* b = AddSprite("B", solid(64, 64, kGreen), {0, 0, c.b.z});
        b->sortingLayerName = c.b.layer;
        b->sortingOrder = c.b.order;
        Frame();
        EXPECT_EQ(At(32, 32), rgb(c.top));
        // Both sprites must be gone before the next case adds its own pair, or an old one could
        // cover the pixel under test.
        World::Get().Destroy(&a->gameObject());
        World::Get().Destroy(&b->gameObject());
        World::Get().Step();
    }
}

// An opaque picture over the whole screen hides what is under it: that is left out of the pass,
// from the first that draws it, and the screen shows the same. Anything less than that
// (a see-through pixel, a tint's alpha, a gap at an edge, a turn) leaves everything drawn.
TEST_F(RenderTest, WhatAWholeScreenOpaquePictureHidesIsNotDrawn) {
    auto holed = solid(64, 64, kGreen);
    holed->pixels().pixel(10, 10)[3] = 0;
    struct Case {
        const char* name;
        std::shared_ptr<Texture> cover;
        float alpha, x, turn;
        bool hides;
    } cases[] = {
        {"opaque over all", solid(64, 64, kGreen), 1, 0, 0, true},
        {"a see-through texel", holed, 1, 0, 0, false},
        {"drawn half see-through", solid(64, 64, kGreen), 0.5f, 0, 0, false},
        {"a column left bare", solid(64, 64, kGreen), 1, 0.1f, 0, false},
        {"turned", solid(64, 64, kGreen), 1, 0, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AddSprite("Under1", solid(64, 64, kRed))->sortingOrder = 0;
        AddSprite("Under2", solid(16, 16, kBlue))->sortingOrder = 1;
        auto* top = AddSprite("Cover", c.cover, {c.x, 0, 0});
        top->sortingOrder = 2;
        top->color.a = c.alpha;
        top->transform().SetLocalEulerAngles({0, 0, c.turn});
        Frame();
        EXPECT_EQ(backend.renderer()->lastDrawnCount(), c.hides ? 1u : 3u);
        if (c.alpha == 1) {
            EXPECT_EQ(At(40, 40), rgb(kGreen));
        }
        for (const char* name : {"Under1", "Under2", "Cover"}) World::Get().Destroy(GameObject::Find(name));
        World::Get().Step();
    }
}

// Pictures under an opaque cover are decoded ahead, a few a frame, while frames come one by one
// (a closed curtain), so the frame that uncovers them has less to do; what stays hidden that long
// lets its pixels go again, and a headless run, whose frames are seconds apart, decodes nothing
// it does not draw.
TEST_F(RenderTest, PicturesUnderACoverAreDecodedAheadInPlay) {
    const auto dir = std::filesystem::temp_directory_path() / ("render-ahead-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* name;
        double gap;  // game time between frames
        bool ahead;
    } cases[] = {{"frames one by one", 0, true}, {"frames seconds apart", 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".png");
        Files::WriteAtomic(file, EncodePng(nearlySolid(16, 16, kBlue)->image()));
        auto hidden = Texture::FromFile(file);
        ASSERT_TRUE(hidden);
        AddSprite("Hidden", hidden)->sortingOrder = 0;
        AddSprite("Cover", solid(64, 64, kGreen))->sortingOrder = 1;
        for (int i = 0; i < 3; ++i) {
            Time::time += c.gap;
            Frame();
        }
        EXPECT_EQ(backend.renderer()->lastDrawnCount(), 1u) << "the cover alone is drawn";
        EXPECT_EQ(hidden->holdsPixels(), c.ahead);
        if (c.ahead) {
            Time::time += 6;  // hidden for a while: let go
            Frame();
            EXPECT_FALSE(hidden->holdsPixels());
        }
        World::Get().Destroy(GameObject::Find("Cover"));
        Frame();
        Frame();
        EXPECT_EQ(At(32, 32), rgb(kBlue)) << "uncovered";
        World::Get().Destroy(GameObject::Find("Hidden"));
        World::Get().Step();
    }
    std::filesystem::remove_all(dir);
}

// A picture of one colour is filled, not copied: it must look as SDL's copy of it does, tint,
// fade and blending included (within a level: SDL's fill and copy round differently), cover the
// same pixels, and keep no copy of its own.
TEST_F(RenderTest, OneColourPictureIsFilledAsItsCopyWouldLook) {
    const Rgb under{51, 102, 229};  // as solid() stores it
    AddSprite("Under", solid(64, 64, {0.2f, 0.4f, 0.9f, 1}), {0, 0, 1});
    struct Case {
        const char* name;
        std::uint8_t texelAlpha;
        Color tint;
        float scale;
    } cases[] = {
        {"opaque", 255, {1, 1, 1, 1}, 1},
        {"tinted", 255, {0.96f, 0.93f, 1, 1}, 1},
        {"faded by its tint", 255, {1, 1, 1, 0.55f}, 1},
        {"see-through texels, scaled", 140, {1, 1, 1, 1}, 2.3f},
        {"tinted, faded, see-through", 200, {0.5f, 1, 0.8f, 0.7f}, 0.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pic = solid(16, 16, {0.8f, 0.6f, 0.4f, 1});
        for (std::size_t i = 3; i < pic->pixels().rgba.size(); i += 4) pic->pixels().rgba[i] = c.texelAlpha;
        auto* s = AddSprite("One colour", pic);
        s->color = c.tint;
        s->transform().SetLocalScale({c.scale, c.scale, 1});
        Frame();
        Frame();
        // As SDL's copy: the tint multiplies each channel (truncated), then source-over.
        auto tinted = [](int texel, float tint) { return texel * int(tint * 255 + 0.5f) / 255; };
        const int a = tinted(c.texelAlpha, c.tint.a);
        const int src[3] = {tinted(204, c.tint.r), tinted(153, c.tint.g), tinted(102, c.tint.b)};
        const int dst[3] = {under.r, under.g, under.b};
        int want[3];
        for (int k = 0; k < 3; ++k) want[k] = (src[k] * a + dst[k] * (255 - a)) / 255;
        const Rgb got = At(32, 32);
        EXPECT_NEAR(got.r, want[0], 1);
        EXPECT_NEAR(got.g, want[1], 1);
        EXPECT_NEAR(got.b, want[2], 1);
        const int half = int(8 * c.scale);  // 16 texels at 32 px a unit: 16 px, scaled
        EXPECT_NE(At(32 + half - 2, 32), under) << "inside its edge";
        EXPECT_EQ(At(32 + half + 2, 32), under) << "outside its edge";
        EXPECT_FALSE(pic->gpu().handle) << "no copy of its own";
        EXPECT_EQ(backend.renderer()->scaledCacheBytes(), 0u);
        World::Get().Destroy(&s->gameObject());
        World::Get().Step();
    }
}

// Once a picture file is known to be of one colour, it is filled from then on without its
// pixels: it is not decoded again every frame (here its file is gone, so a decode would fail).
TEST_F(RenderTest, OneColourPictureFileIsNotDecodedAgainToBeFilled) {
    const auto dir = std::filesystem::temp_directory_path() / ("one-colour-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Two of them: pictures that need their pixels in a pass are decoded together.
    std::vector<std::shared_ptr<Texture>> pictures;
    for (auto [name, colour, x] : {std::tuple{"green.png", kGreen, -0.5f}, std::tuple{"red.png", kRed, 0.5f}}) {
        ASSERT_TRUE(Files::WriteAtomic(dir / name, EncodePng(solid(16, 16, colour)->image())));
        pictures.push_back(Texture::FromFile(dir / name, name));
        ASSERT_TRUE(pictures.back());
        AddSprite(name, pictures.back(), {x, 0, 0})->transform().SetLocalScale({2, 4, 1});
    }
    Frame();
    Frame();
    std::filesystem::remove_all(dir);
    for (int i = 0; i < 3; ++i) Frame();
    for (const auto& pic : pictures) {
        EXPECT_TRUE(pic->drawable());
        EXPECT_FALSE(pic->holdsPixels());
    }
    EXPECT_EQ(At(16, 32), rgb(kGreen));
    EXPECT_EQ(At(48, 32), rgb(kRed));
}

TEST_F(RenderTest, OnlyWhatLiesBetweenNearAndFarIsDrawn) {
    struct Case {
        float z;  // the camera is at -10, near 0.3, far 1000
        bool drawn;
    } cases[] = {{-11, false}, {-9.8f, false}, {-9.5f, true}, {0, true}, {989, true}, {995, false}};
    auto* s = AddSprite("S", solid(64, 64, kRed));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.z);
        // Depth from the camera is z + 10: -9.8 gives 0.2, short of the near plane, -9.5 gives 0.5
        // and is drawn, 989 gives 999 and is drawn, 995 gives 1005, past the far plane.
        s->transform().SetLocalPosition({0, 0, c.z});
        Frame();
        EXPECT_EQ(At(32, 32), rgb(c.drawn ? kRed : kBlack));
    }
}

TEST_F(RenderTest, RotationTurnsAboutTheViewAxis) {
    // Covers x 8 to 56 and y 28 to 36 on screen, so (52, 32) is on it and (32, 52) is not. A
    // quarter turn swaps the two.
    auto* bar = AddSprite("Bar", solid(48, 8, kRed));  // wide and flat, centred
    Frame();
    EXPECT_EQ(At(52, 32), rgb(kRed));
    EXPECT_EQ(At(32, 52), rgb(kBlack));
    bar->transform().SetLocalEulerAngles({0, 0, 90});
    Frame();
    EXPECT_EQ(At(52, 32), rgb(kBlack));
    EXPECT_EQ(At(32, 52), rgb(kRed));
}

// Turned by quarters or mirrored (the camera's picture is both), a picture is turned upright once
// per version of its pixels and copied plainly; each quadrant lands where the turn puts it, and
// new pixels show on the next frame.
TEST_F(RenderTest, QuarterTurnsAndMirrorsPutEveryQuadrantInPlace) {
    const Color kWhite{1, 1, 1, 1};
    auto tex = Texture::Create(32, 16);  // wider than tall: a transposition shows
    auto paint = [&](Color topLeft) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                const Color c = y < 8 ? (x < 16 ? topLeft : kGreen) : (x < 16 ? kBlue : kWhite);
                auto* p = tex->pixels().pixel(x, y);
                p[0] = std::uint8_t(c.r * 255), p[1] = std::uint8_t(c.g * 255), p[2] = std::uint8_t(c.b * 255);
                p[3] = 255;
            }
        tex->Apply();
    };
    paint(kRed);
    auto* s = AddSprite("Quadrants", tex);
    struct Case {
        float angle, mirror, zoom;
    } cases[] = {{90, 1, 1.5f}, {180, 1, 1.5f}, {270, 1, 1.5f}, {0, -1, 1.5f}, {270, -1, 1.5f}, {90, -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " degrees, mirror " << c.mirror << ", zoom " << c.zoom);
        s->transform().SetLocalEulerAngles({0, 0, c.angle});
        s->transform().SetLocalScale({c.mirror * c.zoom, c.zoom, 1});
        Frame();
        EXPECT_EQ(backend.renderer()->lastSlowCount(), 0u) << "drawn as a plain copy";
        const float turn = c.angle * 3.14159265f / 180;
        struct Quadrant {
            float x, y;  // its centre in pixels from the picture's centre, y up
            Color colour;
        } quadrants[] = {{-8, 4, kRed}, {8, 4, kGreen}, {-8, -4, kBlue}, {8, -4, kWhite}};
        for (const auto& q : quadrants) {
            const float x = q.x * c.mirror * c.zoom, y = q.y * c.zoom;
            const int px = 32 + int(std::lround(x * std::cos(turn) - y * std::sin(turn)));
            const int py = 32 + int(std::lround(x * std::sin(turn) + y * std::cos(turn)));
            EXPECT_EQ(At(px, py), rgb(q.colour)) << "quadrant at " << q.x << "," << q.y;
        }
    }
    // A live picture: the same turn, new pixels.
    paint(kBlack);
    Frame();
    const float x = -8 * -1, y = 4;  // the last case: 90 degrees, mirrored
    EXPECT_EQ(At(32 - int(y), 32 + int(x)), rgb(kBlack));
}

TEST_F(RenderTest, ScaledPictureSamplesEveryTexelInPlace) {
    // A gradient where every texel differs: any seam or shift shows as a wrong colour.
    auto tex = Texture::Create(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            auto* p = tex->pixels().pixel(x, y);
            p[0] = std::uint8_t(x * 8), p[1] = std::uint8_t(y * 8), p[2] = 0, p[3] = 255;
        }
    auto* s = AddSprite("Gradient", tex);
    // 32 texels make one unit, and doubled they fill the 64 pixels. Each texel covers 2x2 pixels,
    // which is why pixel x is compared with texel x / 2.
    s->transform().SetLocalScale({2, 2, 1});
    Frame();
    Image img = backend.ReadPixels();
    // Counts the bad pixels and asserts once, so a shift gives one failure instead of thousands.
    // Neighbouring texels differ by 8, so the tolerance of 4 is half a step. Image and texture
    // rows both start at the top, so y needs no turning here.
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const auto* p = img.pixel(x, y);
            // Smoothing may mix a texel with its neighbour by half a step, never more.
            wrong += std::abs(p[0] - (x / 2) * 8) > 4 || std::abs(p[1] - (y / 2) * 8) > 4;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(RenderTest, NegativeScaleAndFlipMirror) {
    auto tex = solid(64, 64, kRed);
    for (int y = 0; y < 64; ++y)
        for (int x = 32; x < 64; ++x) tex->pixels().pixel(x, y)[0] = 0, tex->pixels().pixel(x, y)[1] = 255;
    auto* s = AddSprite("TwoColours", tex);
    struct Case {
        float scaleX;
        bool flipX;
        Color left;
    } cases[] = {{1, false, kRed}, {-1, false, kGreen}, {1, true, kGreen}, {-1, true, kRed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scaleX << " flip " << c.flipX);
        s->transform().SetLocalScale({c.scaleX, 1, 1});
        s->flipX = c.flipX;
        Frame();
        EXPECT_EQ(At(8, 32), rgb(c.left));
        // The right side must differ from the left, so a sprite drawn in a single colour cannot
        // pass. In the last case the two mirrorings cancel out.
        EXPECT_NE(At(56, 32), rgb(c.left));
    }
}

TEST_F(RenderTest, ClippedQuadStaysInsideItsRectangle) {
    using Points = std::vector<std::pair<int, int>>;
    struct Case {
        const char* name;
        ClipRect clip;  // pixels from the bottom-left corner
        Points blue, black;
    } cases[] = {
        {"bottom-left strip", {0, 0, 32, 16}, {{4, 4}, {28, 12}}, {{4, 20}, {4, 60}, {40, 4}}},
        {"off the screen", {-500, -500, -400, -400}, {}, {{4, 4}, {32, 32}}},
        {"empty", {10, 10, 10, 40}, {}, {{10, 20}, {32, 32}}},
    };
    auto o = GameObject::Create("Content");
    auto* q = o->AddComponent<ClippedQuad>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One quad serves all the cases; the new rectangle is picked up when the next frame
        // collects its draws.
        q->clip = c.clip;
        Frame();
        for (auto [x, y] : c.blue) EXPECT_EQ(At(x, y), rgb(kBlue)) << x << "," << y;
        // In the first case (4, 60) would turn blue if the clip were measured from the top, and
        // (10, 20) in the last lies right on the edge of the zero-width rectangle.
        for (auto [x, y] : c.black) EXPECT_EQ(At(x, y), rgb(kBlack)) << x << "," << y;
    }
}

TEST_F(RenderTest, MeshRendererDrawsTheMaterialTextureUpright) {
    auto tex = solid(4, 4, kRed);
    // Writes colour but leaves alpha at the 255 set by solid(). The caller keeps x0 and y0 at 2 or
    // less, as the texture is 4x4 and the writes go straight to its pixels.
    auto paint = [&](int x0, int y0, Color c) {  // a 2x2 quarter of the texture
        for (int y = y0; y < y0 + 2; ++y)
            for (int x = x0; x < x0 + 2; ++x) {
                auto* p = tex->pixels().pixel(x, y);
                p[0] = std::uint8_t(c.r * 255), p[1] = std::uint8_t(c.g * 255), p[2] = std::uint8_t(c.b * 255);
            }
    };
    paint(0, 0, kBlue);  // top-left quarter
    auto o = GameObject::Create("Photo");
    o->transform().SetLocalScale({2, 2, 1});
    auto* mesh = o->AddComponent<MeshRenderer>();
    mesh->material()->mainTexture = tex;
    Frame();
    EXPECT_EQ(At(4, 60), rgb(kBlue));
    EXPECT_EQ(At(60, 4), rgb(kRed));

    // New pixels reach the screen after Apply, as a live camera picture does each frame.
    paint(2, 2, kGreen);
    tex->Apply();
    Frame();
    // Texture quarter (2, 2) is the bottom right one, which was red at the same pixel a frame
    // earlier.
    EXPECT_EQ(At(60, 4), rgb(kGreen));
}

TEST_F(RenderTest, TextIsDrawnAndItsRasterCached) {
    auto o = GameObject::Create("Label");
    auto* text = o->AddComponent<TextMesh>();
    text->text = "Zdravo\nПривет مرحبا";
    text->fontSize = 20;
    text->characterSize = 0.5f;  // 1.6 px per font pixel at 32 px per unit
    Frame();
    Image img = backend.ReadPixels();
    // Counts pixels whose red channel is bright. The floor of 40 is low because the exact shapes
    // depend on the font; it just proves that glyphs arrived.
    int lit = 0;
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) lit += img.rgba[i] > 128;
    EXPECT_GT(lit, 40);

    auto first = text->texture();
    ASSERT_TRUE(first);
    EXPECT_GT(first->height(), 2 * TextRenderer::LineHeight(20) - 4);  // two lines
    text->color = kRed;                                                // tinting, not re-rasterising
    Frame();
    // Compares the texture objects, not their pixels: a new raster with the same content would
    // fail. The colour is applied while drawing, so it has no part in the raster.
    EXPECT_EQ(text->texture(), first);
    EXPECT_EQ(TextRenderer::Render(text->text, 20), first);

    TextRenderer::SetCacheLimit(2);
    // Holding on to this texture keeps its address from being reused, so the comparison below
    // really tells a new raster from the old one.
    auto a = TextRenderer::Render("a", 20);
    TextRenderer::Render("b", 20);
    TextRenderer::Render("c", 20);  // pushes "a" out
    EXPECT_NE(TextRenderer::Render("a", 20), a);
    // The limit belongs to the whole process, so it is raised again for the tests that follow.
    TextRenderer::SetCacheLimit(256);
}

TEST_F(RenderTest, CaptureFileAppearsOnlyAfterItsFrameEnds) {
    const auto dir = std::filesystem::temp_directory_path() / ("render-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    AddSprite("S", solid(64, 64, kGreen));
    World::Get().Step();
    EXPECT_FALSE(backend.drawnThisFrame());  // headless frames nobody looks at are not drawn

    auto o = GameObject::Create("Probe");
    auto* probe = o->AddComponent<Probe>();
    probe->file = dir / "shot.png";
    probe->StartCoroutine(probe->CaptureAndLook());
    EXPECT_FALSE(std::filesystem::exists(probe->file));
    World::Get().Step();
    EXPECT_FALSE(probe->fileAtEndOfFrame);  // end-of-frame routines run before the write
    ASSERT_TRUE(std::filesystem::exists(probe->file));
    auto bytes = Files::ReadAll(probe->file);
    ASSERT_TRUE(bytes);
    auto img = DecodeImage(*bytes);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, kSize);
    EXPECT_EQ(img->height, kSize);
    EXPECT_EQ(img->pixel(32, 32)[1], 255);
    EXPECT_EQ(img->rgba, backend.ReadPixels().rgba);  // encoded from the screen in place: all of it
    std::filesystem::remove_all(dir);
}

}  // namespace

// A picture made in code is held once: drawn, its pixels live in the software renderer's copy
// alone, and every read or write takes them back first, as they were; a copy the renderer lets
// go (or the renderer going) hands them back. A picture written on every frame (a camera's)
// keeps its own pixels after its first change, so no frame reads them back.
TEST_F(RenderTest, APictureMadeInCodeIsHeldOnce) {
    auto made = [] {
        auto t = Texture::Create(8, 6, "made");
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                auto* p = t->pixels().pixel(x, y);
                p[0] = std::uint8_t(x * 30), p[1] = std::uint8_t(y * 40), p[2] = 7, p[3] = std::uint8_t(100 + x);
            }
        t->Apply();
        return t;
    };
    const Image original = made()->image();
    struct Case {
        const char* name;
        bool shutDown;  // the renderer goes before the pixels are read
    } cases[] = {{"read while drawn", false}, {"read after the renderer went", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = made();
        const std::size_t before = DecodedPixels::bytesInUse();
        auto* s = AddSprite("Made", t);
        Frame();
        EXPECT_FALSE(t->holdsPixels());
        EXPECT_EQ(DecodedPixels::bytesInUse(), before - original.rgba.size());
        if (c.shutDown) backend.Shutdown();
        EXPECT_EQ(t->image().rgba, original.rgba);
        EXPECT_TRUE(t->holdsPixels());
        if (c.shutDown) {
            ASSERT_TRUE(backend.Init(kSize, kSize));
        }
        World::Get().Destroy(&s->gameObject());
        World::Get().Step();
    }
    // Written after its first upload: it keeps its pixels from then on.
    auto live = made();
    auto* s = AddSprite("Live", live);
    Frame();
    live->pixels().pixel(0, 0)[0] = 1;
    live->Apply();
    Frame();
    EXPECT_TRUE(live->holdsPixels());
    EXPECT_EQ(live->image().pixel(0, 0)[0], 1);
    World::Get().Destroy(&s->gameObject());
    World::Get().Step();
}

// The renderer holds a copy only of what is drawn: a picture file wholly off the screen is neither
// decoded nor uploaded, and one not drawn for a while gives its copy up, to be decoded again when
// it shows. A picture made in code has no file to come back from and keeps its copy.
TEST_F(RenderTest, RendererHoldsCopiesOnlyOfPicturesDrawn) {
    const auto dir = std::filesystem::temp_directory_path() / ("render-held-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto pictureFile = [&](const char* name, Color c) {
        const auto file = dir / name;
        Files::WriteAtomic(file, EncodePng(nearlySolid(64, 64, c)->image()));
        auto t = Texture::FromFile(file, name);
        EXPECT_TRUE(t);
        return t;
    };
    auto held = [](const std::shared_ptr<Texture>& t) { return t->gpu().handle != nullptr; };
    struct Case {
        const char* name;
        std::shared_ptr<Texture> texture;
        bool kept;  // after a while unseen
    } cases[] = {
        {"picture file", pictureFile("red.png", kRed), false},
        {"made in code", nearlySolid(64, 64, kRed), true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = AddSprite("Shown", c.texture);  // the whole screen, at its own size
        auto off = pictureFile("green.png", kGreen);
        auto* beside = AddSprite("Beside the screen", off, {3.2f, 0, 0});
        beside->transform().SetLocalEulerAngles({0, 0, 30});  // turned: no path of its own skips it
        Frame();
        Frame();
        EXPECT_EQ(At(32, 32), rgb(kRed));
        EXPECT_TRUE(held(c.texture));
        EXPECT_FALSE(held(off));
        EXPECT_FALSE(off->holdsPixels());
        EXPECT_FALSE(c.texture->holdsPixels()) << "once uploaded, the renderer's copy is the only one";

        s->gameObject().SetActive(false);
        for (int i = 0; i < 3; ++i) Frame();
        Time::time += 6;
        Frame();
        EXPECT_EQ(held(c.texture), c.kept);
        s->gameObject().SetActive(true);
        Frame();
        EXPECT_EQ(At(32, 32), rgb(kRed)) << "drawn again";
        EXPECT_TRUE(held(c.texture));
        World::Get().Destroy(&s->gameObject());
        World::Get().Destroy(&beside->gameObject());
        World::Get().Step();
    }
    std::filesystem::remove_all(dir);
}

// A picture that first shows while frames come one by one (a panel opening in play) is kept at
// its drawn size on that frame; one in a frame looked at seconds after the last (a headless run's
// screenshot) only when that spares memory, as it may never be drawn at that size again.
TEST_F(RenderTest, APictureFirstDrawnInPlayIsKeptAtOnce) {
    // A frame seconds after the last keeps a copy only where it is no larger than the picture:
    // the kept copy then lets the unscaled one go instead of adding to it.
    struct Case {
        const char* name;
        double gap;  // game time since the frame before
        float scale;
        bool kept;
    } cases[] = {{"frames one by one", 0.016, 1.5f, true},
                 {"a frame seconds after the last, enlarged", 3, 1.5f, false},
                 {"a frame seconds after the last, shrunk", 3, 0.6f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frame();
        Time::time += c.gap;
        auto* s = AddSprite("New", nearlySolid(40, 24, kRed));
        s->transform().SetLocalScale({c.scale, c.scale, 1});
        Frame();
        EXPECT_EQ(backend.renderer()->scaledCacheBytes() > 0, c.kept);
        World::Get().Destroy(&s->gameObject());
        World::Get().Step();
    }
}

// Pictures drawn at a steady scale are kept at that scale, from the first frame that draws them;
// the frame must look as it does when SDL rescales every draw, then and later. A see-through,
// tinted, fractionally placed picture shows any shift of a pixel, any change of filtering and any
// alpha mishandled at its edges. A picture reaching past the screen is kept only in the part that
// shows; one crossing a clip rectangle is kept as SDL scales it there, in its part inside.
TEST_F(RenderTest, KeptScaledCopiesDrawWhatRescalingDraws) {
    auto tex = Texture::Create(40, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 40; ++x) {
            auto* p = tex->pixels().pixel(x, y);
            // Noise rather than smooth ramps: a ramp resampled a little off its place reads much
            // the same, noise does not.
            const unsigned n = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u);
            p[0] = std::uint8_t(n), p[1] = std::uint8_t(n >> 8), p[2] = std::uint8_t(n >> 16);
            p[3] = std::uint8_t(x < 4 || y < 3 ? 0 : 40 + (n >> 24) % 216);
        }
    const ClipRect none{};
    struct Case {
        const char* name;
        Vector3 scale, pos;
        Color tint;
        bool opaque;
        ClipRect clip;  // pixels from the bottom-left; none: a sprite, unclipped
    } cases[] = {
        {"shrunk", {0.7f, 0.55f, 1}, {0.13f, -0.21f, 0}, {1, 1, 1, 1}, false, none},
        {"enlarged", {1.9f, 1.6f, 1}, {-0.07f, 0.3f, 0}, {1, 1, 1, 1}, false, none},
        {"tinted and faded", {1.3f, 0.8f, 1}, {0.2f, 0.05f, 0}, {1, 0.5f, 0.8f, 0.6f}, false, none},
        {"opaque", {1.45f, 1.2f, 1}, {0, 0, 0}, {1, 1, 1, 1}, true, none},
        {"own size, copied as it is", {1, 1, 1}, {0.11f, -0.27f, 0}, {1, 1, 1, 1}, false, none},
        {"own size, opaque", {1, 1, 1}, {-0.2f, 0.1f, 0}, {1, 1, 1, 1}, true, none},
        {"past the screen's right and bottom", {3.1f, 2.6f, 1}, {0.61f, -0.37f, 0}, {1, 1, 1, 1}, false, none},
        {"far past every edge, tinted", {6.3f, 9.7f, 1}, {-0.23f, 0.41f, 0}, {1, 0.6f, 0.9f, 0.7f}, false, none},
        {"crossing a clip", {0.61f, 0.47f, 1}, {0.09f, -0.13f, 0}, {1, 1, 1, 1}, false, {7, 5, 41, 29}},
        {"crossing a clip, tinted",
         {0.83f, 0.72f, 1},
         {-0.17f, 0.05f, 0},
         {1, 0.7f, 0.5f, 0.8f},
         false,
         {20, 11, 63, 50}},
        {"inside a clip", {0.4f, 0.3f, 1}, {0, 0, 0}, {1, 1, 1, 1}, false, {2, 2, 62, 62}},
        {"past the screen and a clip", {1.7f, 1.4f, 1}, {0.3f, 0.2f, 0}, {1, 1, 1, 1}, false, {5, 9, 50, 44}},
    };
    AddSprite("Under", solid(64, 64, {0.2f, 0.4f, 0.9f, 1}), {0, 0, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto pic = Texture::FromImage(tex->image());
        if (c.opaque)
            for (std::size_t i = 3; i < pic->pixels().rgba.size(); i += 4) pic->pixels().rgba[i] = 255;
        Behaviour* drawn = nullptr;
        if (c.clip.x1 > c.clip.x0) {
            auto o = GameObject::Create("Clipped");
            o->transform().SetLocalPosition(c.pos);
            auto* q = o->AddComponent<ClippedQuad>();
            q->texture = pic;
            q->color = c.tint;
            q->clip = c.clip;
            drawn = q;
        } else {
            auto* s = AddSprite("Picture", pic, c.pos);
            s->color = c.tint;
            drawn = s;
        }
        drawn->transform().SetLocalScale(c.scale);
        backend.renderer()->SetScaledCache(false);
        Frame();
        const Image direct = backend.ReadPixels();
        auto worstAgainstDirect = [&] {
            const Image now = backend.ReadPixels();
            int worst = now.rgba.size() == direct.rgba.size() ? 0 : 256;
            for (std::size_t i = 0; i < now.rgba.size() && worst < 256; ++i)
                worst = std::max(worst, std::abs(now.rgba[i] - direct.rgba[i]));
            return worst;
        };
        backend.renderer()->SetScaledCache(true);
        Frame();
        EXPECT_EQ(worstAgainstDirect(), 0) << "first frame";
        for (int i = 0; i < 2; ++i) Frame();
        const bool ownSize = c.scale.x == 1 && c.scale.y == 1;
        EXPECT_EQ(backend.renderer()->scaledCacheBytes() > 0, !ownSize);
        EXPECT_LE(backend.renderer()->scaledCacheBytes(), std::size_t{kSize} * kSize * 4);
        EXPECT_EQ(backend.renderer()->lastSlowCount(), 0u);
        EXPECT_EQ(worstAgainstDirect(), 0) << "kept";
        World::Get().Destroy(&drawn->gameObject());
        World::Get().Step();
    }
}
