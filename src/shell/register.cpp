/*
 * Registers the start-up and loading behaviours under their class names. The strings are
 * independent of the C++ identifiers, so renaming a class does not change its registered name.
 */
#include "shell/register.hpp"
#include "platform/core/registry.hpp"
#include "shell/loading_menu.hpp"
#include "shell/loading_photo.hpp"
#include "shell/loading_scene.hpp"
#include "shell/loading_script.hpp"
#include "shell/splash.hpp"

void RegisterShellTypes() {
    auto& r = platform::Registry::Get();
    r.Register<Splash>("Splash");
    r.Register<LoadingScript>("LoadingScript");
    r.Register<LoadingScene>("LoadingScene");
    r.Register<LoadingMenu>("LoadingMenu");
    r.Register<LoadingPhoto>("LoadingPhoto");
}
