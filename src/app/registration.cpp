/*
 * Fills the type registry once per process: the engine's types first, then the game's, one call
 * for each area, and a last pass that resolves reference types.
 */
#include "app/registration.hpp"

#include "platform/core/registry.hpp"
#include "platform/engine_types.hpp"
#include "audio/register.hpp"
#include "common/screen_note.hpp"
#include "catalogue/register.hpp"
#include "host/register.hpp"
#include "layout/register.hpp"
#include "localisation/register.hpp"
#include "menu/register.hpp"
#include "photo/register.hpp"
#include "play/register.hpp"
#include "shell/register.hpp"
#include "wardrobe/register.hpp"

void RegisterAllTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work begins, so a call made during it returns at once.
    done = true;
    platform::RegisterCoreTypes();
    platform::RegisterEngineTypes();
    RegisterHostTypes();
    platform::Registry::Get().Register<Poruka>("Poruka");
    RegisterShellTypes();
    RegisterMenuTypes();
    RegisterPlayTypes();
    RegisterPhotoTypes();
    RegisterWardrobeTypes();
    RegisterAudioGameTypes();
    RegisterLocalisationTypes();
    RegisterLayoutTypes();
    RegisterCatalogueTypes();
    // Keep this last: a type registered after it would miss the pass.
    platform::Registry::Get().ResolveReferenceTypes();
}
