/*
 * Keeps one shared record of the parts still pending, the fetched share and the part being waited
 * for; a part counts as present when it is not in the pending list.
 */
#include "platform/assets/arrival.hpp"

#include <algorithm>

namespace platform::Arrival {
namespace {

struct State {
    std::vector<std::string> pending;
    double progress = 1;
    std::string waiting;
    std::function<void(const std::string&)> hook;
};

State& st() {
    static State s;
    return s;
}

}  // namespace

void Expect(std::vector<std::string> parts) {
    st().pending = std::move(parts);
    st().progress = st().pending.empty() ? 1 : 0;
}

void Arrived(const std::string& part) {
    auto& p = st().pending;
    p.erase(std::remove(p.begin(), p.end(), part), p.end());
    // The last arrival sets the share to 1, whatever SetProgress reported before.
    if (p.empty()) st().progress = 1;
}

bool Has(const std::string& part) {
    const auto& p = st().pending;
    return std::find(p.begin(), p.end(), part) == p.end();
}

void SetProgress(double fetched) { st().progress = std::clamp(fetched, 0.0, 1.0); }
double Progress() { return st().progress; }

void SetWaitingHook(std::function<void(const std::string&)> hook) { st().hook = std::move(hook); }

void SetWaiting(const std::string& part) {
    // Repeating the same part is harmless: the hook runs only on a change, including the change
    // back to "".
    if (st().waiting == part) return;
    st().waiting = part;
    if (st().hook) st().hook(part);
}

bool Waiting() { return !st().waiting.empty(); }

void Reset() { st() = State{}; }

}  // namespace platform::Arrival
