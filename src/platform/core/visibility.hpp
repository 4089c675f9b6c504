#pragma once
// Whether the player can see the game: false while its window is minimised or its page hidden
// (another tab, the phone locked). The window or page says so; the sound pauses meanwhile.
namespace platform::Visibility {

void SetHidden(bool hidden);
bool Hidden();

}  // namespace platform::Visibility
