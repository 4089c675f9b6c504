#include "platform/io/programs.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.hpp"

extern char** environ;

namespace platform::Programs {

namespace {

struct Child {
    pid_t pid;
    std::string name;
};

// Only the frame thread starts and collects programs.
std::vector<Child>& children() {
    static std::vector<Child> list;
    return list;
}

// True once the child has ended (and is collected).
bool Reap(const Child& child) {
    int status = 0;
    pid_t r;
    do {
        r = ::waitpid(child.pid, &status, WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0) return false;  // still running
    if (r < 0) return true;    // not ours any more: nothing to collect
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        Debug::LogWarning(child.name + " ended with status " + std::to_string(WEXITSTATUS(status)));
    else if (WIFSIGNALED(status))
        Debug::LogWarning(child.name + " ended by signal " + std::to_string(WTERMSIG(status)));
    return true;
}

}  // namespace

std::string SearchPath() {
    const char* path = std::getenv("PATH");
    return path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
}

std::filesystem::path Find(const std::string& program, const std::string& searchPath) {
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
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

pid_t Start(const Launch& launch) {
    CollectEnded();
    const std::string name = launch.program.filename().string();
#ifdef __EMSCRIPTEN__
    // A page starts no programs; the browser's own features stand in where there are any.
    Debug::Log("No programs in the browser: " + name + " not started");
    return -1;
#else
    if (!launch.program.is_absolute()) {
        Debug::LogError("Not started: \"" + launch.program.string() + "\" is not a program found on the search path");
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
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
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, launch.program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Debug::LogError("Cannot start " + name + ": " + std::strerror(rc));
        return -1;
    }
    children().push_back({pid, name});
    return pid;
#endif
}

void CollectEnded() {
    std::erase_if(children(), [](const Child& c) { return Reap(c); });
}

bool Running(pid_t pid) {
    const auto& list = children();
    return std::any_of(list.begin(), list.end(), [pid](const Child& c) { return c.pid == pid; });
}

std::size_t RunningCount() { return children().size(); }

bool WaitFor(const std::vector<pid_t>& pids, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        CollectEnded();
        if (std::none_of(pids.begin(), pids.end(), Running)) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace platform::Programs
