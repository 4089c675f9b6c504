#include "catalogue/register.hpp"
#include "catalogue/igra_podaci.hpp"
#include "catalogue/ucitaj_sa_servera.hpp"
#include "platform/core/registry.hpp"

void RegisterCatalogueTypes() {
    auto& r = platform::Registry::Get();
    r.Register<IgraPodaci>("IgraPodaci");
    r.Register<UcitajSaServera>("UcitajSaServera");
}
