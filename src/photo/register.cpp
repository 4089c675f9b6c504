#include "photo/register.hpp"
#include "platform/core/registry.hpp"
#include "photo/zadnji_ekran.hpp"

void RegisterPhotoTypes() {
    auto& r = platform::Registry::Get();
    r.Register<ZadnjiEkran>("ZadnjiEkran");
}
