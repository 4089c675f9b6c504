#pragma once
// Moving an interface object, once, to a screen edge or a fixed screen fraction through the main
// camera, so the layout holds on every phone shape.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace anchoring {

enum class Axis { X, Y };

// Replaces one world coordinate of the object by that of a screen pixel (depth 0), plus offset.
void StickToScreen(platform::Transform& t, platform::Vector3 screenPixel, Axis axis, float offset);
// Puts the object at a viewport point (fractions of the screen, depth in front of the camera).
void PlaceAtViewport(platform::Transform& t, platform::Vector3 viewport);

// Screen points of the edges, read when called (the screen size may change between scenes).
platform::Vector3 BottomLeft();
platform::Vector3 BottomRight();
platform::Vector3 TopLeft();

}  // namespace anchoring
