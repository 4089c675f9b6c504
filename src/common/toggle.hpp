#pragma once
// The music and sounds toggles, the one rule every screen flips them by and the one way a screen
// shows them: its two faces and, for music, the object that plays it. The screens keep their own
// extras around a flip (the click before it, the log line, the voices' volume, the label).
#include "platform/core/object.hpp"

namespace toggle {

// The two settings, stored as preferences that survive restarts (1 on, 0 off).
inline constexpr const char* kMusic = "zvuk";
inline constexpr const char* kSound = "sound";

// The volume the menu and its settings dialog give the fairies' voice sources while sounds are
// on (0 while off).
inline constexpr float kVoiceVolume = 0.9f;

// The state a toggle flips to: on when the key is missing, otherwise on exactly when it holds 0
// (so any other stored value, such as 2, turns the setting off).
bool Flipped(const char* key);

// One toggle as a screen shows it.
struct Toggle {
    const char* key;
    const platform::Ref<platform::GameObject>& on;   // the face shown while the setting is on
    const platform::Ref<platform::GameObject>& off;  // and while it is off
    platform::GameObject* player = nullptr;          // active exactly while on (the music); may be none
    // Turning on also enables the player's audio source, where it has one: a scene may hold it
    // disabled until the music is first wanted.
    bool wakeSource = false;
};

// Shows the toggle in `state`: the face that goes on first, then the other off, then the player.
void Show(const Toggle& t, bool state);

struct Flip {
    bool on;  // the new state
    int was;  // what was stored before (0 for nothing), for the screens' log lines
};
// Flips the setting by the rule, shows the new state and stores it as 1 or 0.
Flip FlipAndShow(const Toggle& t);

}  // namespace toggle
