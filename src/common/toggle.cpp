/*
 * Flips a stored on/off setting and shows the result; the old value is read before the new one is
 * written, so the caller gets both.
 */
#include "common/toggle.hpp"

#include "common/screen_kit.hpp"
#include "platform/audio/audio.hpp"
#include "platform/io/prefs.hpp"

namespace toggle {

using platform::Prefs;

bool Flipped(const char* key) { return !Prefs::HasKey(key) || Prefs::GetInt(key) == 0; }

void Show(const Toggle& t, bool state) {
    screen::ShowFaces(t.on, t.off, state);
    if (!t.player) return;
    t.player->SetActive(state);
    if (state && t.wakeSource)
        if (auto* source = t.player->GetComponent<platform::AudioSource>()) source->SetEnabled(true);
}

Flip FlipAndShow(const Toggle& t) {
    // A stored 2 gives on = false, was = 2, and 0 is then stored.
    const Flip f{Flipped(t.key), Prefs::GetInt(t.key, 0)};
    Show(t, f.on);
    Prefs::SetInt(t.key, f.on ? 1 : 0);
    return f;
}

}  // namespace toggle
