// The play scene's root: background fit, toggle faces and music on start, the two toggles.
#include <gtest/gtest.h>

#include "platform/audio/audio.hpp"
#include "platform/io/prefs.hpp"
#include "play/glavna.hpp"
#include "support/game_harness.hpp"

namespace {

using platform::Prefs;
using platform::Vector3;

// The aspect is width over height, for example 1320 / 2000 = 0.66, and the harness takes the size
// in its constructor, so each case builds a new one. No frame is run before the check: the fit
// must be in place as soon as Load returns.
TEST(Glavna, BackgroundFitsTheAspectInThreeBands) {
    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 1.55f},  // 0.5625
        {1240, 2000, 1.65f},  // 0.62: the scene's own scale
        {1320, 2000, 1.75f},  // 0.66
        {1536, 2048, 1.95f},  // 0.75
    };
    for (const Case& c : cases) {
        GameHarness h(c.w, c.h);
        ASSERT_TRUE(h.Load("ScenaPlay"));
        const Vector3 s = h.Find("MainScena/Background")->transform().localScale();
        EXPECT_FLOAT_EQ(s.x, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(s.y, c.scale) << c.w << "x" << c.h;
        // Only x and y follow the band; depth keeps its scale of 1.
        EXPECT_FLOAT_EQ(s.z, 1) << c.w << "x" << c.h;
    }
}

// Settings are written before Load because the scene picks them up while starting. Each case gets
// its own harness with an empty data folder, so -1 really means an absent key, which must behave
// like 0.
TEST(Glavna, StartShowsTheStoredSettingsAndTheTogglesFlipThem) {
    struct Case {
        int zvuk, sound;  // -1: not stored
        bool musicOn, soundOn;
    };
    const Case cases[] = {{-1, -1, false, false}, {1, 1, true, true}, {0, 1, false, true}, {1, 0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.zvuk) + " " + std::to_string(c.sound));
        GameHarness h;
        if (c.zvuk >= 0) Prefs::SetInt("zvuk", c.zvuk);
        if (c.sound >= 0) Prefs::SetInt("sound", c.sound);
        ASSERT_TRUE(h.Load("ScenaPlay"));
        h.Frames(1);
        auto* g = h.Find("GlavnaSkripta")->GetComponent<Glavna>();
        ASSERT_NE(g, nullptr);
        EXPECT_GE(h.host().Count("ShowBanner"), 1u);
        EXPECT_EQ(g->musicON->activeSelf(), c.musicOn);
        EXPECT_EQ(g->musicOFF->activeSelf(), !c.musicOn);
        EXPECT_EQ(g->backMusic->activeSelf(), c.musicOn);
        EXPECT_EQ(g->backMusic->GetComponent<platform::AudioSource>()->isPlaying(), c.musicOn);
        EXPECT_EQ(g->soundON->activeSelf(), c.soundOn);
        EXPECT_EQ(g->soundOFF->activeSelf(), !c.soundOn);

        // The toggles are called directly, and each must flip the stored value, the field and the
        // objects together. With zvuk 1 and sound 0, MusicControl stores 0 and deactivates
        // backMusic, then SoundControl stores 1 and shows soundON.
        g->MusicControl();
        EXPECT_EQ(Prefs::GetInt("zvuk"), c.musicOn ? 0 : 1);
        EXPECT_EQ(g->zvuk, !c.musicOn);
        EXPECT_EQ(g->musicON->activeSelf(), !c.musicOn);
        EXPECT_EQ(g->backMusic->activeSelf(), !c.musicOn);
        g->SoundControl();
        EXPECT_EQ(Prefs::GetInt("sound"), c.soundOn ? 0 : 1);
        EXPECT_EQ(g->sound, !c.soundOn);
        EXPECT_EQ(g->soundON->activeSelf(), !c.soundOn);
        EXPECT_EQ(g->soundOFF->activeSelf(), c.soundOn);
    }
}

TEST(Glavna, HoldsTheFourCharacterRoots) {
    GameHarness h;
    ASSERT_TRUE(h.Load("ScenaPlay"));
    auto* g = h.Find("GlavnaSkripta")->GetComponent<Glavna>();
    ASSERT_NE(g, nullptr);
    // The order matters, as the index gives the expected names: k = 2 must be Scena3 with a child
    // Character3.
    platform::GameObject* roots[] = {g->GetScena1(), g->GetScena2(), g->GetScena3(), g->GetScena4()};
    for (int k = 0; k < 4; ++k) {
        // An assertion rather than an expectation, because the next lines dereference the pointer.
        ASSERT_NE(roots[k], nullptr);
        EXPECT_EQ(roots[k]->Path(), "Scena" + std::to_string(k + 1));
        EXPECT_NE(roots[k]->transform().Find("Character" + std::to_string(k + 1)), nullptr);
    }
}

}  // namespace
