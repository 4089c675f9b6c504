#pragma once
// Registers the picking types: BoxCollider, BoxCollider2D with the type registry.
namespace platform {

void RegisterPhysicsTypes();

}  // namespace platform
