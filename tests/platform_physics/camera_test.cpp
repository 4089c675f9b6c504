// Orthographic camera maths: pixels and viewport fractions to world points and back, and which
// camera counts as the main one.
#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "support/expect_near.hpp"

using namespace platform;

namespace {

// Serves for pixels as well as world units. Floats between 1024 and 2048 lie about 0.00012 apart,
// so this allows a few rounding steps at the largest coordinates.
constexpr float kTolerance = 1e-3f;

class CameraTest : public ::testing::Test {
protected:
    // World and Screen are shared by the whole process, so both are put back for the next test.
    void TearDown() override {
        World::Get().Clear();
        Screen::SetSize(1080, 1920);
    }
    // The pointer is borrowed: the camera belongs to its object and goes when the world is
    // cleared. The order of calls is also the scene order that Camera::main goes by.
    Camera* MakeCamera(const char* name, Vector3 position, float size = 14) {
        auto o = GameObject::Create(name);
        o->transform().SetLocalPosition(position);
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
};

struct ScreenCase {
    int w, h;
    float halfWidth;  // orthographicSize 14 times the aspect
};

class CameraScreenTest : public CameraTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraScreenTest, PixelsViewportAndWorldAgree) {
    const ScreenCase c = GetParam();
    Screen::SetSize(c.w, c.h);
    Camera* cam = MakeCamera("Main Camera", {0, -20, -10});
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);

    // A pixel's z is its distance in front of the camera: from z = -10, 10 lands on world 0 and 5
    // on -5. Vertically the view spans -20 plus or minus 14, so -34 to -6.
    struct Corner {
        Vector3 pixel, world;
    } corners[] = {
        {{0, 0, 10}, {-c.halfWidth, -34, 0}}, {{W, 0, 10}, {c.halfWidth, -34, 0}}, {{0, H, 10}, {-c.halfWidth, -6, 0}},
        {{W, H, 10}, {c.halfWidth, -6, 0}},   {{W / 2, H / 2, 5}, {0, -20, -5}},
    };
    for (const auto& k : corners) {
        SCOPED_TRACE(::testing::Message() << "pixel " << k.pixel.x << "," << k.pixel.y);
        ExpectNear(cam->ScreenToWorldPoint(k.pixel), k.world, "", kTolerance);
        ExpectNear(cam->WorldToScreenPoint(k.world), k.pixel, "", kTolerance);
    }

    // A quarter across is half of halfWidth left of the centre; 0.8 up is -34 + 0.8 * 28 = -11.6.
    Vector3 v = cam->ViewportToWorldPoint({0.25f, 0.8f, 10});
    ExpectNear(v, {-c.halfWidth / 2, -11.6f, 0}, "", kTolerance);
    ExpectNear(cam->WorldToViewportPoint(v), {0.25f, 0.8f, 10}, "", kTolerance);

    // The ray starts on the near plane, 0.3 in front of the camera: -10 + 0.3 = -9.7.
    Ray ray = cam->ScreenPointToRay({W, 0, 0});
    ExpectNear(ray.origin, {c.halfWidth, -34, -9.7f}, "", kTolerance);
    ExpectNear(ray.direction, {0, 0, 1}, "", kTolerance);
}

// 14 * 1080 / 1920 = 7.875 and 14 * 1536 / 2048 = 10.5.
INSTANTIATE_TEST_SUITE_P(Aspects, CameraScreenTest,
                         ::testing::Values(ScreenCase{1080, 1920, 7.875f}, ScreenCase{1536, 2048, 10.5f}));

// Compared exactly, without tolerance. Dividing the integers would give 0 for each portrait size,
// and a value kept from an earlier size would fail on the next one.
TEST_F(CameraTest, AspectIsTheFloatQuotient) {
    struct {
        int w, h;
        float aspect;
    } cases[] = {{1080, 1920, 0.5625f}, {7, 10, 0.7f}, {1536, 2048, 0.75f}, {1920, 1080, 1920.0f / 1080.0f}};
    Camera* cam = MakeCamera("Main Camera", {0, 0, -10});
    for (const auto& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_EQ(cam->aspect(), c.aspect) << c.w << "x" << c.h;
    }
}

TEST_F(CameraTest, RotationAboutTheViewAxisTurnsTheView) {
    Camera* cam = MakeCamera("Main Camera", {3, 4, -10}, 5);
    cam->transform().SetLocalEulerAngles({0, 0, 90});
    // The screen's right edge now points along world +y, its top along world -x.
    ExpectNear(cam->ViewportToWorldPoint({1, 0.5f, 10}), {3, 4 + 5 * cam->aspect(), 0}, "", kTolerance);
    // The top edge is 5 units from the centre, so after the quarter turn it lies at x = 3 - 5 =
    // -2, with y still 4.
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 1, 10}), {3 - 5, 4, 0}, "", kTolerance);
    ExpectNear(cam->WorldToViewportPoint({3, 4 + 5 * cam->aspect(), 0}), {1, 0.5f, 10}, "", kTolerance);
    ExpectNear(cam->forward(), {0, 0, 1}, "", kTolerance);
}

// Each of the first three cameras is ruled out in its own way: component disabled, isMain off,
// object inactive. Third is eligible too, so picking Second shows that scene order decides.
TEST_F(CameraTest, MainIsTheFirstEligibleCameraInSceneOrder) {
    EXPECT_EQ(Camera::main(), nullptr);

    Camera* first = MakeCamera("First", {});
    first->SetEnabled(false);
    Camera* notMain = MakeCamera("Overlay", {});
    notMain->isMain = false;
    Camera* hidden = MakeCamera("Hidden", {});
    hidden->gameObject().SetActive(false);
    Camera* second = MakeCamera("Second", {});
    MakeCamera("Third", {});

    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);  // enabled later, but earlier in the scene
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    World::Get().Clear();
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
