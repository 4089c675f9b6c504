// The main menu's sound player and the settings dialog, in the menu scene.
#include <gtest/gtest.h>

#include "audio/setting_menu.hpp"
#include "audio/sound.hpp"
#include "platform/audio/audio.hpp"
#include "platform/io/prefs.hpp"
#include "support/game_harness.hpp"

using platform::AudioSource;
using platform::Prefs;

namespace {

// Loads the menu scene, calls its Sound and SettingMenu components directly, and reads the effect
// from the audio sources, the stored preferences, the playback history and the calls the host
// recorded. The preference keys "sound" and "zvuk" steer what is heard, so tests write them before
// the call that reads them. The listener volume is shared by the whole process and outlasts a
// scene, so the test that changes it puts it back.
class MenuAudio : public ::testing::Test {
protected:
    GameHarness h;
    Sound* sound = nullptr;

    void SetUp() override {
        ASSERT_TRUE(h.Load("ScenaMain"));
        h.Seconds(1.6);  // past the opening scroll
        sound = h.Find("SoundHome")->GetComponent<Sound>();
        ASSERT_TRUE(sound);
        // Tests count history entries from zero, so whatever played during the opening has to go
        // first.
        platform::Audio::ClearHistory();
    }
    AudioSource* Button(int n) {
        return h.Find("Characters/Holder/ScrollRect/Holder/Button" + std::to_string(n))->GetComponent<AudioSource>();
    }
    // Set preferences and volume before calling this: tests read the toggles and the handle as
    // soon as it returns.
    SettingMenu* OpenSettings() {
        auto* dialog = h.Find("Canvas/SettingsDialog");
        dialog->SetActive(true);
        h.Frames(1);
        return dialog->GetComponent<SettingMenu>();
    }
};

TEST_F(MenuAudio, IntroductionsAssignTheirClipEvenWhenSilent) {
    struct Case {
        void (Sound::*play)();
        int button;
        const char* clip;
        float volumeAfter;  // from 0.5; the three louder ones ask 1.2, which the source clamps
    };
    const Case cases[] = {
        {&Sound::PlayIntroduceZezav, 1, "Glasovi/Uvod/Zezav", 1.0f},
        {&Sound::PlayIntroduceAria, 2, "Glasovi/Uvod/Aria", 1.0f},
        {&Sound::PlayIntroducePhilip, 3, "Glasovi/Uvod/Philip", 1.0f},
        {&Sound::PlayIntroduceCharacter4, 4, "Glasovi/Uvod/Character4", 0.5f},
    };
    for (const auto& c : cases) {
        AudioSource* src = Button(c.button);
        // Clearing the clip and setting 0.5 removes what the scene or an earlier call left, so the
        // checks below see only this call's work.
        src->SetClip(nullptr);
        src->SetVolume(0.5f);
        // With sound off the call still assigns the clip, but neither starts it nor touches the
        // volume.
        Prefs::SetInt("sound", 0);
        (sound->*c.play)();
        ASSERT_TRUE(src->clip());
        EXPECT_EQ(src->clip()->name, c.clip);
        EXPECT_FALSE(src->isPlaying()) << c.clip;
        EXPECT_FLOAT_EQ(src->volume(), 0.5f);

        Prefs::SetInt("sound", 1);
        (sound->*c.play)();
        EXPECT_TRUE(src->isPlaying()) << c.clip;
        EXPECT_FLOAT_EQ(src->volume(), c.volumeAfter) << c.clip;
    }
    // Stopping works whatever the preference says.
    Prefs::SetInt("sound", 0);
    // Character4 is still playing from the loop, since no frame has run in between; without that
    // the check would prove nothing.
    sound->StopIntroduceCharacter4();
    EXPECT_FALSE(Button(4)->isPlaying());
}

TEST_F(MenuAudio, ClickUsesTheValueHeldWhenTheKeyIsGone) {
    Prefs::SetInt("sound", 1);
    sound->PlayClickSound();
    EXPECT_EQ(platform::Audio::History().size(), 1u);
    Prefs::DeleteKey("sound");
    sound->PlayClickSound();  // still 1 from the last read
    EXPECT_EQ(platform::Audio::History().size(), 2u);
    // Only 1 counts as on: with 2 the history stays at two entries and the click source is
    // switched off.
    Prefs::SetInt("sound", 2);
    sound->PlayClickSound();
    EXPECT_EQ(platform::Audio::History().size(), 2u);
    EXPECT_FALSE(sound->click->enabled());
}

TEST_F(MenuAudio, SettingsTogglesFlipByTheCommonRule) {
    Prefs::SetInt("zvuk", 2);  // shows off; flips to 0 (still off), then to 1
    SettingMenu* m = OpenSettings();
    EXPECT_FALSE(m->musicON->activeSelf());
    EXPECT_TRUE(m->musicOFF->activeSelf());
    m->MusicControl();
    EXPECT_EQ(Prefs::GetInt("zvuk"), 0);
    EXPECT_FALSE(m->homeSound->activeSelf());
    m->MusicControl();
    EXPECT_EQ(Prefs::GetInt("zvuk"), 1);
    EXPECT_TRUE(m->homeSound->activeSelf());
    EXPECT_TRUE(m->homeSound->GetComponent<AudioSource>()->enabled());
    // Both presses are reported, 2 to 0 as well as 0 to 1, although the first changes nothing the
    // player sees.
    EXPECT_EQ(h.host().Count("callFlurry", "settingmenu***dugmeMusic"), 2u);

    platform::Ref<AudioSource>* voices[] = {&m->prica11, &m->prica12, &m->prica21, &m->prica22,
                                            &m->prica31, &m->prica32, &m->prica41, &m->prica42};
    // The test does not set "sound" itself, so landing on 0 here depends on the key reading as on
    // beforehand.
    m->SoundControl();  // on to off
    EXPECT_EQ(Prefs::GetInt("sound"), 0);
    for (auto* v : voices) EXPECT_FLOAT_EQ((*v)->volume(), 0.0f);
    m->SoundControl();  // back on: 0.9, never 1
    EXPECT_TRUE(m->soundON->activeSelf());
    for (auto* v : voices) EXPECT_FLOAT_EQ((*v)->volume(), 0.9f);
    EXPECT_EQ(h.host().Count("callFlurry", "settingmenu***dugmeSound"), 2u);
}

TEST_F(MenuAudio, VolumeHandleAndSlider) {
    platform::AudioListener::volume = 0.5f;
    OpenSettings();
    // The handle shows the volume: the slider that lays it out along its track holds it.
    auto* slider = h.Find("Canvas/SettingsDialog/Panel/Jacina")->GetComponent<platform::Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    slider->SetValue(0.25f);  // bound to ChangeVolume in the scene
    EXPECT_FLOAT_EQ(static_cast<float>(platform::AudioListener::volume), 0.25f);

    // The volume outlives the scene.
    ASSERT_TRUE(h.Load("Loading"));
    EXPECT_FLOAT_EQ(static_cast<float>(platform::AudioListener::volume), 0.25f);
    platform::AudioListener::volume = 1.0f;
}

// A parent who turns the volume down finds it so at the next start; the keys of the toggles keep
// their meaning, and a stored value past the slider's ends is held to them.
TEST_F(MenuAudio, TheVolumeIsKeptForTheNextStart) {
    SettingMenu* m = OpenSettings();
    auto* slider = h.Find("Canvas/SettingsDialog/Panel/Jacina")->GetComponent<platform::Slider>();
    for (float v : {0.6f, 0.45f, 0.3f}) slider->SetValue(v);  // a drag
    EXPECT_FALSE(Prefs::HasKey("jacina"));                    // written once, when the dialog goes
    m->CloseDialog();
    EXPECT_EQ(Prefs::GetInt("jacina", -1), 30);
    const int music = Prefs::GetInt("zvuk", -1), sounds = Prefs::GetInt("sound", -1);

    platform::AudioListener::volume = 1.0f;
    h.Restart();
    EXPECT_FLOAT_EQ(static_cast<float>(platform::AudioListener::volume), 0.3f);
    EXPECT_EQ(Prefs::GetInt("zvuk", -1), music);
    EXPECT_EQ(Prefs::GetInt("sound", -1), sounds);
    ASSERT_TRUE(h.Load("ScenaMain"));
    h.Seconds(1.6);
    OpenSettings();
    EXPECT_FLOAT_EQ(h.Find("Canvas/SettingsDialog/Panel/Jacina")->GetComponent<platform::Slider>()->value(), 0.3f);

    struct Case {
        int stored;
        float volume;
    } cases[] = {{250, 1.0f}, {-5, 0.0f}, {0, 0.0f}};
    for (const auto& c : cases) {
        Prefs::SetInt("jacina", c.stored);
        h.Restart();
        EXPECT_FLOAT_EQ(static_cast<float>(platform::AudioListener::volume), c.volume) << c.stored;
    }
    Prefs::DeleteKey("jacina");
    h.Restart();
    EXPECT_FLOAT_EQ(static_cast<float>(platform::AudioListener::volume), 1.0f);

    // Quitting with the dialog still open keeps the volume too.
    ASSERT_TRUE(h.Load("ScenaMain"));
    h.Seconds(1.6);
    OpenSettings();
    h.Find("Canvas/SettingsDialog/Panel/Jacina")->GetComponent<platform::Slider>()->SetValue(0.4f);
    h.Restart();
    EXPECT_FLOAT_EQ(static_cast<float>(platform::AudioListener::volume), 0.4f);
}

TEST_F(MenuAudio, CloseDialogClicksAndCloses) {
    Prefs::SetInt("sound", 1);
    SettingMenu* m = OpenSettings();
    // Cleared after opening, so the single entry below can only be the click of closing.
    platform::Audio::ClearHistory();
    m->CloseDialog();
    EXPECT_FALSE(h.Find("Canvas/SettingsDialog")->activeSelf());
    // Stops the test on a wrong count, since the next line reads entry 0 and an empty history has
    // none.
    ASSERT_EQ(platform::Audio::History().size(), 1u);
    EXPECT_EQ(platform::Audio::History()[0].clip, "Zvuci/klik");
}

}  // namespace
