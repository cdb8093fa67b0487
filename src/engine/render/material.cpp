/*
 * Stores a material's shader name and its named colours, floats and textures. Each kind has its
 * own list of name and value pairs, which FindIn searches from the front and Put writes. The
 * getters fall back to a neutral value for a name that was never set.
 */
#include "engine/render/material.h"

#include <cmath>

#include "engine/core/debug.h"

namespace Torvane::Engine {

namespace {
template <typename V>
V* FindIn(std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    // The returned pointer leads into the vector, so it holds only until an entry is added.
    for (auto& [k, v] : list)
        if (k == key) return &v;
    return nullptr;
}
template <typename V>
const V* FindIn(const std::vector<std::pair<std::string, V>>& list, std::string_view key) {
    for (const auto& [k, v] : list)
        if (k == key) return &v;
    return nullptr;
}
template <typename V>
void Put(std::vector<std::pair<std::string, V>>& list, std::string_view key, V value) {
    // Overwriting in place keeps the property's position. Order also counts in operator==, which
    // compares the lists element by element: the same properties first set in a different order
    // make unequal materials.
    if (V* existing = FindIn(list, key)) {
        *existing = std::move(value);
        return;
    }
    list.emplace_back(std::string(key), std::move(value));
}
}  // namespace

Material::Material(std::string shaderName, std::string materialName) : name(std::move(materialName)) {
    // Going through SetShader means an empty name logs an error and leaves the default shader in
    // place.
    SetShader(std::move(shaderName));
}

void Material::SetShader(std::string shaderName) {
    if (shaderName.empty()) {
        Debug::LogError("Material '{}': shader name is empty; kept \"{}\"", name, shader_);
        return;
    }
    shader_ = std::move(shaderName);
}

void Material::SetColor(std::string_view property, Color value) { Put(colors_, property, value); }

Color Material::GetColor(std::string_view property) const {
    const Color* c = FindIn(colors_, property);
    return c ? *c : Color::white();
}

std::optional<Color> Material::FindColor(std::string_view property) const {
    const Color* c = FindIn(colors_, property);
    return c ? std::optional<Color>(*c) : std::nullopt;
}

void Material::SetFloat(std::string_view property, float value) {
    if (!std::isfinite(value)) {
        Debug::LogError("Material '{}': float \"{}\" must be finite", name, property);
        return;
    }
    Put(floats_, property, value);
}

float Material::GetFloat(std::string_view property) const {
    const float* f = FindIn(floats_, property);
    return f ? *f : 0.0f;
}

void Material::SetTexture(std::string_view property, std::string textureName) {
    // An empty texture name is stored like any other, so HasProperty still reports the slot
    // afterwards.
    Put(textures_, property, std::move(textureName));
}

std::string_view Material::GetTexture(std::string_view property) const {
    // The view points into the stored string; setting a texture can invalidate it.
    const std::string* t = FindIn(textures_, property);
    return t ? std::string_view(*t) : std::string_view();
}

bool Material::HasProperty(std::string_view property) const {
    return FindIn(colors_, property) || FindIn(floats_, property) || FindIn(textures_, property);
}

}  // namespace Torvane::Engine
