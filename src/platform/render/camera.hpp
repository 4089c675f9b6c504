#pragma once
// The orthographic camera: conversions between screen pixels, viewport fractions and world
// points, and the rays that controllers use to pick objects.
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/render/screen.hpp"

namespace platform {

template <class T>
class TypeBuilder;

class Camera : public Behaviour {
public:
    ~Camera() override;

    // The game only draws orthographically; the flag is kept because scene files carry it.
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0, 0, 0, 1};
    bool isMain = true;  // registered as "main": marks the main camera

    // The enabled camera marked main on an active object, first in scene order; null when none.
    static Camera* main();

    float aspect() const { return static_cast<float>(Screen::width) / static_cast<float>(Screen::height); }
    // The object's +z axis in world space: a camera at z = -10 looks toward +z.
    Vector3 forward() const;

    // Screen points are pixels from the bottom-left corner, viewport points fractions 0..1 from
    // the bottom-left; z is always the depth in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 p) const;
    Vector3 ViewportToWorldPoint(Vector3 p) const;
    Vector3 WorldToScreenPoint(Vector3 w) const;
    Vector3 WorldToViewportPoint(Vector3 w) const;
    // Starts on the near plane under the pixel and runs along forward().
    Ray ScreenPointToRay(Vector3 p) const;

    // Camera space: x right, y up, z forward (depth in front). The camera's scale is ignored.
    Matrix4 worldToCameraMatrix() const;
    Matrix4 cameraToWorldMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<Camera>& t);
};

void RegisterCameraTypes();

}  // namespace platform
