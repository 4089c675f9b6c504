#pragma once
// Shrinks a row of controls, once when it starts, so that it fits screens narrower than the one
// it was laid out for (tall phones of 9:20 and beyond); on wider screens it keeps its size.
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class SmanjiDoSirine : public platform::Behaviour {
public:
    float sirina = 0;  // the width in world units that the row needs, margins included

    void Start() override;

    static void Describe(platform::TypeBuilder<SmanjiDoSirine>& t) { t.field("sirina", &SmanjiDoSirine::sirina); }
};
