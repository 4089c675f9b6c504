// A window presents a frame only when something on screen changed: on SDL's dummy video driver,
// a still scene is presented once, then again for each change that shows (a whole pixel moved,
// new pixels in a picture, a tint, the camera), never for one that does not (a fraction of a
// pixel, a move wholly off the screen), and always when the frame's pixels are looked at.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "platform/backend/backend.hpp"
#include "platform/backend/screen_capture.hpp"
#include "platform/backend/window_overlay.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine_types.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"

using namespace platform;

namespace {

class WindowFramesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterCoreTypes();
        RegisterRenderTypes();
        World::Get().Clear();
        DrawLayers::Load({"Default"});
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_TRUE(backend.Init(64, 64));
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        auto cam = GameObject::Create("Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 1;  // 32 px a unit
        picture = Texture::Create(16, 16);
        for (std::size_t i = 0; i < picture->pixels().rgba.size(); ++i)
            picture->pixels().rgba[i] = (i % 4 == 3) ? 255 : 90;
        picture->Apply();
        auto o = GameObject::Create("Sprite");
        sprite = o->AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Create(picture, 0, 0, 16, 16, {0.5f, 0.5f}, 32);
    }
    void TearDown() override {
        backend.Shutdown();
        World::Get().Clear();
    }
    long long Presents() { return backend.presentedFrames(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Step();
    }

    WindowBackend backend;
    Camera* camera = nullptr;
    std::shared_ptr<Texture> picture;
    SpriteRenderer* sprite = nullptr;
};

TEST_F(WindowFramesTest, OnlyFramesThatChangeWhatShowsArePresented) {
    Frames(5);
    EXPECT_EQ(Presents(), 1) << "a still scene: its first frame only";
    struct Case {
        const char* name;
        std::function<void()> change;
        bool shows;
    } cases[] = {
        {"moved a whole pixel",
         [&] {
             sprite->transform().SetLocalPosition({2.0f / 32, 0, 0});
         },
         true},
        {"moved a hundredth of a pixel",
         [&] {
             sprite->transform().SetLocalPosition({2.01f / 32, 0, 0});
         },
         false},
        {"new pixels in its picture",
         [&] {
             picture->pixels().rgba[0] = 200;
             picture->Apply();
         },
         true},
        {"tinted",
         [&] {
             sprite->color = Color{1, 0.5f, 0.5f, 1};
         },
         true},
        {"the camera moved",
         [&] {
             camera->transform().SetLocalPosition({0.25f, 0, -10});
         },
         true},
        {"the background changed",
         [&] {
             camera->backgroundColor = Color{0, 0, 1, 1};
         },
         true},
        {"moved off the screen",
         [&] {
             sprite->transform().SetLocalPosition({10, 0, 0});
         },
         true},
        {"moved further off the screen",
         [&] {
             sprite->transform().SetLocalPosition({12, 0, 0});
         },
         false},
        {"the frame's pixels looked at", [&] { World::Get().RequestDraw(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long long before = Presents();
        c.change();
        Frames(3);
        EXPECT_EQ(Presents() - before, c.shows ? 1 : 0);
    }
    EXPECT_GT(backend.keptFrames(), 20);
}

// A frame left as it was must not hand its quads to a later frame that is drawn because its
// pixels are looked at: the final screen hides the buttons and asks for its capture in one frame.
TEST_F(WindowFramesTest, ACaptureAfterAFrameLeftAsItWasShowsTheSceneAsItIsNow) {
    Frames(3);
    ASSERT_GT(backend.keptFrames(), 0);
    sprite->gameObject().SetActive(false);
    Image shot;
    ScreenCapture::CaptureToImage([&](Image img) { shot = std::move(img); });
    Frames(1);
    ASSERT_EQ(shot.width, 64);
    const std::size_t centre = (32 * 64 + 32) * 4;
    EXPECT_NE(shot.rgba[centre], 90) << "the hidden sprite is in the capture";
}

TEST_F(WindowFramesTest, AnExposedOrResizedWindowIsDrawnAgain) {
    Frames(3);
    for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_RESTORED}) {
        SCOPED_TRACE(int(event));
        const long long before = Presents();
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        e.window.windowID = SDL_GetWindowID(backend.window());
        SDL_PushEvent(&e);
        Frames(3);
        EXPECT_EQ(Presents() - before, 1);
    }
}

// An overlay animates over the frame: every frame is presented while it shows, and the frame
// under it once more when it closes.
TEST_F(WindowFramesTest, AnOverlayIsPresentedEveryFrameAndTheFrameAgainWhenItCloses) {
    struct Overlay : WindowOverlay {
        bool open = true;
        bool showing() const override { return open; }
        void HandleEvent(const SDL_Event&, float, float) override {}
        void Update(double) override {}
        void Draw(SDL_Renderer*, int, int) override {}
    };
    Frames(3);
    auto overlay = std::make_shared<Overlay>();
    ShowWindowOverlay(overlay);
    long long before = Presents();
    Frames(4);
    EXPECT_EQ(Presents() - before, 4);
    overlay->open = false;
    before = Presents();
    Frames(4);
    EXPECT_EQ(Presents() - before, 1);
    ShowWindowOverlay(nullptr);
}

}  // namespace
