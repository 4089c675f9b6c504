/*
 * Connects the animation code to two process-wide tables: loaders go to Resources under each asset
 * kind, component types go to the Registry under a name.
 */
#include "platform/anim/register.hpp"

#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/particle_system.hpp"
#include "platform/assets/resources.hpp"
#include "platform/core/registry.hpp"

namespace platform {

void RegisterAnimTypes() {
    Resources::RegisterLoader(AnimationClip::kKind, [](const std::string& path) -> std::shared_ptr<Asset> {
        return AnimationClip::LoadResource(path);
    });
    Resources::RegisterLoader(AnimatorController::kKind, [](const std::string& path) -> std::shared_ptr<Asset> {
        return AnimatorController::LoadResource(path);
    });
    auto& r = Registry::Get();
    r.Register<Animation>("Animation");
    r.Register<Animator>("Animator");
    auto& ps = r.Register<ParticleSystem>("ParticleSystem");
    // The base link is set when "Drawable" is already registered; otherwise ps.base stays as
    // Register left it, so register Drawable first.
    if (const TypeInfo* drawable = r.Find("Drawable")) ps.base = drawable;
}

}  // namespace platform
