#include "audio/sound.hpp"
#include "audio/audio_prefs.hpp"
#include "audio/voice_language.hpp"

#include <string>

#include "platform/core/log.hpp"
#include "platform/io/prefs.hpp"

using platform::AudioSource;
using platform::GameObject;
using platform::Prefs;

const char* const Sound::kButtonPaths[4] = {
    "Characters/Holder/ScrollRect/Holder/Button1",
    "Characters/Holder/ScrollRect/Holder/Button2",
    "Characters/Holder/ScrollRect/Holder/Button3",
    "Characters/Holder/ScrollRect/Holder/Button4",
};

namespace {
constexpr const char* kSoundKey = audio_prefs::kSound;
constexpr float kIntroduceVolume = 1.2f;

AudioSource* ButtonSource(int index) {
    GameObject* button = GameObject::Find(Sound::kButtonPaths[index]);
    return button ? button->GetComponent<AudioSource>() : nullptr;
}
}  // namespace

void Sound::Start() {
    sound = Prefs::GetInt(kSoundKey, 0);
    const bool on = sound == 1;
    click->SetEnabled(on);
    homeScena->SetEnabled(on);
}

void Sound::PlayClickSound() {
    // Without the key the value read last still decides.
    if (Prefs::HasKey(kSoundKey)) sound = Prefs::GetInt(kSoundKey);
    click->SetEnabled(sound == 1);
    if (sound == 1) click->Play();
}

void Sound::Introduce(int index, const std::shared_ptr<platform::AudioClip>& clip, bool louder) {
    const int value = Prefs::GetInt(kSoundKey, 0);
    AudioSource* source = ButtonSource(index);
    if (!source) return;
    // The clip goes on also when silent: the carousel waits for its length either way.
    source->SetClip(voice_language::InStoredLanguage(clip));
    if (value != 1) return;
    source->Play();
    if (louder) source->SetVolume(kIntroduceVolume);
}

void Sound::PlayIntroduceZezav() { Introduce(0, introduceZezav, true); }
void Sound::PlayIntroduceAria() { Introduce(1, introduceAria, true); }
void Sound::PlayIntroducePhilip() { Introduce(2, introducePhilip, true); }
void Sound::PlayIntroduceCharacter4() { Introduce(3, introduceCharacter4, false); }

void Sound::StopIntroduce(int index) {
    const std::string n = std::to_string(index + 1);
    platform::Debug::Log("StopIntroduceCharacter" + n + " start");
    AudioSource* source = ButtonSource(index);
    if (!source) return;
    source->Stop();
    platform::Debug::Log("StopIntroduceCharacter" + n + " done");
}

void Sound::StopIntroduceCharacter1() { StopIntroduce(0); }
void Sound::StopIntroduceCharacter2() { StopIntroduce(1); }
void Sound::StopIntroduceCharacter3() { StopIntroduce(2); }
void Sound::StopIntroduceCharacter4() { StopIntroduce(3); }

void Sound::Describe(platform::TypeBuilder<Sound>& t) {
    t.field("homeScena", &Sound::homeScena);
    t.field("click", &Sound::click);
    t.field("sound", &Sound::sound);
    t.field("introduceZezav", &Sound::introduceZezav);
    t.field("introduceAria", &Sound::introduceAria);
    t.field("introducePhilip", &Sound::introducePhilip);
    t.field("introduceCharacter4", &Sound::introduceCharacter4);
    t.op("PlayClickSound", &Sound::PlayClickSound);
    t.op("PlayIntroduceZezav", &Sound::PlayIntroduceZezav);
    t.op("PlayIntroduceAria", &Sound::PlayIntroduceAria);
    t.op("PlayIntroducePhilip", &Sound::PlayIntroducePhilip);
    t.op("PlayIntroduceCharacter4", &Sound::PlayIntroduceCharacter4);
    t.op("StopIntroduceCharacter1", &Sound::StopIntroduceCharacter1);
    t.op("StopIntroduceCharacter2", &Sound::StopIntroduceCharacter2);
    t.op("StopIntroduceCharacter3", &Sound::StopIntroduceCharacter3);
    t.op("StopIntroduceCharacter4", &Sound::StopIntroduceCharacter4);
}
