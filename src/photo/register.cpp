/*
 * Enters the five photo component types in the type registry, each under its own class name, with
 * their headers included because Register is instantiated with each type.
 */
#include "photo/register.hpp"
#include "photo/pomeraj_lika.hpp"
#include "photo/slikanje_skripta.hpp"
#include "photo/ucitaj_sliku.hpp"
#include "photo/zadnji_ekran.hpp"
#include "photo/zadnji_meni_skripta.hpp"
#include "platform/core/registry.hpp"

void RegisterPhotoTypes() {
    auto& r = platform::Registry::Get();
    r.Register<SlikanjeSkripta>("SlikanjeSkripta");
    r.Register<UcitajSliku>("UcitajSliku");
    r.Register<PomerajLika>("PomerajLika");
    r.Register<ZadnjiMeniSkripta>("ZadnjiMeniSkripta");
    r.Register<ZadnjiEkran>("ZadnjiEkran");
}
