// The play scene's loading overlay sequences and curtains.
#include <gtest/gtest.h>

#include "platform/anim/animator.hpp"
#include "platform/render/camera.hpp"
#include "play_fixture.hpp"
#include "shell/loading_menu.hpp"
#include "shell/loading_scene.hpp"

namespace {

using platform::Vector3;

// Tests call Begin themselves, because cam and ls stay null until it has opened the scene and
// looked them up.
class LoadingSequences : public PlayScene {
protected:
    // Moves the camera off its resting place, shows the overlay and raises both flags to 1, so
    // that each value a sequence resets visibly changes. This comes after Open, since SetUp has
    // left the flags at 0.
    void Begin() {
        Open();
        cam = h.Find("Main Camera");
        cam->transform().SetLocalPosition({5, 5, -10});
        h.Find("LoadingEkran")->SetActive(true);
        ls = h.Find("LoadingScena")->GetComponent<LoadingScene>();
        GameState::buttonsDole = 1;
        GameState::settingsDole = 1;
    }
    Vector3 camera() const { return cam->transform().localPosition(); }
    platform::GameObject* cam = nullptr;
    LoadingScene* ls = nullptr;
};

TEST_F(LoadingSequences, MenuSequenceWaitsSixSecondsThenSettles) {
    Begin();
    ls->UcitajMenu();
    // 5.9 s and then 0.2 s more bracket the six-second mark: nothing has moved at 5.9, everything
    // has settled by 6.1.
    h.Seconds(5.9);
    EXPECT_EQ(camera(), Vector3(5, 5, -10));
    EXPECT_TRUE(Active("LoadingEkran"));
    EXPECT_EQ(GameState::buttonsDole, 1);
    EXPECT_TRUE(h.Logged("*******PROVERA 5"));
    EXPECT_FALSE(h.Logged("*******PROVERA 6"));
    h.Seconds(0.2);
    EXPECT_EQ(camera(), Vector3(0, 0, -10));
    EXPECT_FALSE(Active("LoadingEkran"));
    EXPECT_EQ(GameState::buttonsDole, 0);
    // This sequence leaves settingsDole alone; the one started by UcitajScenu clears it.
    EXPECT_EQ(GameState::settingsDole, 1);
}

TEST_F(LoadingSequences, TwoSequencesEachFinishOnTheirOwnTime) {
    Begin();
    ls->UcitajMenu();
    h.Seconds(2);
    ls->UcitajScenu();
    // 2 + 4.1 = 6.1 s since the menu sequence began, but only 4.1 s into the second, so starting
    // the second neither cancels nor restarts the first.
    h.Seconds(4.1);
    EXPECT_EQ(camera(), Vector3(0, 0, -10));  // the menu sequence, at 6 s
    EXPECT_EQ(GameState::settingsDole, 1);
    h.Seconds(2);
    EXPECT_EQ(camera(), Vector3(0, -20, -10));  // the dress sequence, at 8 s
    EXPECT_EQ(GameState::settingsDole, 0);
}

TEST_F(LoadingSequences, CurtainsAnswerTheirTriggers) {
    Open();
    auto* menu = h.Find("MainScena/Loading")->GetComponent<LoadingMenu>();
    auto state = [&](const char* path) { return h.Find(path)->GetComponent<platform::Animator>()->state(); };
    menu->ScenaZatvoriZavesu();
    // Copied before the next call changes the animator, so the two states can be compared without
    // naming either.
    const std::string closed = state("MainScena/Loading");
    menu->ScenaOtvoriZavesu();
    EXPECT_NE(state("MainScena/Loading"), closed);
    // The photo menu's curtain is looked up when called: missing while the menu is shut.
    EXPECT_THROW(menu->MainZatvoriZavesu(), platform::NullReference);
    h.Find("MenuChoose")->SetActive(true);
    menu->MainZatvoriZavesu();
    EXPECT_EQ(state("MenuChoose/LoadingMain"), "zatvoreno");
}

}  // namespace
