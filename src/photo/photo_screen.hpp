#pragma once
// What the two photo screens and the placement menu share: their buttons' press and release, the
// press bounce and putting the fairy back at her placement.
#include <string>

#include "platform/core/object.hpp"

namespace photo {

// The buttons of a photo screen. A press picks the object under the pointer (its name into
// `rez`) and bounces it; a release bounces it again and hands back its name when it ends on that
// same object, "" otherwise. Press and release on nothing or on the dim overlay do nothing.
class Buttons {
public:
    // Once every frame.
    std::string Step(std::string& rez);

private:
    platform::Ref<platform::GameObject> pressed_;
};

// The press bounce of a button ("DugmeAnim" at speed 1, for names that contain "btn").
void Bounce(platform::GameObject* button);

// A fairy's root on stage, put back at a placement with no turn.
void PlaceCharacter(platform::GameObject& character, platform::Vector3 position, platform::Vector3 scale, bool world);

}  // namespace photo
