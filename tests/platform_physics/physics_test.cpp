// Ray picks against oriented boxes and point tests against 2D boxes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/engine_types.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

using namespace platform;

namespace {

// Builds small scenes of box colliders and checks which of them a ray or a 2D point meets, and at
// what distance. The fixture supplies a box maker and a shared ray along +z, so a face at depth z
// that the ray crosses lies z + 10 away. Objects live in the one World of the process, which is
// emptied after each fixture test so that no box is left for the next. The last test stands apart:
// it goes through the type registry and sets component fields by name.
class PhysicsTest : public ::testing::Test {
protected:
    void TearDown() override { World::Get().Clear(); }
    // A flat box by default, as 2D scenes author them.
    BoxCollider* MakeBox(const char* name, Vector3 position, Vector3 size = {2, 2, 0}) {
        // The box outlives this local handle because the World keeps the object. The returned
        // pointer owns nothing and must not be used after World::Clear.
        auto o = GameObject::Create(name);
        o->transform().SetLocalPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    const Ray down{{0, 0, -10}, {0, 0, 1}};
};

TEST_F(PhysicsTest, NearestFirstWithinTheDistanceLimit) {
    BoxCollider* mid = MakeBox("Mid", {0, 0, 5}, {2, 2, 2});
    // Spans -0.1 to 1.9 in x and y, so the ray at the origin passes just inside its corner. It is
    // made after Mid but lies nearer, which shows that hits are sorted by distance and not by
    // creation.
    BoxCollider* flat = MakeBox("Flat", {0.9f, 0.9f, 0});
    BoxCollider* far = MakeBox("Far", {0, 0, 30.5f});
    MakeBox("Aside", {5, 0, 0});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(down, hit));
    EXPECT_EQ(hit.collider, flat);
    EXPECT_EQ(hit.gameObject(), &flat->gameObject());
    EXPECT_NEAR(hit.distance, 10, 1e-3f);
    EXPECT_NEAR(hit.point.z, 0, 1e-3f);

    auto all = Physics::RaycastAll(down);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider, flat);
    EXPECT_EQ(all[1].collider, mid);
    EXPECT_NEAR(all[1].distance, 14, 1e-3f);  // the near face of a box 2 deep at z 5
    EXPECT_EQ(all[2].collider, far);

    // The limit of 30 keeps the hits at 10 and 14 and drops Far at 40.5.
    EXPECT_EQ(Physics::RaycastAll(down, 30).size(), 2u);
    mid->SetEnabled(false);
    flat->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(down, hit, 30)) << "the box 40.5 units away lies beyond the limit";
    EXPECT_TRUE(Physics::Raycast(down, hit, 41));
}

TEST_F(PhysicsTest, OnlyEnabledCollidersOfActiveObjectsAreHit) {
    struct Case {
        const char* name;
        void (*off)(BoxCollider&);
        void (*on)(BoxCollider&);
    } cases[] = {
        {"disabled", [](BoxCollider& b) { b.SetEnabled(false); }, [](BoxCollider& b) { b.SetEnabled(true); }},
        {"inactive parent", [](BoxCollider& b) { b.gameObject().parent()->SetActive(false); },
         [](BoxCollider& b) { b.gameObject().parent()->SetActive(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The parent is there so that the collider can be off through its ancestor while its own
        // object is never switched off.
        auto parent = GameObject::Create("Panel");
        auto child = GameObject::Create("Button", parent.get());
        auto* box = child->AddComponent<BoxCollider>();
        RaycastHit hit;
        c.off(*box);
        EXPECT_FALSE(Physics::Raycast(down, hit));
        EXPECT_TRUE(Physics::RaycastAll(down).empty());
        c.on(*box);
        EXPECT_TRUE(Physics::Raycast(down, hit));
        // The local handles still hold the two objects here, so being hittable has to end with the
        // World's clearing and not with the last reference.
        World::Get().Clear();
        EXPECT_FALSE(Physics::Raycast(down, hit)) << "a destroyed collider stays hittable";
    }
}

TEST_F(PhysicsTest, RotatedScaledBoxWithCentre) {
    // Scaled 4 along its x axis, then turned a quarter about z: 8 long along world y, 2 wide
    // in x, moved up 2 by its centre (which the scale and rotation also apply to).
    BoxCollider* box = MakeBox("Bar", {10, 0, 0});
    box->transform().SetLocalScale({4, 1, 1});
    box->transform().SetLocalEulerAngles({0, 0, 90});
    // The centre scales to (2, 0), then turns to (0, 2), so the box covers x 9 to 11 and y -2 to
    // 6. Were the centre scaled but not turned, the box would sit around (12, 0) and the last
    // point, (12, 2), would hit.
    box->center = {0.5f, 0, 0};
    struct {
        Vector2 at;
        bool hit;
    } cases[] = {{{10, 2}, true},     {{10, 5.9f}, true}, {{10, -1.9f}, true}, {{10, -2.1f}, false},
                 {{10, 6.1f}, false}, {{10.9f, 0}, true}, {{11.1f, 0}, false}, {{12, 2}, false}};
    for (const auto& c : cases) {
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(Ray({c.at.x, c.at.y, -10}, {0, 0, 1}), hit), c.hit) << c.at.x << "," << c.at.y;
    }
}

TEST_F(PhysicsTest, RayStartingInsideHitsAtZeroAndRaysMissBehind) {
    MakeBox("Deep", {0, 0, 0}, {2, 2, 4});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 1}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.distance, 0);
    // The box ends at z 2, so this start at z 3 is already past it.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 3}, {0, 0, 1}), hit));
    // A slanted ray through a flat box, and one that runs parallel to it in its plane's side.
    MakeBox("Flat", {20, 0, 0});
    EXPECT_TRUE(Physics::Raycast(Ray({15, 0, -5}, {1, 0, 1}), hit));
    // The direction (1, 0, 1) is not of unit length, yet the distance is in world units: the ray
    // meets the plane at (20, 0, 0), 5 along each of two axes. A bare ray parameter would give 5.
    EXPECT_NEAR(hit.distance, 5 * std::sqrt(2.0f), 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Ray({15, 0, -1}, {1, 0, 0}), hit));
}

