#pragma once
// The play scene's voice and effect player: clicks, camera shutter, swipe, putting an item on,
// the loading sound, and the characters' talk lines in turn, spoken in the stored language when
// it has them (English otherwise). Every call asks the sounds setting.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class Voice : public platform::Behaviour {
public:
    std::vector<std::shared_ptr<platform::AudioClip>> zezavVoices;
    std::vector<std::shared_ptr<platform::AudioClip>> ariaVoices;
    std::vector<std::shared_ptr<platform::AudioClip>> philipVoices;
    std::vector<std::shared_ptr<platform::AudioClip>> character4Voices;
    platform::Ref<platform::AudioSource> kamera;
    platform::Ref<platform::AudioSource> klik;
    platform::Ref<platform::AudioSource> loading;
    platform::Ref<platform::AudioSource> klikPostavljanjeOdece;
    platform::Ref<platform::AudioSource> klikSwipe;
    int i = 0;  // next talk line, one counter for all four characters

    void PlaySoundKlik();
    void PlaySoundKamera();
    void PlaySwipe();
    void PlayPostaviOdecu();
    void PlaySoundLoading();
    void UgasiSoundLoading();

    void ZezavPrica();
    void AriaPrica();
    void PhilipPrica();
    void Character4Prica();

    static void Describe(platform::TypeBuilder<Voice>& t);

private:
    // Says fairy `fairy`'s next line from her figure (her row's `body`).
    void Talk(int fairy);
};
