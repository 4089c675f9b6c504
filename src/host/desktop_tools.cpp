/*
 * Finds optional programs on a search path and runs them without holding up the caller.
 * FindProgram yields the path for a Launch; Start spawns it and records the child in children_;
 * Collect asks each recorded child whether it has ended and drops those that have. Start and the
 * destructor both call Collect, and neither waits, so a program still running when the launcher
 * goes simply carries on. WaitAll is the blocking call, repeating Collect until the list is empty
 * or the time is up.
 */
#include "host/desktop_tools.hpp"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.hpp"

extern char** environ;

namespace host::desktop {

std::filesystem::path FindProgram(const std::string& program, const std::string& searchPath) {
    // A name with a slash could lead out of the folder it is joined to, so only bare names are
    // looked up.
    if (program.empty() || program.find('/') != std::string::npos) return {};
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        std::size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        const std::string folder = searchPath.substr(start, end - start);
        start = end + 1;
        // An empty or relative entry would mean the working folder: never look there.
        if (folder.empty() || folder[0] != '/') continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        struct stat st {};
        // Folders can pass the X_OK test as well, so the regular-file test is needed. stat follows
        // symbolic links, so a link to a program counts.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

Launcher::~Launcher() { Collect(); }

bool Launcher::Start(const Launch& launch) {
    Collect();
    const std::string name = launch.program.filename().string();
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser's own features stand in where there are any.
    platform::Debug::Log("No programs in the browser: " + name + " not started");
    return false;
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // With /dev/null a program that reads its input meets the end at once instead of reading the
    // game's own standard input.
    const std::string input = launch.input.empty() ? std::string("/dev/null") : launch.input.string();
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The game's own descriptors (window, sound, log files) are none of the program's business,
    // and a clipboard tool that stays behind to serve the clipboard must not keep them open.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    std::vector<std::string> words;
    words.reserve(launch.args.size() + 1);
    words.push_back(name);
    words.insert(words.end(), launch.args.begin(), launch.args.end());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // The pointers lead into words, so words must be complete before this loop and stay unchanged
    // until the spawn.
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, launch.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        platform::Debug::LogError("Cannot start " + name + ": " + std::strerror(rc));
        return false;
    }
    // Only started children are recorded; each entry stays until Reap reports it gone.
    children_.push_back({pid, name});
#endif
    return true;
}

bool Launcher::Reap(const Child& child) {
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(child.pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0) return false;  // still running
    if (r < 0) return true;    // not ours any more: nothing to collect
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        platform::Debug::LogWarning(child.name + " ended with status " + std::to_string(WEXITSTATUS(status)));
    else if (WIFSIGNALED(status))
        platform::Debug::LogWarning(child.name + " ended by signal " + std::to_string(WTERMSIG(status)));
    return true;
}

void Launcher::Collect() {
    // Reap has a side effect, as a successful waitpid uses up the child's status. erase_if tests
    // each element once, so no child is asked again after it was collected.
    std::erase_if(children_, [this](const Child& c) { return Reap(c); });
}

// The list is checked before the clock, so a limit of zero still gives one check. The 5 ms sleep
// means the return can come slightly after the limit.
bool Launcher::WaitAll(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        Collect();
        if (children_.empty()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace host::desktop
