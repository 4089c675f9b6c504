#include "audio/setting_menu.hpp"
#include "audio/audio_prefs.hpp"

#include <string>

#include "common/fairies.hpp"
#include "common/screen_kit.hpp"
#include "common/toggle.hpp"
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
// The handle sits this far right of the volume in world units (volume 0 at x 1.8, 1 at x 2.8).
constexpr float kHandleOffset = 1.8f;

// Each fairy's two voice sources (her row's `settingsSources`), in the table's order.
using Source = Ref<platform::AudioSource>;
constexpr Source SettingMenu::*kFirstSources[] = {&SettingMenu::prica11, &SettingMenu::prica21, &SettingMenu::prica31,
                                                  &SettingMenu::prica41};
constexpr Source SettingMenu::*kSecondSources[] = {&SettingMenu::prica12, &SettingMenu::prica22, &SettingMenu::prica32,
                                                   &SettingMenu::prica42};
}  // namespace

toggle::Toggle SettingMenu::MusicToggle() const { return {kMusicKey, musicON, musicOFF, homeSound.get(), true}; }
toggle::Toggle SettingMenu::SoundToggle() const { return {kSoundKey, soundON, soundOFF}; }

void SettingMenu::Start() {
    const int music = Prefs::GetInt(kMusicKey, 0);
    const int sounds = Prefs::GetInt(kSoundKey, 0);
    toggle::Show(MusicToggle(), music == 1);
    toggle::Show(SoundToggle(), sounds == 1);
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
    const toggle::Flip f = toggle::FlipAndShow(MusicToggle());
    zvuk = f.on;
    platform::Debug::Log("zvuk " + std::to_string(f.was));
    screen::Send(buttonKomunikacija.get(), kMusicLabel);
}

void SettingMenu::SoundControl() {
    // The click still follows the old setting: switching off is heard, switching on is not.
    voice->PlayClickSound();
    const toggle::Flip f = toggle::FlipAndShow(SoundToggle());
    sound = f.on;
    platform::Debug::Log("sound " + std::to_string(f.was));
    const float v = sound ? toggle::kVoiceVolume : 0.0f;
    for (int n = 0; n < fairies::kCount; ++n)
        for (auto* sources : {&kFirstSources, &kSecondSources}) fairies::FieldOf(*this, *sources, n)->SetVolume(v);
    screen::Send(buttonKomunikacija.get(), kSoundLabel);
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
    for (int n = 0; n < fairies::kCount; ++n) {
        t.field(fairies::At(n).settingsSources[0], kFirstSources[n]);
        t.field(fairies::At(n).settingsSources[1], kSecondSources[n]);
    }
    t.field("voice", &SettingMenu::voice);
    t.op("MusicControl", &SettingMenu::MusicControl);
    t.op("SoundControl", &SettingMenu::SoundControl);
    t.op("ChangeVolume", &SettingMenu::ChangeVolume);
    t.op("CloseDialog", &SettingMenu::CloseDialog);
}
