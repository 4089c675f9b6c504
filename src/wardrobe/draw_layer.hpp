#pragma once
// Puts the renderer of an object (sprite, mesh, 3D text or particle effect) on a named draw layer.
#include <string>

#include "platform/core/object.hpp"

void PutRendererOnLayer(platform::GameObject& obj, const std::string& layer);
