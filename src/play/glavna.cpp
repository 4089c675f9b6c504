/*
 * Scales the background to the screen's aspect ratio when enabled, then sets the music and sound
 * buttons from two stored integers, where 1 means on. The two control methods flip a stored
 * integer and bring the buttons into line with it, so the preferences carry the choice and the
 * bool fields only mirror the last flip. Music also switches the backMusic object; sound changes
 * nothing here beyond its buttons and its preference.
 */
#include "play/glavna.hpp"
#include "audio/audio_prefs.hpp"

#include "host/adtools_3.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/io/prefs.hpp"
#include "common/screen_fit.hpp"

namespace {
const AspectFitScales kBackgroundScales{{1.75f, 1.75f, 1}, {1.95f, 1.95f, 1}, {1.55f, 1.55f, 1}};
constexpr const char* kMusicKey = audio_prefs::kMusic;
constexpr const char* kSoundKey = audio_prefs::kSound;
}  // namespace

void Glavna::OnEnable() {
    ApplyAspectFit(platform::GameObject::Find("MainScena/Background"), CurrentAspect(), kBackgroundScales);
}

void Glavna::Start() {
    Adtools_3::ShowBanner();
    // A key that was never written reads as 0, so both toggles then come up as off.
    const int music = platform::Prefs::GetInt(kMusicKey, 0);
    const int sounds = platform::Prefs::GetInt(kSoundKey, 0);
    if (music == 1) {
        musicON->SetActive(true);
        musicOFF->SetActive(false);
        backMusic->SetActive(true);
        // The audio source has an enabled flag of its own: activating the object alone would leave
        // a disabled source silent.
        if (auto* source = backMusic->GetComponent<platform::AudioSource>()) source->SetEnabled(true);
    } else {
        musicOFF->SetActive(true);
        musicON->SetActive(false);
        backMusic->SetActive(false);
    }
    soundON->SetActive(sounds == 1);
    soundOFF->SetActive(sounds != 1);
}

void Glavna::MusicControl() {
    // A missing key counts as off, so the first press on a fresh install turns the music on and
    // stores 1.
    if (platform::Prefs::HasKey(kMusicKey) && platform::Prefs::GetInt(kMusicKey) != 0) {
        zvuk = false;
        musicOFF->SetActive(true);
        musicON->SetActive(false);
        backMusic->SetActive(false);
        platform::Prefs::SetInt(kMusicKey, 0);
    } else {
        zvuk = true;
        musicON->SetActive(true);
        musicOFF->SetActive(false);
        backMusic->SetActive(true);
        platform::Prefs::SetInt(kMusicKey, 1);
    }
}

void Glavna::SoundControl() {
    const bool had = platform::Prefs::HasKey(kSoundKey);
    const int old = platform::Prefs::GetInt(kSoundKey, 0);
    // The new state is the opposite of the stored one: 1 gives false and stores 0, while 0 or a
    // missing key gives true and stores 1.
    sound = had ? old == 0 : true;
    platform::Debug::Log("sound was " + std::to_string(old));
    soundON->SetActive(sound);
    soundOFF->SetActive(!sound);
    platform::Prefs::SetInt(kSoundKey, sound ? 1 : 0);
}

void Glavna::Describe(platform::TypeBuilder<Glavna>& t) {
    t.field("scena1", &Glavna::scena1);
    t.field("scena2", &Glavna::scena2);
    t.field("scena3", &Glavna::scena3);
    t.field("scena4", &Glavna::scena4);
    t.field("musicON", &Glavna::musicON);
    t.field("musicOFF", &Glavna::musicOFF);
    t.field("soundON", &Glavna::soundON);
    t.field("soundOFF", &Glavna::soundOFF);
    t.field("backMusic", &Glavna::backMusic);
    t.field("zvuk", &Glavna::zvuk);
    t.field("sound", &Glavna::sound);
    t.op("GetScena1", &Glavna::GetScena1);
    t.op("GetScena2", &Glavna::GetScena2);
    t.op("GetScena3", &Glavna::GetScena3);
    t.op("GetScena4", &Glavna::GetScena4);
    t.op("MusicControl", &Glavna::MusicControl);
    t.op("SoundControl", &Glavna::SoundControl);
}
