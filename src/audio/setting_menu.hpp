#pragma once
// The main menu's settings dialog: the music and sounds toggles and the overall volume slider.
#include "audio/sound.hpp"
#include "common/toggle.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"
#include "platform/ui/slider.hpp"

class SettingMenu : public platform::Behaviour {
public:
    bool zvuk = true;   // music state after the last toggle
    bool sound = true;  // sounds state after the last toggle
    platform::Ref<platform::GameObject> buttonKomunikacija;
    platform::Ref<platform::GameObject> musicON, musicOFF;
    platform::Ref<platform::GameObject> soundON, soundOFF;
    platform::Ref<platform::GameObject> homeSound;
    platform::Ref<platform::GameObject> slider;  // the volume handle; only its position is used
    platform::Ref<platform::AudioSource> prica11, prica12, prica21, prica22, prica31, prica32, prica41, prica42;
    platform::Ref<Sound> voice;

    void Start() override;
    void OnDisable() override;

    void MusicControl();
    void SoundControl();
    void ChangeVolume(platform::Slider* volumeSlider);
    void CloseDialog();

    static void Describe(platform::TypeBuilder<SettingMenu>& t);

private:
    toggle::Toggle MusicToggle() const;
    toggle::Toggle SoundToggle() const;
    bool volumeChanged_ = false;
};
