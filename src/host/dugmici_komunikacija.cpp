#include "host/dugmici_komunikacija.hpp"

#include "host/host.hpp"
#include "platform/core/log.hpp"

void DugmiciKomunikacija::ButtonClick(std::string button) {
    if (!host::Host::Available()) return;
    host::Host::Get().Call("callFlurry", {button});
    // Logged only once the host has taken it.
    platform::Debug::Log(button);
}

void DugmiciKomunikacija::Describe(platform::TypeBuilder<DugmiciKomunikacija>& t) {
    t.op("ButtonClick", &DugmiciKomunikacija::ButtonClick);
}

void ReportClick(platform::GameObject* sender, const std::string& label) {
    if (!sender) throw platform::NullReference("analytics sender not set");
    if (auto* k = sender->GetComponent<DugmiciKomunikacija>()) {
        k->ButtonClick(label);
        return;
    }
    // A sender object without the component still takes the call by name.
    platform::SendMessage(*sender, "ButtonClick", platform::Value::String(label));
}
