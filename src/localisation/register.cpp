#include "localisation/register.hpp"
#include "platform/core/registry.hpp"
#include "localisation/lokalizacija.hpp"
#include "localisation/lokalizacija_home.hpp"

void RegisterLocalisationTypes() {
    auto& r = platform::Registry::Get();
    r.Register<LokalizacijaHome>("LokalizacijaHome");
    r.Register<Lokalizacija>("Lokalizacija");
}
