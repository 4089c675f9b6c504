/*
 * Enters this folder's behaviours in the shared type registry, each under a string equal to its
 * class name.
 */
#include "host/register.hpp"
#include "platform/core/registry.hpp"
#include "host/adtools_3.hpp"
#include "host/dugmici_komunikacija.hpp"
#include "host/komunikacija.hpp"

void RegisterHostTypes() {
    auto& r = platform::Registry::Get();
    r.Register<Adtools_3>("Adtools_3");
    r.Register<DugmiciKomunikacija>("DugmiciKomunikacija");
    r.Register<Komunikacija>("Komunikacija");
}
