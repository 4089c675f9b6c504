#pragma once
// Registers the interface types: RectTransform, Canvas, GraphicRaycaster, RectMask2D, Image, Text,
// Button, Scrollbar, ScrollRect, Slider with the type registry.
namespace platform {

void RegisterUiTypes();

}  // namespace platform
