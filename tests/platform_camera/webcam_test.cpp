// The camera service: which devices each kind offers, opening by name, the live texture's first
// frame, its movement and its stop, and the sensor layout that a quad turned by 270 degrees shows
// upright (and mirrored for a front camera).
#include <gtest/gtest.h>

#include "platform/backend/backend.hpp"
#include "platform/camera/sensor_layout.hpp"
#include "platform/camera/synthetic_camera.hpp"
#include "platform/camera/webcam.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/engine_types.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"

using namespace platform;

namespace {

// Moves the game clock by hand and polls the cameras, without stepping a World. Camera timing in
// these tests therefore depends only on n: five frames are about 83 ms of game time, however fast
// the machine is.
void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Time::time += 1.0 / 60.0;
        WebCam::PollAll();
    }
}

// The camera service is reached through static calls, so a kind chosen by one test would still be
// set in the next. TearDown shuts the service down and then selects "none" to leave a known state,
// even when an assertion ended the test early.
class WebCamTest : public ::testing::Test {
protected:
    void TearDown() override {
        WebCam::Shutdown();
        WebCam::Configure("none");
    }
};

TEST_F(WebCamTest, EachKindOffersItsDevices) {
    struct Case {
        const char* kind;
        std::vector<bool> front;  // one entry per device
    } cases[] = {
        {"none", {}},
        {"synthetic", {false}},
        {"synthetic:2", {false, true}},
        {"synthetic:3", {false, true, false}},
        {"synthetic:0", {}},
    };
    // The kinds are switched one after another with no Shutdown between them, so each Configure
    // must replace the device list of the kind before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        ASSERT_TRUE(WebCam::Configure(c.kind));
        const auto devices = WebCam::devices();
        // Fatal on a mismatch, because the loop below indexes c.front with positions taken from
        // devices.
        ASSERT_EQ(devices.size(), c.front.size());
        for (std::size_t i = 0; i < devices.size(); ++i) {
            EXPECT_EQ(devices[i].isFrontFacing, c.front[i]) << i;
            // The texture is dropped at once and never played, so this checks only that a listed
            // name can be opened.
            EXPECT_NO_THROW(WebCamTexture::Open(devices[i].name));
        }
        // An unknown name throws instead of giving an empty pointer. This also holds for "none"
        // and "synthetic:0", where there is no device at all.
        EXPECT_THROW(WebCamTexture::Open("no such camera"), CameraError);
    }
    // Real cameras: whatever this machine has (often none), each one opens by its name.
    ASSERT_TRUE(WebCam::Configure("v4l2"));
    // With no camera attached the loop body never runs; Configure still has to succeed on such a
    // machine.
    for (const auto& d : WebCam::devices()) EXPECT_NO_THROW(WebCamTexture::Open(d.name)) << d.name;

    for (const char* bad : {"synthetic:9", "synthetic:-1", "synthetic:x", "usb", ""}) {
        // Declared inside the loop so that a message left by an earlier kind cannot satisfy the
        // check for this one.
        std::string error;
        EXPECT_FALSE(WebCam::Configure(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST_F(WebCamTest, LiveTextureStartsSmallThenMovesAndKeepsItsLastFrameWhenStopped) {
    ASSERT_TRUE(WebCam::Configure("synthetic:2"));
    // Until a frame arrives the texture reports 16 x 16, so callers can tell from its size whether
    // a picture has come in.
    auto cam = WebCamTexture::Open(WebCam::devices()[0].name);
    EXPECT_EQ(cam->width(), 16);
    EXPECT_EQ(cam->height(), 16);
    // As many polls as are enough for a first frame after Play below, so it is the missing Play
    // that holds the picture back.
    Frames(5);
    EXPECT_EQ(cam->width(), 16) << "nothing arrives before Play";

    cam->Play();
    Frames(1);
    EXPECT_LT(cam->height(), 50) << "a camera takes a moment before its first frame";
    // Five frames after Play in total: the first picture must be there by now, at the full 640 x
    // 480.
    Frames(4);
    ASSERT_EQ(cam->width(), 640);
    ASSERT_EQ(cam->height(), 480);
    // A copy, not a reference: the texture's own image changes with later polls and would
    // otherwise be compared with itself.
    const Image first = cam->image();
    Frames(30);
    EXPECT_NE(cam->image().rgba, first.rgba) << "the picture moves";

    cam->Stop();
    const Image last = cam->image();
    // The version is compared as well as the pixels, because equal bytes alone would not reveal an
    // update that stored the same picture again.
    const auto version = cam->version();
    Frames(30);
    EXPECT_EQ(cam->image().rgba, last.rgba);
    EXPECT_EQ(cam->version(), version);

    // The two devices show different pictures.
    auto other = WebCamTexture::Open(WebCam::devices()[1].name);
    // The first texture stays stopped with its last frame, so it can still be compared once this
    // one has delivered.
    other->Play();
    Frames(6);
    ASSERT_EQ(other->width(), 640);
    EXPECT_NE(other->image().rgba, cam->image().rgba);
}

// Each source pixel carries its own position, red for the column and green for the row, so a wrong
// crop, turn or stride shows up as a wrong number. With x0 = 2, view pixel (0, 0) must hold red 20
// and green 0.
TEST(CutToSensorLayout, KeepsTheCentreOfALandscapePictureAndRefusesAShortOne) {
    struct Case {
        int w, h, stride;
        // The cut is centred, so x0 is (w - viewW) / 2: (8 - 4) / 2 = 2 for the landscape picture
        // and 0 for the portrait one.
        int viewW, x0;  // the portrait cut
    } cases[] = {
        {8, 6, 28, 4, 2},  // 6 * 6 / 8 = 4.5: four columns, rows padded to 28 bytes
        {6, 8, 18, 6, 0},  // already portrait: kept whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // The filler 99 stays in the padding, 28 - 8 * 3 = 4 bytes a row in the first case. It is
        // no multiple of ten, so padding read as a pixel cannot pass for a position.
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(c.stride) * c.h, 99);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                auto* p = rgb.data() + y * c.stride + x * 3;
                p[0] = std::uint8_t(x * 10), p[1] = std::uint8_t(y * 10), p[2] = 7;
            }
        Image out;
        ASSERT_TRUE(CutToSensorLayout(rgb.data(), rgb.size(), c.w, c.h, c.stride, out));
        // FrameIndex does the turning for the comparison, so this test pins the crop and the
        // colours. Which way up the result appears is left to the drawing test below.
        const SensorLayout layout{c.viewW, c.h, true};
        // Width and height change places because the frame lies on its side: a 4 x 6 view is
        // stored as a 6 x 4 frame.
        ASSERT_EQ(out.width, c.h);
        ASSERT_EQ(out.height, c.viewW);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.viewW; ++x) {
                const auto* p = out.rgba.data() + layout.FrameIndex(x, y) * 4;
                // The source has three channels; the fourth must come out as 255, fully opaque.
                EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}),
                          (std::vector<int>{(c.x0 + x) * 10, y * 10, 7, 255}))
                    << x << "," << y;
            }
        Image untouched;
        // One row too few, 168 - 28 = 140 bytes in the first case, must be refused before anything
        // is written to the output.
        EXPECT_FALSE(CutToSensorLayout(rgb.data(), rgb.size() - static_cast<std::size_t>(c.stride), c.w, c.h, c.stride,
                                       untouched));
        EXPECT_TRUE(untouched.empty());
    }
}

