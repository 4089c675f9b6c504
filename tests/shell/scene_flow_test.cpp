// Start-up, the launch count and the way through the loading screen in both directions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/glavna_biranje.hpp"
#include "platform/assets/arrival.hpp"
#include "platform/core/object.hpp"
#include "platform/io/prefs.hpp"
#include "common/screen_fit.hpp"
#include "shell/loading_script.hpp"
#include "shell/splash.hpp"
#include "support/game_harness.hpp"

using platform::Prefs;
using platform::Vector3;

namespace {

// The new data folder holds no count, so the first start stores 1. With the single frame included,
// the checks fall at about 1.92 s and 2.12 s, either side of the two-second switch.
TEST(SceneFlow, LaunchCountsAndOpensTheMenuAfterTwoSeconds) {
    GameHarness h;
    ASSERT_TRUE(h.Load("Splash"));
    h.Frames(1);
    EXPECT_EQ(Prefs::GetInt("brUlaza"), 1);
    EXPECT_EQ(Prefs::GetString("PrviUlazReklama"), "Yes");
    EXPECT_EQ(Splash::NextLevel, "ScenaMain");
    h.Seconds(1.9);
    EXPECT_EQ(h.Scene(), "Splash");
    h.Seconds(0.2);
    EXPECT_EQ(h.Scene(), "ScenaMain");

    // Every start adds one to what is stored.
    Prefs::SetInt("brUlaza", 4);
    ASSERT_TRUE(h.Load("Splash"));
    h.Frames(1);
    EXPECT_EQ(Prefs::GetInt("brUlaza"), 5);
}

// The stored count stops at the top of int instead of wrapping to a negative value.
TEST(SceneFlow, LaunchCountStopsAtTheTop) {
    GameHarness h;
    struct Case {
        int stored, after;
    };
    // 2147483646 may still grow by one to reach the largest int; 2147483647 has to stay where it
    // is.
    const Case cases[] = {{41, 42}, {2147483646, 2147483647}, {2147483647, 2147483647}};
    for (const auto& c : cases) {
        Prefs::SetInt("brUlaza", c.stored);
        ASSERT_TRUE(h.Load("Splash"));
        h.Frames(1);
        EXPECT_EQ(Prefs::GetInt("brUlaza"), c.after) << c.stored;
        // The component's own field must agree with the stored count, also at the limit.
        EXPECT_EQ(h.Find("SplashScript")->GetComponent<Splash>()->brUlaza, c.after) << c.stored;
    }
}

// GameState::loadingScene is set before Load because the loading screen reads it to choose its
// destination. ScenaPlay is used once and replaced by ScenaMain, so the following pass leads back
// to the menu. An empty or unknown name also leads to the menu but is left unchanged.
TEST(SceneFlow, LoadingAlternatesBetweenPlayAndMenu) {
    GameHarness h;
    struct Case {
        std::string before, next, after;
    };
    const Case cases[] = {
        {"ScenaPlay", "ScenaPlay", "ScenaMain"},
        {"ScenaMain", "ScenaMain", "ScenaMain"},
        {"", "ScenaMain", ""},
        {"something else", "ScenaMain", "something else"},
    };
    for (const auto& c : cases) {
        GameState::loadingScene = c.before;
        ASSERT_TRUE(h.Load("Loading"));
        h.Frames(1);
        EXPECT_EQ(LoadingScript::NextLevel, c.next) << c.before;
        EXPECT_EQ(GameState::loadingScene, c.after) << c.before;
        // Together with the frame above, this stops at about 1.97 s, just short of the switch; the
        // next 0.1 s crosses it.
        h.Seconds(1.95);
        EXPECT_EQ(h.Scene(), "Loading");
        h.Seconds(0.1);
        EXPECT_EQ(h.Scene(), c.next) << c.before;
        EXPECT_TRUE(h.Logged("go to " + c.next));
    }
    // The harness lives through the whole loop, so this count is the total over the four passes.
    EXPECT_GE(h.host().Count("HideBanner", ""), 4u);
}

// In a browser the files stream in behind the first screens: a screen whose next one needs a
// part still on its way stays (the page told which part, to show its bar and fetch it next) and
// goes on the frame after it arrives; the dress-up screen needs its own files and the chosen
// fairy's wardrobe, in that order.
TEST(SceneFlow, ScreensWaitForThePartsTheNextOneNeeds) {
    GameHarness h;
    std::vector<std::string> told;
    struct Case {
        const char* scene;
        std::string loadingScene;
        int fairy;
        std::vector<std::string> parts;  // awaited in this order
        const char* next;
    };
    const Case cases[] = {
        {"Splash", "", 0, {"menu"}, "ScenaMain"},
        {"Loading", "ScenaPlay", 2, {"play", "fairy3"}, "ScenaPlay"},
        {"Loading", "ScenaMain", 0, {"menu"}, "ScenaMain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene + std::string(" to ") + c.next);
        platform::Arrival::Expect({"menu", "play", "fairy1", "fairy2", "fairy3", "fairy4"});
        platform::Arrival::SetWaitingHook([&](const std::string& part) { told.push_back(part); });
        told.clear();
        GameState::loadingScene = c.loadingScene;
        GameState::redBrojLika = c.fairy;
        ASSERT_TRUE(h.Load(c.scene));
        h.Seconds(5);
        EXPECT_EQ(h.Scene(), c.scene) << "went on without its files";
        for (const auto& part : c.parts) {
            ASSERT_FALSE(told.empty());
            EXPECT_EQ(told.back(), part);
            platform::Arrival::Arrived(part);
            h.Frames(2);
        }
        h.Frames(1);
        EXPECT_EQ(h.Scene(), c.next);
        EXPECT_FALSE(platform::Arrival::Waiting());
        EXPECT_EQ(told.back(), "") << "the page's bar stays";
    }
    // A game whose files are all on disk expects nothing and never waits.
    platform::Arrival::Reset();
    GameState::loadingScene = "ScenaPlay";
    ASSERT_TRUE(h.Load("Loading"));
    h.Seconds(2.1);
    EXPECT_EQ(h.Scene(), "ScenaPlay");
}

TEST(SceneFlow, AspectFitBands) {
    // In order: the scale above 0.63, the one above 0.7 and the one below 0.6. 0.6f widens to
    // slightly more than 0.6, so it misses the last band and keeps the authored scale.
    const AspectFitScales scales{{1.75f, 1.75f, 1}, {1.95f, 1.95f, 1}, {1.47f, 1.47f, 1}};
    struct Case {
        float aspect;
        Vector3 expect;
    };
    const Vector3 authored{1.6f, 1.6f, 1};
    const Case cases[] = {
        {0.5625f, {1.47f, 1.47f, 1}},  // 9:16
        {0.75f, {1.95f, 1.95f, 1}},    // 3:4: both upper bands apply, the second wins
        {0.62f, authored},             // between the bands: the scene's own scale
        {0.63f, authored},             // 0.63f widens to just below 0.63
        {0.6f, authored},
        {0.7f, {1.75f, 1.75f, 1}},  // 0.7f widens to 0.699999988: not above 0.7
        {0.66f, {1.75f, 1.75f, 1}},
        {0.45f, {1.47f, 1.47f, 1}},
    };
    GameHarness h;
    auto art = platform::GameObject::Create("Art");
    for (const auto& c : cases) {
        // Between the bands the fit leaves the scale untouched, so it is reset each time;
        // otherwise 0.62 would still show the 1.95 set by the 0.75 case.
        art->transform().SetLocalScale(authored);
        ApplyAspectFit(art.get(), c.aspect, scales);
        EXPECT_EQ(art->transform().localScale(), c.expect) << c.aspect;
    }
}

// Here z is 0.7 like x and y, unlike the scales above, which keep z at 1.
TEST(SceneFlow, SplashArtScaleUsesItsOwnZForWideScreens) {
    GameHarness h(1536, 2048);  // 0.75
    ASSERT_TRUE(h.Load("Splash"));
    EXPECT_EQ(h.Find("Splash")->transform().localScale(), (Vector3{0.7f, 0.7f, 0.7f}));
}

TEST(SceneFlow, LanguageCallbackIsStored) {
    GameHarness h;
    ASSERT_TRUE(h.Load("Splash"));
    // The callback is addressed to the SplashScript object by name, so the scene holding it has to
    // be loaded first; a frame runs before the stored value is read.
    h.host().Callback("SplashScript", "Lokalizacija", "local_ar");
    h.Frames(1);
    EXPECT_EQ(Prefs::GetString("jezik"), "local_ar");
}

}  // namespace
