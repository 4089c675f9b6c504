#pragma once
// The play scene's loading overlay: after six one-second waits it moves the camera to an area,
// resets the menu states of the play scene and hides the overlay.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class LoadingScene : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> loading;
    platform::Ref<platform::GameObject> mainCamera;
    platform::Vector3 camScena_menu{0, 0, -10};

    void UcitajMenu();
    void UcitajScenu();

    static void Describe(platform::TypeBuilder<LoadingScene>& t);

private:
    platform::Routine MenuSequence();
    platform::Routine DressSequence();
};
