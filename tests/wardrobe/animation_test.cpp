// Hair and wing frame animations: frame order, holds and restarts.
#include <gtest/gtest.h>

#include <vector>

#include "platform/assets/resources.hpp"
#include "platform/core/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "play/button_manager.hpp"
#include "support/game_harness.hpp"
#include "wardrobe/kosa_anim_skripta.hpp"
#include "wardrobe/krila_anim_scipta.hpp"

namespace {

struct Hold {
    int frame;     // index in the sheet, -1 for a sprite not of the sheet
    int duration;  // in frames of 1/60 s
};

// Runs `frames` frames and returns the runs of equal frames shown by the renderer.
std::vector<Hold> Record(GameHarness& h, platform::SpriteRenderer& r, const std::string& sheet, int frames) {
    const auto sprites = platform::Resources::LoadAllSprites(sheet);
    std::vector<Hold> runs;
    for (int k = 0; k < frames; ++k) {
        int index = -1;
        for (std::size_t s = 0; s < sprites.size(); ++s)
            if (r.sprite == sprites[s]) index = static_cast<int>(s);
        if (runs.empty() || runs.back().frame != index)
            runs.push_back({index, 1});
        else
            ++runs.back().duration;
        h.Frames(1);
    }
    return runs;
}

class FrameAnimation : public ::testing::Test {
protected:
    void TearDown() override { platform::Random::ClearQueue(); }
    GameHarness h;
};

TEST_F(FrameAnimation, HairCountsCyclesAndHoldsByParity) {
    GameState::redBrojLika = 2;
    platform::Random::Queue({4, 3, 9});
    auto obj = platform::GameObject::Create("kosa_def");
    auto* r = obj->AddComponent<platform::SpriteRenderer>();
    auto* hair = obj->AddComponent<KosaAnimSkripta>();
    EXPECT_EQ(hair->pathToHair, "Odeca/Philip/Kosa/1");

    // 4 cycles at 0.15 s (9 frames), then 3 cycles at 0.25 s (15 frames); each hold also waits
    // for the end of its frame, so it may take one frame more.
    const auto runs = Record(h, *r, hair->pathToHair, 16 * 10 + 12 * 16 + 5);
    ASSERT_GE(runs.size(), 28u);
    const int order[] = {0, 1, 2, 1};
    for (std::size_t k = 0; k < 28; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(runs[k].frame, order[k % 4]);
        const int hold = k < 16 ? 9 : 15;
        EXPECT_GE(runs[k].duration, hold);
        EXPECT_LE(runs[k].duration, hold + 1);
    }
}

TEST_F(FrameAnimation, HairRestartsFromTheFirstFrameWithANewCount) {
    GameState::redBrojLika = 0;
    platform::Random::Queue({9, 2});
    auto obj = platform::GameObject::Create("kosa_def");
    auto* r = obj->AddComponent<platform::SpriteRenderer>();
    obj->AddComponent<KosaAnimSkripta>();
    h.Seconds(0.6);  // in the middle of frame 2 of the first cycle
    obj->SetActive(false);
    h.Frames(3);
    obj->SetActive(true);
    EXPECT_EQ(platform::Random::queued(), 0u);
    const auto runs = Record(h, *r, "Odeca/Zezav/Kosa/1", 40);
    ASSERT_GE(runs.size(), 4u);
    EXPECT_EQ(runs[0].frame, 0);
    for (std::size_t k = 0; k < 4; ++k) EXPECT_LE(runs[k].duration, 10) << k;  // 0.15 s: c = 2 is even
}

TEST_F(FrameAnimation, WingsFlutterEveryTenthOfASecond) {
    GameState::redBrojLika = 1;
    auto obj = platform::GameObject::Create("krila");
    auto* r = obj->AddComponent<platform::SpriteRenderer>();
    auto* wings = obj->AddComponent<KrilaAnimScipta>();
    EXPECT_EQ(wings->pathTo, "Odeca/Aria/Cipele/1");
    const auto runs = Record(h, *r, wings->pathTo, 6 + 6 * 9 + 2);
    ASSERT_GE(runs.size(), 10u);
    EXPECT_EQ(runs[0].frame, -1);  // nothing of the sheet for the first 0.1 s
    EXPECT_EQ(runs[0].duration, 6);
    const int order[] = {0, 1, 2, 1};
    for (std::size_t k = 1; k < 10; ++k) {
        EXPECT_EQ(runs[k].frame, order[(k - 1) % 4]) << k;
        EXPECT_EQ(runs[k].duration, 6) << k;
    }
}

}  // namespace
