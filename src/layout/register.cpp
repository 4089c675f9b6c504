/*
 * Enters the layout behaviours in the shared type registry, so that they can be found by a string
 * instead of a C++ type.
 */
#include "layout/register.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/registry.hpp"
#include "layout/poravnaj_desno_dole.hpp"
#include "layout/poravnaj_levo_dole.hpp"
#include "layout/poravnaj_levo_gore.hpp"
#include "layout/smanji_do_sirine.hpp"
#include "layout/zalepi_desno.hpp"
#include "layout/zalepi_desno_gore_main.hpp"
#include "layout/zalepi_dole.hpp"
#include "layout/zalepi_gore.hpp"
#include "layout/zalepi_levo.hpp"

// The compiler does not check a string against its class, so a renamed or added behaviour needs
// its pair updated here by hand.
void RegisterLayoutTypes() {
    auto& r = platform::Registry::Get();
    r.Register<ZalepiLevo>("ZalepiLevo");
    r.Register<ZalepiDesno>("ZalepiDesno");
    r.Register<ZalepiDole>("ZalepiDole");
    r.Register<ZalepiGore>("ZalepiGore");
    r.Register<ZalepiDesnoGoreMain>("ZalepiDesnoGoreMain");
    r.Register<PoravnajLevoDole>("PoravnajLevoDole");
    r.Register<PoravnajDesnoDole>("PoravnajDesnoDole");
    r.Register<PoravnajLevoGore>("PoravnajLevoGore");
    r.Register<SmanjiDoSirine>("SmanjiDoSirine");
}
