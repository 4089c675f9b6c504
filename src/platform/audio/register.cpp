#include "platform/assets/resources.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/registry.hpp"
#include "platform/engine_types.hpp"

namespace platform {

void RegisterAudioTypes() {
    Resources::RegisterLoader(AudioClip::kKind, [](const std::string& path) -> std::shared_ptr<Asset> {
        return AudioClip::LoadResource(path);
    });
    auto& r = Registry::Get();
    if (r.Find("AudioSource")) return;  // describing twice would duplicate the fields
    r.Register<AudioSource>("AudioSource");
    r.Register<AudioListener>("AudioListener");
}

}  // namespace platform
