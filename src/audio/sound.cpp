/*
 * Plays the menu's click and the fairies' spoken introductions, both gated by one stored
 * preference in which only the value 1 means on. Start reads it to enable or disable two sources,
 * and later play calls read it again, so a changed setting takes effect at the next click or
 * introduction. The public introduction methods only pass a row index to Introduce or
 * StopIntroduce. The tables below are indexed by that same row, so they must keep the order of the
 * fairies table.
 */
#include "audio/sound.hpp"
#include "audio/audio_prefs.hpp"
#include "audio/voice_language.hpp"

#include <string>

#include "common/fairies.hpp"
#include "platform/core/log.hpp"
#include "platform/io/prefs.hpp"

using platform::AudioSource;
using platform::GameObject;
using platform::Prefs;

namespace {
constexpr const char* kSoundKey = audio_prefs::kSound;
constexpr float kIntroduceVolume = 1.2f;

// Her carousel button carries her introduction.
AudioSource* ButtonSource(int index) {
    // Looked up by name at each call, with nothing cached; a missing button or one without a
    // source gives null, which both callers test.
    GameObject* button = GameObject::Find(fairies::At(index).carouselButton);
    return button ? button->GetComponent<AudioSource>() : nullptr;
}

// Each fairy's introduction and the operations that play and stop it, in the table's order;
// bound under her row's names.
using Clip = std::shared_ptr<platform::AudioClip>;
constexpr Clip Sound::*kIntroductions[] = {&Sound::introduceZezav, &Sound::introduceAria, &Sound::introducePhilip,
                                           &Sound::introduceCharacter4};
constexpr void (Sound::*kPlays[])() = {&Sound::PlayIntroduceZezav, &Sound::PlayIntroduceAria,
                                       &Sound::PlayIntroducePhilip, &Sound::PlayIntroduceCharacter4};
constexpr void (Sound::*kStops[])() = {&Sound::StopIntroduceCharacter1, &Sound::StopIntroduceCharacter2,
                                       &Sound::StopIntroduceCharacter3, &Sound::StopIntroduceCharacter4};
// A fairy added without her own play and stop operation fails the build here, instead of a row
// index running past these two arrays.
static_assert(std::size(kPlays) == fairies::kFairies.size() && std::size(kStops) == fairies::kFairies.size(),
              "play and stop operations for every fairy");
}  // namespace

void Sound::Start() {
    // An absent key reads as 0, so both sources start disabled until a 1 is stored.
    sound = Prefs::GetInt(kSoundKey, 0);
    const bool on = sound == 1;
    click->SetEnabled(on);
    homeScena->SetEnabled(on);
}

void Sound::PlayClickSound() {
    // Without the key the value read last still decides.
    if (Prefs::HasKey(kSoundKey)) sound = Prefs::GetInt(kSoundKey);
    // Start may have left the source disabled, so it is enabled again before Play.
    click->SetEnabled(sound == 1);
    if (sound == 1) click->Play();
}

void Sound::Introduce(int index) {
    const Clip& clip = fairies::FieldOf(*this, kIntroductions, index);
    const bool louder = fairies::At(index).introductionLouder;
    const int value = Prefs::GetInt(kSoundKey, 0);
    AudioSource* source = ButtonSource(index);
    if (!source) return;
    // The clip goes on also when silent: the carousel waits for its length either way.
    source->SetClip(voice_language::InStoredLanguage(clip));
    if (value != 1) return;
    source->Play();
    // Rows not marked louder play at whatever volume their source already has.
    if (louder) source->SetVolume(kIntroduceVolume);
}

void Sound::PlayIntroduceZezav() { Introduce(0); }
void Sound::PlayIntroduceAria() { Introduce(1); }
void Sound::PlayIntroducePhilip() { Introduce(2); }
void Sound::PlayIntroduceCharacter4() { Introduce(3); }

// Does not ask the preference, so an introduction begun before sounds were switched off is still
// cut short.
void Sound::StopIntroduce(int index) {
    const std::string op = fairies::At(index).stopOperation;
    platform::Debug::Log(op + " start");
    AudioSource* source = ButtonSource(index);
    if (!source) return;
    source->Stop();
    platform::Debug::Log(op + " done");
}

void Sound::StopIntroduceCharacter1() { StopIntroduce(0); }
void Sound::StopIntroduceCharacter2() { StopIntroduce(1); }
void Sound::StopIntroduceCharacter3() { StopIntroduce(2); }
void Sound::StopIntroduceCharacter4() { StopIntroduce(3); }

void Sound::Describe(platform::TypeBuilder<Sound>& t) {
    t.field("homeScena", &Sound::homeScena);
    t.field("click", &Sound::click);
    t.field("sound", &Sound::sound);
    for (int n = 0; n < fairies::kCount; ++n) t.field(fairies::At(n).introductionField, kIntroductions[n]);
    t.op("PlayClickSound", &Sound::PlayClickSound);
    for (int n = 0; n < fairies::kCount; ++n) {
        t.op(fairies::At(n).introduceOperation, kPlays[n]);
        t.op(fairies::At(n).stopOperation, kStops[n]);
    }
}
