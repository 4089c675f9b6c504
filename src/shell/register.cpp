#include "app/registration.hpp"
#include "shell/loading_script.hpp"
#include "shell/splash.hpp"

void RegisterShellTypes() {
    auto& r = platform::Registry::Get();
    r.Register<Splash>("Splash");
    r.Register<LoadingScript>("LoadingScript");
}
