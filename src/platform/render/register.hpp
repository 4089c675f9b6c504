#pragma once
// Registers the drawing types (Camera, Drawable, SpriteRenderer, Material, MeshRenderer,
// TextMesh) with the type registry.
namespace platform {

void RegisterRenderTypes();

}  // namespace platform
