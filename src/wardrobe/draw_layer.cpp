/*
 * Tries the supported renderer kinds one after another and sets the layer name on the first one
 * present.
 */
#include "wardrobe/draw_layer.hpp"

#include "platform/anim/particle_system.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"

namespace {
template <class R>
bool Put(platform::GameObject& obj, const std::string& layer) {
    auto* r = obj.GetComponent<R>();
    if (r) r->sortingLayerName = layer;
    return r != nullptr;
}
}  // namespace

void PutRendererOnLayer(platform::GameObject& obj, const std::string& layer) {
    // The || chain stops at the first success: an object with both a sprite and a particle system
    // gets only its sprite moved.
    if (Put<platform::SpriteRenderer>(obj, layer) || Put<platform::MeshRenderer>(obj, layer) ||
        Put<platform::TextMesh>(obj, layer) || Put<platform::ParticleSystem>(obj, layer))
        return;
    throw platform::NullReference("no renderer on " + obj.name);
}
