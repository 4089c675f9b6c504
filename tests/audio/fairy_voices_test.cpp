// The players bind each fairy's clips and operations under the names of her table row: called by
// those names, her operations speak her own clips from her own objects, for every fairy.
#include <gtest/gtest.h>

#include <string>

#include "audio/sound.hpp"
#include "audio/voice.hpp"
#include "common/fairies.hpp"
#include "common/screen_kit.hpp"
#include "platform/audio/audio.hpp"
#include "platform/io/prefs.hpp"
#include "support/game_harness.hpp"

namespace {

using platform::AudioSource;

TEST(FairyVoices, TalkLinesComeFromHerFieldAndSoundOnHerFigure) {
    GameHarness h;
    ASSERT_TRUE(h.Load("ScenaPlay"));
    platform::Prefs::SetInt("sound", 1);
    auto* voice = h.Find("GlavnaSkripta")->GetComponent<Voice>();
    ASSERT_TRUE(voice);
    for (const fairies::Fairy& f : fairies::kFairies) {
        SCOPED_TRACE(f.name);
        h.Find(f.sceneRoot)->SetActive(true);
        h.Frames(1);
        voice->i = 1;
        screen::CallByName(*voice, f.talkOperation);
        auto* source = h.Find(f.body)->GetComponent<AudioSource>();
        ASSERT_TRUE(source && source->clip());
        EXPECT_EQ(source->clip()->name, std::string(f.talkClips) + "/2");
        EXPECT_EQ(voice->i, 2);  // one counter, moved on by whoever spoke
        h.Find(f.sceneRoot)->SetActive(false);
    }
}

TEST(FairyVoices, IntroductionsPlayOnHerCarouselButtonAndStopThere) {
    GameHarness h;
    ASSERT_TRUE(h.Load("ScenaMain"));
    h.Seconds(1.6);  // past the opening scroll
    platform::Prefs::SetInt("sound", 1);
    auto* sound = h.Find("SoundHome")->GetComponent<Sound>();
    ASSERT_TRUE(sound);
    for (const fairies::Fairy& f : fairies::kFairies) {
        SCOPED_TRACE(f.name);
        auto* source = h.Find(f.carouselButton)->GetComponent<AudioSource>();
        ASSERT_TRUE(source);
        source->SetClip(nullptr);
        screen::CallByName(*sound, f.introduceOperation);
        ASSERT_TRUE(source->clip());
        EXPECT_EQ(source->clip()->name, f.introductionClip);
        EXPECT_TRUE(source->isPlaying());
        screen::CallByName(*sound, f.stopOperation);
        EXPECT_FALSE(source->isPlaying());
    }
}

}  // namespace