// A 48 x 64 upright view with one colour per quarter, laid out for the sensor, drawn on a quad
// turned by 270 degrees with the x scale the photo screen gives it.
class SensorLayoutDraw : public ::testing::Test {
protected:
    // The screen has the same 3:4 shape as the 48 x 64 view.
    static constexpr int kW = 60, kH = 80;
    void SetUp() override {
        // SetUp runs before each test, while the type registry is shared by the whole program, so
        // the fixture registers its types only once.
        static bool registered = false;
        if (!registered) {
            RegisterCoreTypes();
            RegisterRenderTypes();
            registered = true;
        }
        World::Get().Clear();
        DrawLayers::Load({"Default"});
        ASSERT_TRUE(backend.Init(kW, kH));
    }
    // The world is emptied first, so the objects that draw are gone before the backend they draw
    // with shuts down.
    void TearDown() override {
        World::Get().Clear();
        backend.Shutdown();
    }
    HeadlessBackend backend;
};

TEST_F(SensorLayoutDraw, QuarterTurnShowsBackCamerasUprightAndFrontCamerasMirrored) {
    // The order matters: the values index colour and equal the row part (0 or 2) plus the column
    // part (0 or 1) computed for q below.
    enum Quarter { TopLeft, TopRight, BottomLeft, BottomRight };
    const std::uint8_t colour[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (bool front : {false, true}) {
        SCOPED_TRACE(front ? "front" : "back");
        const SensorLayout layout{48, 64, front};
        Image frame;
        frame.width = layout.frameWidth();
        frame.height = layout.frameHeight();
        // Filling with 255 also sets alpha, which the loop below leaves alone since it copies
        // three bytes per pixel.
        frame.rgba.assign(static_cast<std::size_t>(frame.width) * frame.height * 4, 255);
        for (int y = 0; y < layout.viewHeight; ++y)
            for (int x = 0; x < layout.viewWidth; ++x) {
                // For example x = 30, y = 10 lies right of 24 and above 32, which gives 0 + 1 =
                // TopRight.
                const int q = (y < layout.viewHeight / 2 ? 0 : 2) + (x < layout.viewWidth / 2 ? 0 : 1);
                std::copy(colour[q], colour[q] + 3,
                          frame.rgba.begin() + static_cast<long>(layout.FrameIndex(x, y) * 4));
            }
        EXPECT_GT(frame.width, frame.height) << "the sensor layout of a portrait view is landscape";

        // Removes the quad of the previous round, which would otherwise be drawn along with the
        // new one.
        World::Get().Clear();
        auto cam = GameObject::Create("Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 1;
        auto quad = GameObject::Create("Quad");
        const float aspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
        quad->transform().SetLocalEulerAngles({0, 0, 270});
        // After the quarter turn local x runs vertically on screen, so the 64 x 48 frame appears
        // 1.4 wide and about 1.87 tall. The negative scale for a front camera therefore flips top
        // and bottom, and the front layout has to allow for that to come out upright.
        quad->transform().SetLocalScale({aspect * 1.4f * (front ? -1.0f : 1.0f), 1.4f, 1});
        quad->AddComponent<MeshRenderer>();
        quad->AddComponent<Material>()->mainTexture = Texture::FromImage(frame);
        // The draw is requested before the Step that carries it out; the pixels are read only
        // afterwards.
        World::Get().RequestDraw();
        World::Get().Step();
        const Image shot = backend.ReadPixels();
        // The sample points keep well away from the seams between the quarters: (0.35, 0.3) is
        // about pixel (21, 24), while the seams meet at (30, 40). Blending along a seam cannot
        // change the result.
        auto at = [&](float fx, float fy) {  // fractions of the screen from the top-left
            const auto* p = shot.pixel(static_cast<int>(fx * kW), static_cast<int>(fy * kH));
            return std::vector<int>{p[0], p[1], p[2]};
        };
        auto expect = [&](Quarter q) { return std::vector<int>(colour[q], colour[q] + 3); };
        // Back: as the camera sees it. Front: left and right swapped, as in a mirror.
        EXPECT_EQ(at(0.35f, 0.3f), expect(front ? TopRight : TopLeft));
        EXPECT_EQ(at(0.65f, 0.3f), expect(front ? TopLeft : TopRight));
        EXPECT_EQ(at(0.35f, 0.7f), expect(front ? BottomRight : BottomLeft));
        EXPECT_EQ(at(0.65f, 0.7f), expect(front ? BottomLeft : BottomRight));
    }
}

}  // namespace
