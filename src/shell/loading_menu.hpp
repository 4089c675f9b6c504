#pragma once
// Opens and closes the play scene's two curtains through their animators' triggers.
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class LoadingMenu : public platform::Behaviour {
public:
    void MainZatvoriZavesu();
    void MainOtvoriiZavesu();
    void ScenaOtvoriZavesu();
    void ScenaZatvoriZavesu();

    static void Describe(platform::TypeBuilder<LoadingMenu>& t);
};
