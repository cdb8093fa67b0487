#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/material.h"

namespace Torvane::Engine {

/// Projects its material's "_ShadowTex" texture onto the ground below it, like a spot light
/// throwing a picture (spell pointers, blob shadows). Data for the front end.
class Projector : public Behaviour {
public:
    static constexpr float kMinFieldOfView = 0.01f;
    static constexpr float kMaxFieldOfView = 179.0f;

    Projector() = default;

    Material& material() { return material_; }
    const Material& material() const { return material_; }
    void SetMaterial(Material material) { material_ = std::move(material); }

    /// Degrees of the projection cone.
    float fieldOfView() const { return fieldOfView_; }
    /// Values outside kMinFieldOfView..kMaxFieldOfView are clamped and non-finite ones refused,
    /// each with an error naming the object.
    void SetFieldOfView(float degrees);

    float aspectRatio = 1.0f;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;

private:
    Material material_;
    float fieldOfView_ = 60.0f;
};

}  // namespace Torvane::Engine
