// Spoken clips follow the stored language and fall back to English, and a stored code never
// turns a clip path into one outside the voices' folder.
#include <gtest/gtest.h>

#include "audio/sound.hpp"
#include "audio/voice.hpp"
#include "audio/voice_language.hpp"
#include "platform/io/prefs.hpp"
#include "support/game_harness.hpp"

namespace {

TEST(VoiceLanguage, PathOfEachStoredCode) {
    struct Case {
        const char* jezik;
        const char* english;
        const char* path;  // "" when the English clip stays
    };
    const Case cases[] = {
        {"local_de", "Glasovi/Uvod/Aria", "Glasovi/de/Uvod/Aria"},
        {"local_sr", "Glasovi/Prica/Character4/3", "Glasovi/sr/Prica/Character4/3"},
        {"local_en", "Glasovi/Uvod/Aria", ""},
        {"", "Glasovi/Uvod/Aria", ""},
        {"local_DE", "Glasovi/Uvod/Aria", ""},  // codes are exact, as for the language file
        {"de", "Glasovi/Uvod/Aria", ""},
        {"local_../../x", "Glasovi/Uvod/Aria", ""},
        {"local_d/e", "Glasovi/Uvod/Aria", ""},
        {"local_abcd", "Glasovi/Uvod/Aria", ""},
        {"local_de", "Zvuci/klik", ""},  // only voices have languages
        {"local_de", "Glasovi/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.jezik) + " " + c.english);
        EXPECT_EQ(voice_language::PathIn(c.english, c.jezik), c.path);
    }
}

// The generated clips: every language of the game speaks for every fairy on both screens.
TEST(VoiceLanguage, PlayersPickTheStoredLanguageElseEnglish) {
    struct Case {
        const char* jezik;
        const char* folder;  // where the clips come from, "" for English
    };
    const Case cases[] = {{"local_de", "de/"}, {"local_ar", "ar/"}, {"local_tr", "tr/"},
                          {"local_en", ""},    {"local_xx", ""},    {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jezik);
        {
            GameHarness h;
            ASSERT_TRUE(h.Load("ScenaMain"));
            h.Seconds(1.6);
            platform::Prefs::SetString("jezik", c.jezik);
            platform::Prefs::SetInt("sound", 1);
            auto* sound = h.Find("SoundHome")->GetComponent<Sound>();
            ASSERT_TRUE(sound);
            sound->PlayIntroduceCharacter4();
            auto* src = h.Find("Characters/Holder/ScrollRect/Holder/Button4")->GetComponent<platform::AudioSource>();
            ASSERT_TRUE(src->clip());
            EXPECT_EQ(src->clip()->name, std::string("Glasovi/") + c.folder + "Uvod/Character4");
            EXPECT_GT(src->clip()->length, 0.5);
            EXPECT_TRUE(src->isPlaying());
        }
        {
            GameHarness h;
            ASSERT_TRUE(h.Load("ScenaPlay"));
            h.Find("Scena2")->SetActive(true);
            h.Frames(1);
            platform::Prefs::SetString("jezik", c.jezik);
            auto* v = h.Find("GlavnaSkripta")->GetComponent<Voice>();
            ASSERT_TRUE(v);
            v->i = 1;
            v->AriaPrica();
            auto* src = h.Find("Scena2/Character2")->GetComponent<platform::AudioSource>();
            ASSERT_TRUE(src->clip());
            EXPECT_EQ(src->clip()->name, std::string("Glasovi/") + c.folder + "Prica/Aria/2");
            EXPECT_GT(src->clip()->length, 0.5);
        }
    }
}

}  // namespace
