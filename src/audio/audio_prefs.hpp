#pragma once
// The two audio settings that every screen shows and flips: music and sounds.
#include "platform/io/prefs.hpp"

namespace audio_prefs {

inline constexpr const char* kMusic = "zvuk";
inline constexpr const char* kSound = "sound";

// The state a toggle flips to: on when the key is missing, otherwise on exactly when it holds 0
// (so any other stored value, such as 2, turns the setting off).
inline bool Flipped(const char* key) { return !platform::Prefs::HasKey(key) || platform::Prefs::GetInt(key) == 0; }

}  // namespace audio_prefs
