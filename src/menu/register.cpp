/*
 * Enters the main menu's controller in the type registry by name.
 */
#include "menu/register.hpp"
#include "platform/core/registry.hpp"
#include "menu/glavna_biranje.hpp"

void RegisterMenuTypes() {
    auto& r = platform::Registry::Get();
    r.Register<GlavnaBiranje>("GlavnaBiranje");
}