TEST_F(PhysicsTest, CameraRayPicksWhatIsUnderThePixel) {
    // No backend runs in this test, so the screen size that the projection needs is set by hand.
    Screen::SetSize(1080, 1920);
    auto camObj = GameObject::Create("Main Camera");
    camObj->transform().SetLocalPosition({0, -20, -10});
    camObj->AddComponent<Camera>()->orthographicSize = 14;
    BoxCollider* box = MakeBox("Dress", {3, -25, 0}, {1, 1, 0});

    // Goes from world to pixel and back to a ray, so the two conversions must undo each other,
    // with the camera off the origin and the box off the view's centre.
    Vector3 px = Camera::main()->WorldToScreenPoint(box->transform().position());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Camera::main()->ScreenPointToRay(px), hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 9.7f, 1e-3f);  // measured from the near plane
}

TEST_F(PhysicsTest, BoxCollider2DOverlapPoint) {
    auto o = GameObject::Create("Sticker");
    o->transform().SetLocalPosition({10, 0, -3});
    o->transform().SetLocalScale({2, 2, 1});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {1, 1};
    // The offset is scaled too: 10 + 1 * 2 = 12. The box covers x 11 to 13 and y -1 to 1, its edge
    // counts as inside (13, -1), and (10.5, 0) would be in if the offset were ignored.
    box->offset = {1, 0};  // centre at world (12, 0), 2 by 2
    struct {
        Vector2 p;
        bool in;
    } cases[] = {{{12, 0}, true},     {{11.1f, 0.9f}, true}, {{13, -1}, true},
                 {{10.5f, 0}, false}, {{13.1f, 0}, false},   {{12, 1.1f}, false}};
    for (const auto& c : cases) EXPECT_EQ(box->OverlapPoint(c.p), c.in) << c.p.x << "," << c.p.y;

    o->transform().SetLocalEulerAngles({0, 0, 90});  // the offset turns with it: centre (10, 2)
    EXPECT_TRUE(box->OverlapPoint({10, 2}));
    EXPECT_FALSE(box->OverlapPoint({12, 0}));
    // With no width the transform cannot be inverted. The offset shrinks to nothing as well, so
    // (10, 0) is the very centre of the collapsed box and still counts as outside.
    o->transform().SetLocalScale({0, 2, 1});
    EXPECT_FALSE(box->OverlapPoint({10, 0}));
}

TEST(PhysicsRegistration, SceneFieldsReachTheComponents) {
    RegisterCoreTypes();
    RegisterCameraTypes();
    RegisterPhysicsTypes();
    // Finds the type by name, creates an instance and sets one field through its registered
    // setter. The result comes back type-erased, so the caller casts it to the class that matches
    // the name it passed.
    auto set = [](const char* type, const char* field, const Value& v) {
        const TypeInfo* t = Registry::Get().Find(type);
        EXPECT_NE(t, nullptr) << type;
        auto c = t->create();
        const FieldInfo* f = t->FindField(field);
        EXPECT_NE(f, nullptr) << type << "." << field;
        f->set(c.get(), v);
        return c;
    };
    // The field's registered name, "main", differs from the member it sets, isMain.
    auto cam = std::static_pointer_cast<Camera>(set("Camera", "main", Value::Bool(false)));
    EXPECT_FALSE(cam->isMain);
    // A three-part value goes into a two-part field: x and y are taken and the 3 is dropped.
    auto box2d = std::static_pointer_cast<BoxCollider2D>(set("BoxCollider2D", "offset", Value::Vec({1, 2, 3})));
    EXPECT_EQ(box2d->offset, (Vector2{1, 2}));
    auto box = std::static_pointer_cast<BoxCollider>(set("BoxCollider", "size", Value::Vec({1, 2, 0})));
    EXPECT_EQ(box->size, (Vector3{1, 2, 0}));
    EXPECT_NE(Registry::Get().Find("BoxCollider")->FindField("enabled"), nullptr);
}

}  // namespace
