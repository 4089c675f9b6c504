#pragma once
// The two audio settings that every screen shows and flips: music and sounds. The rule and the
// keys live with the screens' toggle helper (common/toggle.hpp); these names stay for the players.
#include "common/toggle.hpp"

namespace audio_prefs {

inline constexpr const char* kMusic = toggle::kMusic;
inline constexpr const char* kSound = toggle::kSound;
using toggle::Flipped;

}  // namespace audio_prefs
