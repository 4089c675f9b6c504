#include "audio/setting_menu.hpp"
#include "audio/audio_prefs.hpp"

#include <string>

#include "common/screen_kit.hpp"
#include "platform/core/log.hpp"
#include "platform/io/prefs.hpp"
#include "platform/ui/slider.hpp"

using platform::GameObject;
using platform::Prefs;
using platform::Ref;

namespace {
constexpr const char* kMusicKey = audio_prefs::kMusic;
constexpr const char* kSoundKey = audio_prefs::kSound;
constexpr const char* kMusicLabel = "settingmenu***dugmeMusic";
constexpr const char* kSoundLabel = "settingmenu***dugmeSound";
constexpr float kVoiceVolume = 0.9f;
// The handle sits this far right of the volume in world units (volume 0 at x 1.8, 1 at x 2.8).
constexpr float kHandleOffset = 1.8f;

using audio_prefs::Flipped;

using screen::ShowFaces;

void ShowMusic(const Ref<GameObject>& on, const Ref<GameObject>& off, const Ref<GameObject>& music, bool state) {
    ShowFaces(on, off, state);
    music->SetActive(state);
    if (state)
        if (auto* src = music->GetComponent<platform::AudioSource>()) src->SetEnabled(true);
}
}  // namespace

void SettingMenu::Start() {
    const int music = Prefs::GetInt(kMusicKey, 0);
    const int sounds = Prefs::GetInt(kSoundKey, 0);
    ShowMusic(musicON, musicOFF, homeSound, music == 1);
    ShowFaces(soundON, soundOFF, sounds == 1);
    auto& handle = slider->transform();
    auto p = handle.position();
    handle.SetPosition({static_cast<float>(platform::AudioListener::volume) + kHandleOffset, p.y, p.z});
    // The slider control that owns the handle lays it out along its own track: it is given the
    // volume, so the handle shows the volume (kept from the last run, or set on another screen)
    // rather than the control's authored value.
    for (platform::Transform* t = handle.parent(); t; t = t->parent())
        if (auto* control = t->gameObject().GetComponent<platform::Slider>()) {
            control->SetValueWithoutNotify(static_cast<float>(platform::AudioListener::volume));
            break;
        }
    platform::Debug::Log("SettingMenu zvuk " + std::to_string(music) + " sound " + std::to_string(sounds) + " volume " +
                         std::to_string(static_cast<float>(platform::AudioListener::volume)));
}

void SettingMenu::MusicControl() {
    voice->PlayClickSound();
    zvuk = Flipped(kMusicKey);
    platform::Debug::Log("zvuk " + std::to_string(Prefs::GetInt(kMusicKey)));
    ShowMusic(musicON, musicOFF, homeSound, zvuk);
    screen::Send(buttonKomunikacija.get(), kMusicLabel);
    Prefs::SetInt(kMusicKey, zvuk ? 1 : 0);
}

void SettingMenu::SoundControl() {
    // The click still follows the old setting: switching off is heard, switching on is not.
    voice->PlayClickSound();
    sound = Flipped(kSoundKey);
    platform::Debug::Log("sound " + std::to_string(Prefs::GetInt(kSoundKey)));
    ShowFaces(soundON, soundOFF, sound);
    const float v = sound ? kVoiceVolume : 0.0f;
    for (auto* src : {&prica11, &prica12, &prica21, &prica22, &prica31, &prica32, &prica41, &prica42})
        (*src)->SetVolume(v);
    screen::Send(buttonKomunikacija.get(), kSoundLabel);
    Prefs::SetInt(kSoundKey, sound ? 1 : 0);
}

void SettingMenu::ChangeVolume(platform::Slider* volumeSlider) {
    if (!volumeSlider) throw platform::NullReference("ChangeVolume: no slider");
    platform::AudioListener::volume = volumeSlider->value();
    platform::Debug::Log("volume " + std::to_string(static_cast<float>(platform::AudioListener::volume)));
    volumeChanged_ = true;
}

// Stored once the dialog goes (closed, left with the scene or the game), not at every step of a
// drag: each write reaches the disk.
void SettingMenu::OnDisable() {
    if (!volumeChanged_) return;
    volumeChanged_ = false;
    audio_prefs::StoreVolume();
}

void SettingMenu::CloseDialog() {
    voice->PlayClickSound();
    gameObject().SetActive(false);
}

void SettingMenu::Describe(platform::TypeBuilder<SettingMenu>& t) {
    t.field("zvuk", &SettingMenu::zvuk);
    t.field("sound", &SettingMenu::sound);
    t.field("buttonKomunikacija", &SettingMenu::buttonKomunikacija);
    t.field("musicON", &SettingMenu::musicON);
    t.field("musicOFF", &SettingMenu::musicOFF);
    t.field("soundON", &SettingMenu::soundON);
    t.field("soundOFF", &SettingMenu::soundOFF);
    t.field("homeSound", &SettingMenu::homeSound);
    t.field("slider", &SettingMenu::slider);
    t.field("prica11", &SettingMenu::prica11);
    t.field("prica12", &SettingMenu::prica12);
    t.field("prica21", &SettingMenu::prica21);
    t.field("prica22", &SettingMenu::prica22);
    t.field("prica31", &SettingMenu::prica31);
    t.field("prica32", &SettingMenu::prica32);
    t.field("prica41", &SettingMenu::prica41);
    t.field("prica42", &SettingMenu::prica42);
    t.field("voice", &SettingMenu::voice);
    t.op("MusicControl", &SettingMenu::MusicControl);
    t.op("SoundControl", &SettingMenu::SoundControl);
    t.op("ChangeVolume", &SettingMenu::ChangeVolume);
    t.op("CloseDialog", &SettingMenu::CloseDialog);
}
