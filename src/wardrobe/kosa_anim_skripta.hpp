#pragma once
// The default hair sways: frames 0, 1, 2, 1 of the character's hair sheet, in bursts of a random
// number of cycles, each burst at one of two speeds, so the four fairies never move in lockstep.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class KosaAnimSkripta : public platform::Behaviour {
public:
    std::string pathToHair;  // "" until chosen

    void OnEnable() override;
    void ChangeHair(std::string path);

    static void Describe(platform::TypeBuilder<KosaAnimSkripta>& t);

private:
    platform::Routine HairAnimation();
    platform::RoutineHandle running_;
};
