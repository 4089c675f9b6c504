#pragma once
// Puts the object's centre on the left edge of the screen; height and depth stay.
#include "layout/anchoring.hpp"
#include "platform/core/object.hpp"

class ZalepiLevo : public platform::Behaviour {
public:
    void Start() override { anchoring::StickToScreen(transform(), anchoring::BottomLeft(), anchoring::Axis::X, 0); }
};
