#include "platform/core/event.hpp"

#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"

namespace platform {

void Event::Invoke() const {
    // Copies, so a call that rebinds the event does not disturb this dispatch.
    auto calls = calls_;
    for (const auto& call : calls) {
        GameObject* target = call.target.get();
        if (!target) {
            Debug::LogWarning("Bound call " + call.method + " has no target");
            continue;
        }
        SendMessage(*target, call.method, call.arg);
    }
    auto listeners = listeners_;
    for (const auto& l : listeners) l();
}

}  // namespace platform
