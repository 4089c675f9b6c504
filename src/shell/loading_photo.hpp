#pragma once
// The photo screens' loading indicator: it only holds its text label for the scene.
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class LoadingPhoto : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> textLoading;

    static void Describe(platform::TypeBuilder<LoadingPhoto>& t) { t.field("textLoading", &LoadingPhoto::textLoading); }
};
