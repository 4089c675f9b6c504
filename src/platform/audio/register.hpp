#pragma once
// Registers the sound types (AudioSource, AudioListener) and the loader of clips with the type registry.
namespace platform {

void RegisterAudioTypes();

}  // namespace platform
