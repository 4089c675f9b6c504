#include "platform/render/register.hpp"

#include "platform/core/registry.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace platform {

void RegisterRenderTypes() {
    RegisterCameraTypes();
    auto& reg = Registry::Get();
    // Drawable is abstract; registering it lets scene files and scripts see the shared base.
    reg.Register<Drawable>("Drawable");
    reg.Register<SpriteRenderer>("SpriteRenderer").base = reg.Find("Drawable");
    reg.Register<Material>("Material");
    reg.Register<MeshRenderer>("MeshRenderer").base = reg.Find("Drawable");
    reg.Register<TextMesh>("TextMesh").base = reg.Find("Drawable");
}

}  // namespace platform
