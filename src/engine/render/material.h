#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/color.h"

namespace Torvane::Engine {

/// How a surface is drawn: a shader name ("Standard", "Outlined/Custom", ...) and named
/// properties: colours ("_Color"), floats ("_StencilComp") and texture slots ("_MainTex",
/// "_ShadowTex") holding texture names. A plain value: every renderer keeps its own copy, so
/// tinting one renderer never tints another. Properties keep the order they were first set.
class Material {
public:
    static constexpr std::string_view kDefaultShader = "Standard";

    Material() = default;
    explicit Material(std::string shaderName, std::string materialName = {});

    std::string name;

    const std::string& shader() const { return shader_; }
    /// An empty name is refused with an error; the shader stays.
    void SetShader(std::string shaderName);

    void SetColor(std::string_view property, Color value);
    /// The colour, or white (the neutral tint) when it was never set.
    Color GetColor(std::string_view property) const;
    std::optional<Color> FindColor(std::string_view property) const;
    /// "_Color".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }

    /// A non-finite value is refused with an error; the property stays.
    void SetFloat(std::string_view property, float value);
    /// The value, or 0 when it was never set.
    float GetFloat(std::string_view property) const;

    /// Puts a texture (by name) into a slot; an empty name empties the slot.
    void SetTexture(std::string_view property, std::string textureName);
    /// The slot's texture name, or empty.
    std::string_view GetTexture(std::string_view property) const;

    bool HasProperty(std::string_view property) const;

    const std::vector<std::pair<std::string, Color>>& colors() const { return colors_; }
    const std::vector<std::pair<std::string, float>>& floats() const { return floats_; }
    const std::vector<std::pair<std::string, std::string>>& textures() const { return textures_; }

    bool operator==(const Material&) const = default;

private:
    std::string shader_{kDefaultShader};
    std::vector<std::pair<std::string, Color>> colors_;
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, std::string>> textures_;
};

}  // namespace Torvane::Engine
