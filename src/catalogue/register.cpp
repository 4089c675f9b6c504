/*
 * Registers the four catalogue component types by name, each under its own class name, in one call
 * on the shared registry.
 */
#include "catalogue/register.hpp"
#include "catalogue/igra_podaci.hpp"
#include "catalogue/mg_slider.hpp"
#include "catalogue/podesi_more_games_www.hpp"
#include "catalogue/ucitaj_sa_servera.hpp"
#include "platform/core/registry.hpp"

void RegisterCatalogueTypes() {
    auto& r = platform::Registry::Get();
    r.Register<IgraPodaci>("IgraPodaci");
    r.Register<UcitajSaServera>("UcitajSaServera");
    r.Register<PodesiMoreGamesWWW>("PodesiMoreGamesWWW");
    r.Register<MGSlider>("MGSlider");
}
