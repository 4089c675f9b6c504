/*
 * Remembers which child processes one owner started, so that waiting and counting cover those,
 * while collecting goes through the engine's shared call.
 */
#include "host/desktop_tools.hpp"

#include <algorithm>

namespace host::desktop {

Launcher::~Launcher() { Collect(); }

bool Launcher::Start(const Launch& launch) {
    const pid_t pid = platform::Programs::Start(launch);
    if (pid <= 0) return false;
    // Dropping ended children at each start keeps the list from growing.
    std::erase_if(children_, [](pid_t p) { return !platform::Programs::Running(p); });
    children_.push_back(pid);
    return true;
}

void Launcher::Collect() { platform::Programs::CollectEnded(); }

bool Launcher::WaitAll(std::chrono::milliseconds limit) { return platform::Programs::WaitFor(children_, limit); }

std::size_t Launcher::running() const {
    std::erase_if(children_, [](pid_t p) { return !platform::Programs::Running(p); });
    return children_.size();
}

}  // namespace host::desktop
