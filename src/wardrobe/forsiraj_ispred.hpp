#pragma once
// Draws one object's renderer on the "text" layer, whatever the scene gave it.
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class ForsirajIspred : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> obj;

    void Start() override;

    static void Describe(platform::TypeBuilder<ForsirajIspred>& t);
};
