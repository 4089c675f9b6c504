#pragma once
// Parts of the resource tree that arrive after the game has started: the browser streams the
// main menu's art, then the wardrobes, backgrounds and sounds, in behind the start-up screen. A
// screen that needs a part waits for it (on the loading screen, with the share of bytes fetched
// shown); a game whose files are all on disk expects nothing and never waits.
#include <functional>
#include <string>
#include <vector>

namespace platform::Arrival {

// The parts still on their way (said once, before the first frame).
void Expect(std::vector<std::string> parts);
void Arrived(const std::string& part);
// True for a part that has arrived or was never expected.
bool Has(const std::string& part);
// The share of all streamed bytes fetched so far, 0..1 (1 when nothing streams).
void SetProgress(double fetched);
double Progress();
// Told the part a screen starts waiting for, and "" when it goes on: the page shows its progress
// bar meanwhile, and fetches that part next.
void SetWaitingHook(std::function<void(const std::string& part)> hook);
void SetWaiting(const std::string& part);
bool Waiting();
// Forgets every part and the hook (tests).
void Reset();

}  // namespace platform::Arrival
