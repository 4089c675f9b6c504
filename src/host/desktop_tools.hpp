#pragma once
// The optional desktop programs the desktop host uses (clipboard, notifications, settings): found
// on a search path and started with an argument vector, never through a shell. Nothing waits for
// them on the frame loop; ended ones are collected later.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace host::desktop {

// The first executable regular file called `program` in the ':'-separated folders of
// searchPath (relative folders are skipped); empty when there is none.
std::filesystem::path FindProgram(const std::string& program, const std::string& searchPath);

struct Launch {
    std::filesystem::path program;  // absolute, as FindProgram gives it
    std::vector<std::string> args;  // after the program's own name
    std::filesystem::path input;    // read as standard input; empty: nothing
};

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
    // Waits until every started program has ended or the time is up; true when all ended.
    bool WaitAll(std::chrono::milliseconds limit);
    std::size_t running() const { return children_.size(); }

private:
    struct Child {
        pid_t pid;
        std::string name;
    };
    bool Reap(const Child& child);  // true once it has ended
    std::vector<Child> children_;
};

}  // namespace host::desktop
