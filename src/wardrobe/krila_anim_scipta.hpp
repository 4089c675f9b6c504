#pragma once
// The wings flutter: frames 0, 1, 2, 1 of the character's wing sheet at a steady pace.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class KrilaAnimScipta : public platform::Behaviour {
public:
    std::string pathTo;  // "" until chosen

    void OnEnable() override;
    void ChangeWings(std::string path);

    static void Describe(platform::TypeBuilder<KrilaAnimScipta>& t);

private:
    platform::Routine WingAnimation();
    platform::RoutineHandle running_;
};
