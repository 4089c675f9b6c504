#pragma once
// Puts the object's centre on the right edge of the screen; height and depth stay.
#include "layout/anchoring.hpp"
#include "platform/core/object.hpp"

class ZalepiDesno : public platform::Behaviour {
public:
    void Start() override { anchoring::StickToScreen(transform(), anchoring::BottomRight(), anchoring::Axis::X, 0); }
};
