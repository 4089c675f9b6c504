#pragma once
// The play scene's root: holds the four character roots, fits the background art to the screen
// and shows the music and sound toggles as the preferences have them.
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class Glavna : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> scena1, scena2, scena3, scena4;
    platform::Ref<platform::GameObject> musicON, musicOFF;
    platform::Ref<platform::GameObject> soundON, soundOFF;
    platform::Ref<platform::GameObject> backMusic;
    bool zvuk = true;
    bool sound = true;

    void OnEnable() override;
    void Start() override;

    platform::GameObject* GetScena1() { return scena1.get(); }
    platform::GameObject* GetScena2() { return scena2.get(); }
    platform::GameObject* GetScena3() { return scena3.get(); }
    platform::GameObject* GetScena4() { return scena4.get(); }

    // The root of fairy `index` (her row in the fairy table); a number that names no fairy is
    // the caller's fault.
    const platform::Ref<platform::GameObject>& Root(int index) const;

    void MusicControl();
    void SoundControl();

    static void Describe(platform::TypeBuilder<Glavna>& t);
};
