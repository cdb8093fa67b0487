#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/material.h"

namespace Torvane::Engine {

/// Base of everything the front end draws with a material. Disabling it hides the object's
/// look without touching anything else.
class Renderer : public Behaviour {
public:
    /// This renderer's own material; changing it changes no other renderer.
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    void SetMaterial(Material material) { material_ = std::move(material); }

protected:
    Renderer() = default;
    explicit Renderer(Material material) : material_(std::move(material)) {}

private:
    Material material_;
};

/// Draws the mesh of the object's MeshFilter with its material.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(Material material) : Renderer(std::move(material)) {}
};

}  // namespace Torvane::Engine
