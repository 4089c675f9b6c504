/*
 * Plays the scene's effects and the characters' talk lines, reading the stored sounds setting
 * afresh at every call. The effect methods go straight to their own source. The talk methods pass
 * a row index to Talk, which finds the character's object by name, puts the next line on its
 * source and starts it if sounds are on. The counter i carries over from one character to the
 * next, though their lists may differ in length.
 */
#include "audio/voice.hpp"
#include "audio/voice_language.hpp"

#include "common/fairies.hpp"
#include "platform/io/prefs.hpp"

namespace {
// A setting never stored reads as 0 and counts as off.
bool SoundsOn() { return platform::Prefs::GetInt("sound", 0) == 1; }

// Each fairy's talk lines and the operation that says the next, in the table's order; bound
// under her row's names.
using Lines = std::vector<std::shared_ptr<platform::AudioClip>>;
constexpr Lines Voice::*kLines[] = {&Voice::zezavVoices, &Voice::ariaVoices, &Voice::philipVoices,
                                    &Voice::character4Voices};
constexpr void (Voice::*kTalks[])() = {&Voice::ZezavPrica, &Voice::AriaPrica, &Voice::PhilipPrica,
                                       &Voice::Character4Prica};
static_assert(std::size(kTalks) == fairies::kFairies.size(), "one talk operation for every fairy");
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

void Voice::ZezavPrica() { Talk(0); }
void Voice::AriaPrica() { Talk(1); }
void Voice::PhilipPrica() { Talk(2); }
void Voice::Character4Prica() { Talk(3); }

// Without the character's object or its audio source it returns before touching i, so no line is
// lost from the sequence.
void Voice::Talk(int fairy) {
    const bool on = SoundsOn();
    const Lines& lines = fairies::FieldOf(*this, kLines, fairy);
    platform::GameObject* character = platform::GameObject::Find(fairies::At(fairy).body);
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
    for (int n = 0; n < fairies::kCount; ++n) t.field(fairies::At(n).talkField, kLines[n]);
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
    for (int n = 0; n < fairies::kCount; ++n) t.op(fairies::At(n).talkOperation, kTalks[n]);
}
