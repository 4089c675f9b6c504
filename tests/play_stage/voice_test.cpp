// Effects and talk lines obey the sounds setting at every call; talk lines rotate through one
// counter shared by the four characters.
#include <gtest/gtest.h>

#include "audio/voice.hpp"
#include "platform/io/prefs.hpp"
#include "support/game_harness.hpp"

namespace {

class VoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.Load("ScenaPlay"));
        for (int k = 1; k <= 4; ++k) h.Find("Scena" + std::to_string(k))->SetActive(true);
        h.Frames(1);
        v = h.Find("GlavnaSkripta")->GetComponent<Voice>();
        ASSERT_NE(v, nullptr);
    }
    platform::AudioSource* TalkSource(int n) {
        return h.Find("Scena" + std::to_string(n) + "/Character" + std::to_string(n))
            ->GetComponent<platform::AudioSource>();
    }
    static std::string Clip(const platform::AudioSource* s) { return s->clip() ? s->clip()->name : "none"; }
    GameHarness h;
    Voice* v = nullptr;
};

TEST_F(VoiceTest, EffectsPlayOnlyWithSoundsOn) {
    struct Effect {
        void (Voice::*play)();
        platform::Ref<platform::AudioSource> Voice::*source;
    };
    const Effect effects[] = {{&Voice::PlaySoundKlik, &Voice::klik},
                              {&Voice::PlaySoundKamera, &Voice::kamera},
                              {&Voice::PlaySwipe, &Voice::klikSwipe},
                              {&Voice::PlayPostaviOdecu, &Voice::klikPostavljanjeOdece},
                              {&Voice::PlaySoundLoading, &Voice::loading}};
    for (int sound : {-1, 0, 2, 1}) {
        SCOPED_TRACE(sound);
        if (sound < 0)
            platform::Prefs::DeleteKey("sound");
        else
            platform::Prefs::SetInt("sound", sound);
        for (const Effect& e : effects) {
            (v->*e.source)->Stop();
            (v->*e.play)();
            EXPECT_EQ((v->*e.source)->isPlaying(), sound == 1);
        }
    }
    // Turned off while the loading sound plays: stopping it is silenced too.
    platform::Prefs::SetInt("sound", 0);
    v->UgasiSoundLoading();
    EXPECT_TRUE(v->loading->isPlaying());
    platform::Prefs::SetInt("sound", 1);
    v->UgasiSoundLoading();
    EXPECT_FALSE(v->loading->isPlaying());
}

TEST_F(VoiceTest, TalkLinesShareOneCounterAndAdvanceWhenSilent) {
    platform::Prefs::SetInt("sound", 0);
    v->ZezavPrica();
    EXPECT_EQ(Clip(TalkSource(1)), "Glasovi/Prica/Zezav/1");
    EXPECT_FALSE(TalkSource(1)->isPlaying());

    platform::Prefs::SetInt("sound", 1);
    v->AriaPrica();
    EXPECT_EQ(Clip(TalkSource(2)), "Glasovi/Prica/Aria/2");
    EXPECT_TRUE(TalkSource(2)->isPlaying());
    v->PhilipPrica();
    EXPECT_EQ(Clip(TalkSource(3)), "Glasovi/Prica/Philip/3");
    v->Character4Prica();  // past the end of the three lines: back to the first
    EXPECT_EQ(Clip(TalkSource(4)), "Glasovi/Prica/Character4/1");
    EXPECT_EQ(v->i, 1);

    // Two lines: 0, 1, 0 and the counter left at 1.
    v->zezavVoices.resize(2);
    v->i = 0;
    std::string heard;
    for (int k = 0; k < 3; ++k) {
        v->ZezavPrica();
        heard += Clip(TalkSource(1)).back();
    }
    EXPECT_EQ(heard, "121");
    EXPECT_EQ(v->i, 1);

    // No lines: nothing plays and the counter goes back to 0.
    v->zezavVoices.clear();
    TalkSource(1)->Stop();
    v->ZezavPrica();
    EXPECT_EQ(v->i, 0);
    EXPECT_FALSE(TalkSource(1)->isPlaying());

    // A character that is not on stage: nothing happens, the counter stays.
    h.Find("Scena2")->SetActive(false);
    v->i = 2;
    v->AriaPrica();
    EXPECT_EQ(v->i, 2);
}

}  // namespace
