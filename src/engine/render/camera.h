#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/behaviour.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Torvane::Engine {

/// A perspective camera at its object's position, looking along its forward (+z) with its
/// up as the screen's up. It covers the whole screen (Screen::width() x Screen::height()).
/// Screen points are pixels with the origin at the bottom left, as Input reports them.
class Camera final : public Behaviour {
public:
    /// Vertical field of view in degrees (default 60); above 0 and below 180.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    /// Default 0.3; above 0 and below the far plane.
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance);
    /// Default 1000; beyond the near plane, finite.
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    /// The ray from the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    /// As above; z is ignored.
    Ray ScreenPointToRay(Vector3 screenPoint) const { return ScreenPointToRay(Vector2(screenPoint.x, screenPoint.y)); }
    /// x and y in pixels, z the distance in front of the camera along its forward (negative
    /// behind it, where x and y come out mirrored). A point in the camera's own plane
    /// (z = 0) projects as if a hair in front, so the answer stays finite.
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
    /// The world point at screen x, y and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;

    /// World to camera space, camera looking down -z (the OpenGL convention).
    glm::mat4 worldToCameraMatrix() const;
    /// Camera space to clip space for the current aspect.
    glm::mat4 projectionMatrix() const;

    /// The first enabled camera on an active object tagged "MainCamera", in the order the
    /// cameras became enabled; null when there is none.
    static Camera* main();
    /// Enabled cameras on active objects, in the order they became enabled.
    static std::vector<Camera*> allCameras();

    void OnEnable() final;
    void OnDisable() final;

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
};

}  // namespace Torvane::Engine
