// Background stepping, choice, shuffle, sounds and the release of the pictures left behind.
#include <gtest/gtest.h>

#include <set>

#include "platform/assets/resources.hpp"
#include "platform/audio/audio.hpp"
#include "platform/io/prefs.hpp"
#include "support/game_harness.hpp"
#include "wardrobe/promeni_pozadinu.hpp"

namespace {

// Each test gets its own harness and a newly loaded play scene. p points into that scene, so it
// must not be used after another load.
class Backgrounds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("ScenaPlay"));
        h.Frames(1);
        auto* bg = h.Find("MainScena/Background");
        ASSERT_NE(bg, nullptr);
        p = bg->GetComponent<PromeniPozadinu>();
        ASSERT_NE(p, nullptr);
    }
    std::string Shown() const { return p->pozadinaSprite->sprite ? p->pozadinaSprite->sprite->name : "none"; }
    std::set<std::string> CachedBackgrounds() const {
        std::set<std::string> out;
        // Names with "Zvuci" in them are left out, so the set holds pictures and not sounds.
        for (const auto& n : platform::Resources::cachedNames())
            if (n.find("Pozadine/") != std::string::npos && n.find("Zvuci") == std::string::npos) out.insert(n);
        return out;
    }
    GameHarness h;
    PromeniPozadinu* p = nullptr;
};

TEST_F(Backgrounds, SteppingWrapsAndAChoiceDoesNotMoveTheStep) {
    p->red_broj = 0;
    p->Promeni(false);
    EXPECT_EQ(Shown(), "Pozadine/1");
    // The first call took the step from 0 to 1, so these go on from 2, wrap from 6 to 1 and end at
    // 2. That is why the step after SetBackground(5) below must show 3 and not 6.
    for (int expect : {2, 3, 4, 5, 6, 1, 2}) {
        p->Promeni(false);
        EXPECT_EQ(Shown(), "Pozadine/" + std::to_string(expect));
        // Only the background on show stays loaded.
        EXPECT_EQ(CachedBackgrounds(), (std::set<std::string>{"Sprite:Pozadine/" + std::to_string(expect),
                                                              "Texture:Pozadine/" + std::to_string(expect)}));
    }
    p->SetBackground(5);
    EXPECT_EQ(Shown(), "Pozadine/5");
    EXPECT_EQ(CachedBackgrounds().size(), 2u);
    p->Promeni(false);
    EXPECT_EQ(Shown(), "Pozadine/3");

    p->SetBackground(9);  // no such picture: the background stays
    EXPECT_EQ(Shown(), "Pozadine/3");
}

// red_broj must match the picture after every shuffle, and over 60 shuffles it must take each
// value from 1 to 5 and never 6. If the picks are even, the odds of one of the five not turning up
// are below one in 100,000.
TEST_F(Backgrounds, ShuffleNeverShowsTheLastBackground) {
    std::set<int> seen;
    for (int k = 0; k < 60; ++k) {
        p->Promeni(true);
        seen.insert(p->red_broj);
        EXPECT_EQ(Shown(), "Pozadine/" + std::to_string(p->red_broj));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
}

// The rows of the table build on each other and must keep their order: the first needs a setting
// that was never read, and the third needs the 1 read by the second.
TEST_F(Backgrounds, SoundsFollowTheMusicSettingAtEachChange) {
    auto sources = [&] {
        std::string s;
        for (auto* o : {&p->poz1, &p->poz2, &p->poz3, &p->poz4, &p->poz5, &p->poz6})
            s += (*o)->GetComponent<platform::AudioSource>()->enabled() ? '1' : '0';
        return s;
    };
    // Asks the source of poz1 alone, while sources gives one digit for each of the six objects.
    auto playing = [&] { return p->poz1->GetComponent<platform::AudioSource>()->isPlaying(); };
    struct Step {
        int zvuk;  // -1: key removed
        const char* sources;
        bool playing;
    };
    const Step steps[] = {
        {-1, "000000", false},  // never read: off
        {1, "111111", true},
        {-1, "111111", true},  // a missing key keeps the last value read
        {0, "000000", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.zvuk);
        if (s.zvuk < 0)
            platform::Prefs::DeleteKey("zvuk");
        else
            platform::Prefs::SetInt("zvuk", s.zvuk);
        // The setting is read during a change, so each new value needs a call of Promeni before it
        // can show.
        p->Promeni(false);
        EXPECT_TRUE(p->poz1->activeSelf());
        EXPECT_EQ(sources(), s.sources);
        EXPECT_EQ(playing(), s.playing);
    }
    p->Promeni(false);
    platform::Prefs::SetInt("zvuk", 1);
    // With the setting at 1 this change turns the six sources on, so the zeros below can only come
    // from UgasiZvukPozadine.
    p->Promeni(false);
    p->UgasiZvukPozadine();
    EXPECT_EQ(sources(), "000000");
    // The reset takes the step back to 0, from which the next Promeni(false) would show picture 1
    // again, and it leaves no background picture in the cache.
    p->ResetPozadine();
    EXPECT_EQ(p->red_broj, 0);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(p->poz1->activeSelf());
    EXPECT_TRUE(CachedBackgrounds().empty());
}

}  // namespace
