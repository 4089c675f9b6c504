/*
 * Makes the three localisation components known to the platform's registry, each under a name
 * equal to its class name.
 */
#include "localisation/register.hpp"
#include "platform/core/registry.hpp"
#include "localisation/lokalizacija.hpp"
#include "localisation/lokalizacija_home.hpp"
#include "localisation/lokalni_tekst.hpp"

void RegisterLocalisationTypes() {
    auto& r = platform::Registry::Get();
    r.Register<LokalizacijaHome>("LokalizacijaHome");
    r.Register<Lokalizacija>("Lokalizacija");
    r.Register<LokalniTekst>("LokalniTekst");
}
