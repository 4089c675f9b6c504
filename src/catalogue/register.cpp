#include "app/registration.hpp"
#include "catalogue/igra_podaci.hpp"
#include "catalogue/ucitaj_sa_servera.hpp"

void RegisterCatalogueTypes() {
    auto& r = platform::Registry::Get();
    r.Register<IgraPodaci>("IgraPodaci");
    r.Register<UcitajSaServera>("UcitajSaServera");
}
