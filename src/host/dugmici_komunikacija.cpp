/*
 * Passes a button's label to the host as a callFlurry call, doing nothing without a host; Describe
 * registers ButtonClick under its name.
 */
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
