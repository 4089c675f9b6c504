#pragma once
// The screens' three-band fit of one art object to the camera's aspect ratio (width / height,
// a float widened to double and compared with the decimal constants): above 0.63, then above
// 0.7 (overriding), then below 0.6; between 0.6 and 0.63 the scene's own scale stays.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

struct AspectFitScales {
    platform::Vector3 above063;
    platform::Vector3 above07;
    platform::Vector3 below06;
};

// The aspect of the main camera (the screen's when there is no camera).
float CurrentAspect();
void ApplyAspectFit(platform::GameObject* art, float aspect, const AspectFitScales& scales);
