// The example screen, driven as a player drives it: the scene loads, a tap on a name runs its row,
// a row's condition holds it back, the toggle flips by the shared rule, and the labels reach the
// host. Copy it with the screen and keep what your screen does.
#include <gtest/gtest.h>

#include <filesystem>

#include "example_screen/example_screen.hpp"
#include "platform/io/prefs.hpp"
#include "platform/scene_io/scene_loader.hpp"
#include "support/game_harness.hpp"

namespace {

class Example : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Registry::Get().Register<ExampleScreen>("ExampleScreen");
        // The example's scene file sits beside this test, not among the game's scenes.
        platform::SceneLoader::SetSceneFolder(std::filesystem::path(__FILE__).parent_path());
        ASSERT_TRUE(h.Load("ExampleScreen"));
        h.Frames(1);  // Start
        screen = h.Find("Controller")->GetComponent<ExampleScreen>();
        ASSERT_TRUE(screen);
    }
    bool Shown(const char* path) { return h.Find(path)->activeSelf(); }

    GameHarness h;
    ExampleScreen* screen = nullptr;
};

TEST_F(Example, EachNameRunsItsRowWhileItsConditionHolds) {
    EXPECT_FALSE(Shown("Dialog"));
    ASSERT_TRUE(h.Tap("btnHello"));
    EXPECT_TRUE(Shown("Dialog"));
    EXPECT_EQ(screen->rez, "btnHello");
    EXPECT_EQ(h.host().Count("callFlurry", "Example***btnHello"), 1u);
    // The dialog open, the toggle's row is held back: the music stays as it was.
    ASSERT_TRUE(h.Tap("Music/btnMusicOFF"));
    EXPECT_FALSE(platform::Prefs::HasKey("zvuk"));
    ASSERT_TRUE(h.Tap("Dialog/btnClose"));
    EXPECT_FALSE(Shown("Dialog"));
    EXPECT_EQ(h.host().Count("callFlurry", "Example***btnClose"), 1u);
}

TEST_F(Example, TheMusicToggleFlipsByTheSharedRule) {
    // Nothing stored: the screen shows off, and the first flip turns the music on.
    EXPECT_TRUE(Shown("Music/btnMusicOFF"));
    EXPECT_FALSE(Shown("Music/btnMusicON") || Shown("Controller/Muzika"));
    struct Step {
        const char* tap;
        int stored;
        bool on;
    } steps[] = {{"Music/btnMusicOFF", 1, true}, {"Music/btnMusicON", 0, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.tap);
        ASSERT_TRUE(h.Tap(s.tap));
        EXPECT_EQ(platform::Prefs::GetInt("zvuk", -1), s.stored);
        EXPECT_EQ(Shown("Music/btnMusicON"), s.on);
        EXPECT_EQ(Shown("Music/btnMusicOFF"), !s.on);
        EXPECT_EQ(Shown("Controller/Muzika"), s.on);
    }
}

}  // namespace
