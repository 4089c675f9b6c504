#pragma once
// The more-games panel's scrolling: a knob dragged along its track, or the banner container
// dragged itself. Sits on the knob (the object "1" under the panel's root); keeps the scroll
// fraction (0 top, 1 bottom) and publishes how far the current container drag has gone, which
// tells the panel a tap from a drag.
#include <string>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/registry.hpp"

class MGSlider : public platform::Behaviour {
public:
    // Process-wide: the distance of the current or last container drag.
    static inline float distance = 0;

    float MinPosY = 0;   // the knob's lowest height (fraction 1)
    float MaxPosY = 17;  // its highest (fraction 0)
    bool isSliderOver = false;
    bool isContainerOver = false;
    platform::Ref<platform::GameObject> MeniMoreGames;
    platform::Ref<platform::GameObject> mg_holder;  // found on start
    platform::Vector3 contMouseClick{};
    platform::Vector3 contMouseClickPos{};
    std::string rez;
    float pom = 0;  // subtracted from the knob's height by the next setter call

    float SliderVal() const { return sliderVal_; }
    // Stores the fraction and moves the knob to match.
    void SetSliderVal(float value);

    void Start() override;
    void Update() override;

    static void Describe(platform::TypeBuilder<MGSlider>& t);

private:
    void KnobDrag();
    void ContainerDrag();
    float sliderVal_ = 0;
};
