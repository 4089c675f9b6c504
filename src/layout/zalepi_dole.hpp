#pragma once
// Puts the object's centre on the bottom edge of the screen; x and depth stay.
#include "layout/anchoring.hpp"
#include "platform/core/object.hpp"

class ZalepiDole : public platform::Behaviour {
public:
    void Start() override { anchoring::StickToScreen(transform(), anchoring::BottomLeft(), anchoring::Axis::Y, 0); }
};
