#include "app/registration.hpp"

#include "platform/core/registry.hpp"
#include "platform/engine_types.hpp"

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    platform::RegisterCoreTypes();
    platform::RegisterEngineTypes();
    RegisterHostTypes();
    RegisterShellTypes();
    RegisterMenuTypes();
    RegisterPlayTypes();
    RegisterWardrobeTypes();
    RegisterAudioGameTypes();
    RegisterLocalisationTypes();
    RegisterLayoutTypes();
    RegisterCatalogueTypes();
    platform::Registry::Get().ResolveReferenceTypes();
}
