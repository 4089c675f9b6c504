/*
 * Registers the two play scene behaviours, each under a string equal to its class name.
 */
#include "play/register.hpp"
#include "platform/core/registry.hpp"
#include "play/button_manager.hpp"
#include "play/glavna.hpp"

void RegisterPlayTypes() {
    auto& r = platform::Registry::Get();
    r.Register<ButtonManager>("ButtonManager");
    r.Register<Glavna>("Glavna");
}
