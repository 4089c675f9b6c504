#pragma once
// Where a scene object is on the screen, for taps by the script driver and the test harness:
// the centre of its box collider, else of its interface rectangle, else of its sprite's bounds,
// else its position, projected through the main camera to pixels from the bottom-left corner.
#include <optional>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace platform {

std::optional<Vector3> TargetWorldPoint(const GameObject& object);
// nullopt when there is no main camera or the point lies outside the screen or the view depth.
std::optional<Vector2> TargetScreenPoint(const GameObject& object, bool requireOnScreen = true);
// A path from a root ("Canvas/Panel/Elementi/Button3") or a bare name (first active object of
// that name, depth-first). Inactive objects are found only when includeInactive is set.
GameObject* ResolveTarget(std::string_view target, bool includeInactive = false);

}  // namespace platform
