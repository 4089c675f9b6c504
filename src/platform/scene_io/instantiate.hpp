#pragma once
// Copies of a template object.
#include <memory>

#include "platform/core/object.hpp"

namespace platform {

// Deep copy of an object subtree with its components' registered fields and bound calls.
// References (objects, components, lists of them, call targets and arguments) that point inside
// the copied subtree point to the copies; others stay. The copy is attached under parent (or as
// a root of the running scene) with the original's active flags, which runs Awake/OnEnable.
// Without a parent the copy takes the original's world placement; under one, its local one.
std::shared_ptr<GameObject> Instantiate(GameObject& original, GameObject* parent = nullptr);

}  // namespace platform
