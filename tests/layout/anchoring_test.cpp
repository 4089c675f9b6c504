// Edge stickers and viewport placers on two screen shapes.
#include <gtest/gtest.h>

#include "layout/poravnaj_desno_dole.hpp"
#include "layout/poravnaj_levo_dole.hpp"
#include "layout/poravnaj_levo_gore.hpp"
#include "layout/zalepi_desno.hpp"
#include "layout/zalepi_desno_gore_main.hpp"
#include "layout/zalepi_dole.hpp"
#include "layout/zalepi_gore.hpp"
#include "layout/zalepi_levo.hpp"
#include "platform/render/camera.hpp"
#include "support/game_harness.hpp"

using platform::GameObject;
using platform::Vector3;

namespace {

// Puts a T on an object at the given world position, runs one step and returns where it ends up,
// in world space. Under this parent the authored (1.25, 3.5) is (0.375, 1.875) locally, so a
// component that mixed up the two spaces would miss: a local x of -7 comes out as -13.5 in the
// world.
template <class T>
Vector3 Anchored(Vector3 authored) {
    auto parent = GameObject::Create("Parent");  // a moved parent: the component works in world space
    parent->transform().SetLocalPosition({0.5f, -0.25f, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    auto o = GameObject::Create("Anchored", parent.get());
    o->transform().SetPosition(authored);
    o->AddComponent<T>();
    platform::World::Get().Step();
    return o->transform().position();
}

TEST(Anchoring, EveryComponentOnTwoScreenShapes) {
    struct Shape {
        int w, h;
    };
    for (const Shape s : {Shape{960, 1920}, Shape{1536, 2048}}) {
        GameHarness h(s.w, s.h);
        auto cam = GameObject::Create("Main Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<platform::Camera>()->orthographicSize = 14;
        // The orthographic size is half the view's height, so half the width is 14 times the
        // aspect: 7 units at 960 x 1920 and 10.5 at 1536 x 2048.
        const float halfW = 14.0f * static_cast<float>(s.w) / static_cast<float>(s.h);
        const Vector3 authored{1.25f, 3.5f, 2};
        struct Case {
            const char* name;
            Vector3 (*run)(Vector3);
            Vector3 expect;
        };
        // The Zalepi components change one axis and keep the other two as authored; the top ones
        // stop short of the edge at 14, by 1.5 and 1.8 units. The Poravnaj ones replace all three:
        // x halfway to the side, y at 0.6 of 14, which is 8.4, and z 0.
        const Case cases[] = {
            {"ZalepiLevo", Anchored<ZalepiLevo>, {-halfW, 3.5f, 2}},
            {"ZalepiDesno", Anchored<ZalepiDesno>, {halfW, 3.5f, 2}},
            {"ZalepiDole", Anchored<ZalepiDole>, {1.25f, -14, 2}},
            {"ZalepiGore", Anchored<ZalepiGore>, {1.25f, 12.5f, 2}},
            {"ZalepiDesnoGoreMain", Anchored<ZalepiDesnoGoreMain>, {1.25f, 12.2f, 2}},
            {"PoravnajLevoDole", Anchored<PoravnajLevoDole>, {-halfW / 2, -8.4f, 0}},
            {"PoravnajDesnoDole", Anchored<PoravnajDesnoDole>, {halfW / 2, -8.4f, 0}},
            {"PoravnajLevoGore", Anchored<PoravnajLevoGore>, {-halfW / 2, 8.4f, 0}},
        };
        for (const auto& c : cases) {
            Vector3 got = c.run(authored);
            EXPECT_NEAR(got.x, c.expect.x, 1e-3) << c.name << " " << s.w;
            EXPECT_NEAR(got.y, c.expect.y, 1e-3) << c.name << " " << s.w;
            EXPECT_NEAR(got.z, c.expect.z, 1e-3) << c.name << " " << s.w;
        }
    }
}

TEST(Anchoring, MovesOnlyOnceWhenItStarts) {
    GameHarness h(1080, 1920);
    auto cam = GameObject::Create("Main Camera");
    cam->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->orthographicSize = 14;
    auto o = GameObject::Create("Top");
    o->AddComponent<ZalepiGore>();
    h.Frames(1);
    EXPECT_NEAR(o->transform().position().y, 12.5f, 1e-4);
    camera->orthographicSize = 10;  // the more-games panel does this
    // Placed anew for size 10, the object would drop to 10 - 1.5 = 8.5; it has to stay at 12.5.
    h.Frames(3);
    EXPECT_NEAR(o->transform().position().y, 12.5f, 1e-4);
}

}  // namespace

#include "layout/smanji_do_sirine.hpp"

namespace {

// The expected scale is the visible width over the needed width, held at 1 at most: 12.6 / 15 =
// 0.84 on the narrowest screen, while 15.75 / 15 = 1.05 and 21 / 15 = 1.4 both stay 1.
TEST(Anchoring, RowsShrinkOnlyOnScreensNarrowerThanTheyNeed) {
    struct Case {
        int w, h;
        float expectScale;
    };
    // Orthographic size 14: the view is 28 units tall, so 28 * aspect wide; the row needs 15.
    const Case cases[] = {
        {864, 1920, 28.0f * 0.45f / 15.0f},  // 12.6 units visible: shrinks to fit
        {1080, 1920, 1.0f},                  // 15.75 visible: keeps its size
        {1536, 2048, 1.0f},
    };
    for (const auto& c : cases) {
        GameHarness h(c.w, c.h);
        auto cam = GameObject::Create("Main Camera");
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<platform::Camera>()->orthographicSize = 14;
        auto row = GameObject::Create("Dole");
        row->transform().SetLocalScale({1, 1, 1});
        // The width is set before the first frame runs, so the component finds it when it starts.
        row->AddComponent<SmanjiDoSirine>()->sirina = 15;
        // The second frame shows that the shrinking does not build up: applied twice, 0.84 would
        // become about 0.71.
        h.Frames(2);
        EXPECT_NEAR(row->transform().localScale().x, c.expectScale, 1e-4) << c.w;
        EXPECT_NEAR(row->transform().localScale().y, c.expectScale, 1e-4) << c.w;
        EXPECT_EQ(row->transform().localScale().z, 1) << c.w;
    }
}

}  // namespace
