/*
 * Hooks sound into the shared registries, so that clips load by resource path and the two
 * behaviours are known by type name.
 */
#include "platform/audio/register.hpp"

#include "platform/assets/resources.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/registry.hpp"

namespace platform {

void RegisterAudioTypes() {
    Resources::RegisterLoader(AudioClip::kKind, [](const std::string& path) -> std::shared_ptr<Asset> {
        return AudioClip::LoadResource(path);
    });
    auto& r = Registry::Get();
    r.Register<AudioSource>("AudioSource");
    r.Register<AudioListener>("AudioListener");
}

}  // namespace platform
