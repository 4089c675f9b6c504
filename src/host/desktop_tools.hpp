#pragma once
// The optional desktop programs the desktop host uses (clipboard, notifications, settings),
// found and started the engine's one way (platform/io/programs.hpp): absolute search-path
// folders only, an argument vector, no shell. Nothing waits for them on the frame loop; the
// frame loop collects ended ones.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/io/programs.hpp"

namespace host::desktop {

// The first executable regular file called `program` in the absolute folders of searchPath;
// empty when there is none.
inline std::filesystem::path FindProgram(const std::string& program, const std::string& searchPath) {
    return platform::Programs::Find(program, searchPath);
}

using Launch = platform::Programs::Launch;

// The programs one user of them started, among all the game's.
class Launcher {
public:
    Launcher() = default;
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;
    ~Launcher();

    // Starts the program and returns at once; false (and logged) when it could not start.
    bool Start(const Launch& launch);
    // Collects programs that have ended, logging a failing one. Never blocks.
    void Collect();
    // Waits until every program started here has ended or the time is up; true when all ended.
    bool WaitAll(std::chrono::milliseconds limit);
    std::size_t running() const;

private:
    mutable std::vector<pid_t> children_;
};

}  // namespace host::desktop
