#pragma once
// Puts the object's centre 1.5 units below the top edge of the screen; x and depth stay.
#include "layout/anchoring.hpp"
#include "platform/core/object.hpp"

class ZalepiGore : public platform::Behaviour {
public:
    void Start() override { anchoring::StickToScreen(transform(), anchoring::TopLeft(), anchoring::Axis::Y, -1.5f); }
};
