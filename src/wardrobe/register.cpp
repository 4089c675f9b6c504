/*
 * Enters the eight wardrobe behaviours in the platform registry, each under a string equal to its
 * class name.
 */
#include "wardrobe/register.hpp"
#include "platform/core/registry.hpp"
#include "wardrobe/efekti.hpp"
#include "wardrobe/forsiraj_ispred.hpp"
#include "wardrobe/forsiraj_ispred_2.hpp"
#include "wardrobe/kosa_anim_skripta.hpp"
#include "wardrobe/krila_anim_scipta.hpp"
#include "wardrobe/make_up_teksture.hpp"
#include "wardrobe/menjaj_teksturu.hpp"
#include "wardrobe/promeni_pozadinu.hpp"

// A new behaviour needs its header above and a line here. The names are plain strings, so the
// compiler won't notice one that differs from its class.
void RegisterWardrobeTypes() {
    auto& r = platform::Registry::Get();
    r.Register<MenjajTeksturu>("MenjajTeksturu");
    r.Register<MakeUpTeksture>("MakeUpTeksture");
    r.Register<PromeniPozadinu>("PromeniPozadinu");
    r.Register<KosaAnimSkripta>("KosaAnimSkripta");
    r.Register<KrilaAnimScipta>("KrilaAnimScipta");
    r.Register<Efekti>("Efekti");
    r.Register<ForsirajIspred>("ForsirajIspred");
    r.Register<ForsirajIspred_2>("ForsirajIspred_2");
}
