#pragma once
// Sparkle effects are drawn on the "text" layer, in front of the fairy and the buttons.
#include <vector>

#include "platform/anim/particle_system.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class Efekti : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::ParticleSystem>> efekti;

    void Start() override;

    static void Describe(platform::TypeBuilder<Efekti>& t);
};
