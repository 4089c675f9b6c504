#pragma once
// Registers the animation types (Animation, Animator, ParticleSystem) and the loaders of clips
// and controllers with the type registry.
namespace platform {

void RegisterAnimTypes();

}  // namespace platform
