#pragma once
// Helper programs the game starts (the browser opener, clipboard, notification and settings
// tools, the picture chooser): looked for only in the absolute folders of the search path, so a
// program planted in the working folder never runs; started with an argument vector, no shell;
// and collected once they end, so none stays behind as a zombie. The frame loop collects every
// frame (CollectEnded); a long session leaves no <defunct> child.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

namespace platform::Programs {

// Where helper programs are looked for: $PATH, else "/usr/local/bin:/usr/bin:/bin".
std::string SearchPath();

// The first executable regular file called `program` in the ':'-separated folders of
// searchPath. Empty and relative entries (the working folder, in a shell's reading) are
// skipped; a name with a '/' finds nothing. Empty when there is none. Every helper program the
// game starts is found here.
std::filesystem::path Find(const std::string& program, const std::string& searchPath = SearchPath());

struct Launch {
    std::filesystem::path program;  // absolute, as Find gives it
    std::vector<std::string> args;  // after the program's own name
    std::filesystem::path input;    // read as standard input; empty: nothing
};

// Starts the program and returns at once: its process id, or -1 (logged) when it could not
// start (a path that is not absolute is refused).
pid_t Start(const Launch& launch);

// Collects every started program that has ended, logging one that failed. Never blocks.
void CollectEnded();

// Still running (not yet collected).
bool Running(pid_t pid);
std::size_t RunningCount();

// Collects until the given programs have ended or the time is up; true when all ended.
bool WaitFor(const std::vector<pid_t>& pids, std::chrono::milliseconds limit);

}  // namespace platform::Programs
