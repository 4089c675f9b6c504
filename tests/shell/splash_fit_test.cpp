// The start-up art keeps its emblem and all four fairies inside the screen on tall phones (20:9,
// 19.5:9) and fills a 9:16 one edge to edge; wider screens keep their own band (SceneFlow tests).
#include <gtest/gtest.h>

#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "support/game_harness.hpp"

namespace {

TEST(SplashFit, TheArtStaysInsideTheViewAtEveryPhoneShape) {
    // 9:16 and narrower: the art spans the view's width exactly (on 9:16 the picture, made for
    // that screen, then shows pixel for pixel); a little wider, it keeps its band's scale.
    struct Case {
        int w, h;
        bool spansTheWidth;
    } cases[] = {{1080, 1920, true}, {1080, 2400, true}, {1125, 2436, true},
                 {1440, 3200, true}, {720, 1560, true},  {1080, 1850, false}};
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
        const float view = 2 * cam->orthographicSize * cam->aspect();
        EXPECT_LE(width, view + 1e-3f);
        if (c.spansTheWidth)
            EXPECT_NEAR(width, view, 1e-4f * view);
        else
            EXPECT_FLOAT_EQ(art->transform().localScale().x, 0.52f) << "the band's own scale";
        EXPECT_FLOAT_EQ(art->transform().localScale().x, art->transform().localScale().y) << "not squeezed";
    }
}

}  // namespace
