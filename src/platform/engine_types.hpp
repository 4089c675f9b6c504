#pragma once
// Registers every engine component type with the type registry; each service registers its own
// beside its classes (register.cpp in its folder). RegisterCoreTypes (core/registry.hpp) comes
// first.
#include "platform/anim/register.hpp"
#include "platform/audio/register.hpp"
#include "platform/physics/register.hpp"
#include "platform/render/register.hpp"
#include "platform/ui/register.hpp"

namespace platform {

inline void RegisterEngineTypes() {
    RegisterRenderTypes();
    RegisterPhysicsTypes();
    RegisterUiTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
}

}  // namespace platform
