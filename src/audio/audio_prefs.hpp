#pragma once
// The two audio settings that every screen shows and flips: music and sounds.
#include "platform/core/object.hpp"
#include "platform/io/prefs.hpp"

namespace audio_prefs {

inline constexpr const char* kMusic = "zvuk";
inline constexpr const char* kSound = "sound";

// The state a toggle flips to: on when the key is missing, otherwise on exactly when it holds 0
// (so any other stored value, such as 2, turns the setting off).
inline bool Flipped(const char* key) {
    return !platform::Prefs::HasKey(key) || platform::Prefs::GetInt(key) == 0;
}

// Shows a toggle's face for its state: the "on" object active and the "off" one inactive, or
// the reverse. A face missing from the scene ends the caller's handler (Ref throws).
inline void ShowFaces(const platform::Ref<platform::GameObject>& on, const platform::Ref<platform::GameObject>& off,
                      bool state) {
    if (state) {
        on->SetActive(true);
        off->SetActive(false);
    } else {
        off->SetActive(true);
        on->SetActive(false);
    }
}

}  // namespace audio_prefs
