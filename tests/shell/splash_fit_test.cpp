// The start-up art keeps its emblem and all four fairies inside the screen on tall phones (20:9,
// 19.5:9); wider screens keep their own band (SceneFlow tests).
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/game_harness.hpp"

namespace {

TEST(SplashFit, TheArtStaysInsideTheViewAtEveryPhoneShape) {
    struct Case {
        int w, h;
    } cases[] = {{1080, 1920}, {1080, 2400}, {1125, 2436}, {1440, 3200}, {720, 1560}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        GameHarness h(c.w, c.h);
        ASSERT_TRUE(h.Load("Splash"));
        h.Frames(1);
        auto* art = h.Find("Splash");
        auto* sprite = art->GetComponent<platform::SpriteRenderer>();
        auto* cam = platform::Camera::main();
        ASSERT_TRUE(sprite && sprite->sprite && cam);
        const float width = sprite->sprite->size().x * art->transform().localScale().x;
        EXPECT_LE(width, 2 * cam->orthographicSize * cam->aspect() + 1e-3f);
        EXPECT_FLOAT_EQ(art->transform().localScale().x, art->transform().localScale().y) << "not squeezed";
    }
}

}  // namespace
