#pragma once
// Puts the object's centre 1.8 units below the top edge; despite the name, x stays as authored.
#include "layout/anchoring.hpp"
#include "platform/core/object.hpp"

class ZalepiDesnoGoreMain : public platform::Behaviour {
public:
    void Start() override { anchoring::StickToScreen(transform(), anchoring::TopLeft(), anchoring::Axis::Y, -1.8f); }
};
