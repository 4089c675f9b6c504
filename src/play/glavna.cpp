/*
 * Startup runs in two stages: enabling scales the background to the current aspect, then starting
 * asks for the banner and brings both toggles in line with the stored preferences. From then on
 * each press goes through the shared toggle helper, which flips the setting under the same key
 * that startup reads, and the result is kept in a member. Music and sound differ in that the music
 * toggle also carries the background music object.
 */
#include "play/glavna.hpp"

#include <string>

#include "common/fairies.hpp"
#include "common/screen_fit.hpp"
#include "common/toggle.hpp"
#include "host/adtools_3.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/io/prefs.hpp"

namespace {
const AspectFitScales kBackgroundScales{{1.75f, 1.75f, 1}, {1.95f, 1.95f, 1}, {1.55f, 1.55f, 1}};
constexpr const char* kMusicKey = toggle::kMusic;
constexpr const char* kSoundKey = toggle::kSound;
}  // namespace

// The order of kRoots is the index: 0 gives scena1 and 3 gives scena4, so it has to follow the
// fairy table's rows.
const platform::Ref<platform::GameObject>& Glavna::Root(int index) const {
    static constexpr platform::Ref<platform::GameObject> Glavna::*kRoots[] = {&Glavna::scena1, &Glavna::scena2,
                                                                              &Glavna::scena3, &Glavna::scena4};
    return fairies::FieldOf(*this, kRoots, index);
}

void Glavna::OnEnable() {
    ApplyAspectFit(platform::GameObject::Find("MainScena/Background"), CurrentAspect(), kBackgroundScales);
}

void Glavna::Start() {
    Adtools_3::ShowBanner();
    // A preference that was never stored reads as 0, and only 1 counts as on, so both toggles show
    // off until one is saved.
    const int music = platform::Prefs::GetInt(kMusicKey, 0);
    const int sounds = platform::Prefs::GetInt(kSoundKey, 0);
    toggle::Show({kMusicKey, musicON, musicOFF, backMusic.get(), true}, music == 1);
    toggle::Show({kSoundKey, soundON, soundOFF}, sounds == 1);
}

void Glavna::MusicControl() { zvuk = toggle::FlipAndShow({kMusicKey, musicON, musicOFF, backMusic.get()}).on; }

void Glavna::SoundControl() {
    const toggle::Flip f = toggle::FlipAndShow({kSoundKey, soundON, soundOFF});
    sound = f.on;
    // Logs the state before the flip, while the member already holds the new one.
    platform::Debug::Log("sound was " + std::to_string(f.was));
}

void Glavna::Describe(platform::TypeBuilder<Glavna>& t) {
    t.field("scena1", &Glavna::scena1);
    t.field("scena2", &Glavna::scena2);
    t.field("scena3", &Glavna::scena3);
    t.field("scena4", &Glavna::scena4);
    t.field("musicON", &Glavna::musicON);
    t.field("musicOFF", &Glavna::musicOFF);
    t.field("soundON", &Glavna::soundON);
    t.field("soundOFF", &Glavna::soundOFF);
    t.field("backMusic", &Glavna::backMusic);
    t.field("zvuk", &Glavna::zvuk);
    t.field("sound", &Glavna::sound);
    t.op("GetScena1", &Glavna::GetScena1);
    t.op("GetScena2", &Glavna::GetScena2);
    t.op("GetScena3", &Glavna::GetScena3);
    t.op("GetScena4", &Glavna::GetScena4);
    t.op("MusicControl", &Glavna::MusicControl);
    t.op("SoundControl", &Glavna::SoundControl);
}
