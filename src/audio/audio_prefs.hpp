#pragma once
// The two audio settings that every screen shows and flips, music and sounds, and the overall
// volume that the settings dialog's slider sets and the next start finds again. The toggles'
// keys and rule live with the screens' toggle helper (common/toggle.hpp); these names stay.
#include <algorithm>
#include <cmath>

#include "common/toggle.hpp"
#include "platform/audio/audio.hpp"
#include "platform/io/prefs.hpp"

namespace audio_prefs {

inline constexpr const char* kMusic = toggle::kMusic;
inline constexpr const char* kSound = toggle::kSound;
// The overall volume in percent, 0 to 100: a key of its own, so the older keys keep their meaning.
inline constexpr const char* kVolume = "jacina";

// The listener volume as stored (in whole percent), written only when it differs.
inline void StoreVolume() {
    const int percent = static_cast<int>(
        std::lround(std::clamp(static_cast<float>(platform::AudioListener::volume), 0.0f, 1.0f) * 100));
    if (!platform::Prefs::HasKey(kVolume) || platform::Prefs::GetInt(kVolume) != percent)
        platform::Prefs::SetInt(kVolume, percent);
}
// At start: the stored volume (a value out of range is held to it); full volume when none is.
inline void RestoreVolume() {
    const int percent = platform::Prefs::HasKey(kVolume) ? platform::Prefs::GetInt(kVolume) : 100;
    platform::AudioListener::volume = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
}

using toggle::Flipped;

}  // namespace audio_prefs
