#pragma once
// Start-up of the engine services, shared by the game's executable and the test harness.
#include <filesystem>
#include <optional>
#include <string>

#include "host/grown_up_gate.hpp"

struct EngineSetup {
    bool headless = true;
    bool scripted = false;  // a script drives the run: addresses are noted, never opened
    int width = 1080, height = 1920;
    std::filesystem::path dataDir;     // empty: the platform default
    std::filesystem::path assetsDir;   // empty: the installed game's, else the build's generated assets
    std::filesystem::path contentDir;  // empty: the installed game's, else the source tree's content
    std::string host = "desktop";      // desktop | none | recording
    std::string hostLog;
    std::optional<unsigned long long> seed;
    std::string camera = "none";
    std::string bannerServer;
};

// Registers every type, sets up the resource tree, scene loading, the data folder (removing the
// temporary files that crashed saves left in it), preferences, the host, the random source and
// the per-frame services (input, transfers, host callbacks, interface events, sound). Safe to
// call again (tests): it resets the world and the clock.
void InitEngine(const EngineSetup& setup);

namespace platform {
class Backend;
}
// A window's title follows the language (the game's name in its language file) and it carries
// the game's icon; nothing for a headless backend. Call after InitEngine (it adds a poller).
void DressWindow(platform::Backend& backend);

// The grown-up check's words in the stored language (English where a file lacks them) and its
// picture: what a window's card shows, read each time one is shown.
host::GrownUpGate::Card GrownUpCard();

// Destroys every object and releases what the services hold, in order; sound and the backend
// (which own the mixer and the renderer) shut down after it.
void ShutdownEngine();
