#pragma once
// Puts the object a quarter across and a fifth up the screen, 10 units in front of the camera.
#include "layout/anchoring.hpp"
#include "platform/core/object.hpp"

class PoravnajLevoDole : public platform::Behaviour {
public:
    void Start() override { anchoring::PlaceAtViewport(transform(), {0.25f, 0.2f, 10}); }
};
