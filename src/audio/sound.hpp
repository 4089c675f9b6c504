#pragma once
// The main menu's sound player: the button click and the four spoken introductions, which play
// on the audio sources of the carousel's character buttons, in the stored language when it has
// them (English otherwise). Every call asks the sounds preference first.
#include <memory>

#include "platform/audio/audio.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class Sound : public platform::Behaviour {
public:
    platform::Ref<platform::AudioSource> homeScena;
    platform::Ref<platform::AudioSource> click;
    int sound = 0;  // the last value read from the preference
    std::shared_ptr<platform::AudioClip> introduceZezav;
    std::shared_ptr<platform::AudioClip> introduceAria;
    std::shared_ptr<platform::AudioClip> introducePhilip;
    std::shared_ptr<platform::AudioClip> introduceCharacter4;

    void Start() override;

    void PlayClickSound();
    void PlayIntroduceZezav();
    void PlayIntroduceAria();
    void PlayIntroducePhilip();
    void PlayIntroduceCharacter4();
    void StopIntroduceCharacter1();
    void StopIntroduceCharacter2();
    void StopIntroduceCharacter3();
    void StopIntroduceCharacter4();

    static void Describe(platform::TypeBuilder<Sound>& t);

private:
    // Plays fairy `index`'s introduction on her carousel button (louder where her row says so).
    void Introduce(int index);
    void StopIntroduce(int index);
};
