#pragma once
// Puts the object a quarter across and four fifths up the screen, 10 units in front of the camera.
#include "layout/anchoring.hpp"
#include "platform/core/object.hpp"

class PoravnajLevoGore : public platform::Behaviour {
public:
    void Start() override { anchoring::PlaceAtViewport(transform(), {0.25f, 0.8f, 10}); }
};
