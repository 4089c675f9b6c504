#pragma once
// A control's bound calls (a button's onClick, a slider's onValueChanged, an animation event):
// each names a target object and an operation, called by name with an optional argument.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/value.hpp"

namespace platform {

class GameObject;

struct EventCall {
    Ref<GameObject> target;
    std::string method;
    Value arg;  // None when the call has no argument; a String is converted to the parameter type
};

class Event {
public:
    void AddCall(EventCall call) { calls_.push_back(std::move(call)); }
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void Clear() {
        calls_.clear();
        listeners_.clear();
    }
    const std::vector<EventCall>& calls() const { return calls_; }
    std::vector<EventCall>& calls() { return calls_; }
    std::size_t size() const { return calls_.size() + listeners_.size(); }
    void Invoke() const;

private:
    std::vector<EventCall> calls_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace platform
