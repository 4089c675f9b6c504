#include "audio/voice.hpp"
#include "audio/voice_language.hpp"

#include "platform/io/prefs.hpp"

namespace {
bool SoundsOn() { return platform::Prefs::GetInt("sound", 0) == 1; }
}  // namespace

void Voice::PlaySoundKlik() {
    if (SoundsOn()) klik->Play();
}
void Voice::PlaySoundKamera() {
    if (SoundsOn()) kamera->Play();
}
void Voice::PlaySwipe() {
    if (SoundsOn()) klikSwipe->Play();
}
void Voice::PlayPostaviOdecu() {
    if (SoundsOn()) klikPostavljanjeOdece->Play();
}
void Voice::PlaySoundLoading() {
    if (SoundsOn()) loading->Play();
}
void Voice::UgasiSoundLoading() {
    if (SoundsOn()) loading->Stop();
}

void Voice::ZezavPrica() { Talk("Scena1/Character1", zezavVoices); }
void Voice::AriaPrica() { Talk("Scena2/Character2", ariaVoices); }
void Voice::PhilipPrica() { Talk("Scena3/Character3", philipVoices); }
void Voice::Character4Prica() { Talk("Scena4/Character4", character4Voices); }

void Voice::Talk(const std::string& characterPath, const std::vector<std::shared_ptr<platform::AudioClip>>& lines) {
    const bool on = SoundsOn();
    platform::GameObject* character = platform::GameObject::Find(characterPath);
    auto* source = character ? character->GetComponent<platform::AudioSource>() : nullptr;
    if (!source) return;
    if (i >= static_cast<int>(lines.size())) i = 0;
    if (lines.empty()) return;
    // The clip goes on also when nothing is heard: the caller waits for its length either way.
    source->SetClip(voice_language::InStoredLanguage(lines[static_cast<std::size_t>(i)]));
    ++i;
    if (on) source->Play();
}

void Voice::Describe(platform::TypeBuilder<Voice>& t) {
    t.field("zezavVoices", &Voice::zezavVoices);
    t.field("ariaVoices", &Voice::ariaVoices);
    t.field("philipVoices", &Voice::philipVoices);
    t.field("character4Voices", &Voice::character4Voices);
    t.field("kamera", &Voice::kamera);
    t.field("klik", &Voice::klik);
    t.field("loading", &Voice::loading);
    t.field("klikPostavljanjeOdece", &Voice::klikPostavljanjeOdece);
    t.field("klikSwipe", &Voice::klikSwipe);
    t.field("i", &Voice::i);
    t.op("PlaySoundKlik", &Voice::PlaySoundKlik);
    t.op("PlaySoundKamera", &Voice::PlaySoundKamera);
    t.op("PlaySwipe", &Voice::PlaySwipe);
    t.op("PlayPostaviOdecu", &Voice::PlayPostaviOdecu);
    t.op("PlaySoundLoading", &Voice::PlaySoundLoading);
    t.op("UgasiSoundLoading", &Voice::UgasiSoundLoading);
    t.op("ZezavPrica", &Voice::ZezavPrica);
    t.op("AriaPrica", &Voice::AriaPrica);
    t.op("PhilipPrica", &Voice::PhilipPrica);
    t.op("Character4Prica", &Voice::Character4Prica);
}
