#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace Torvane::Engine {

/// A set of physics layers as a bit mask (bit n = layer n), and the table of named layers.
///
/// | layer | name             | used for                                               |
/// |-------|------------------|--------------------------------------------------------|
/// |  0    | "Default"        | everything not placed elsewhere                        |
/// |  1    | "TransparentFX"  | effects                                                |
/// |  2    | "Ignore Raycast" | left out of Physics::DefaultRaycastLayers              |
/// |  4    | "Water"          |                                                        |
/// |  5    | "UI"             | world-space interface                                  |
/// |  8    | "BuildingArea"   | the ground where the user may place buildings          |
/// |  9    | "Map"            | the whole battlefield ground (spells aim at it)        |
/// | 11    | "Team1"          | the player's side: its units, buildings and castle     |
/// | 12    | "Team2"          | the computer's side                                    |
///
/// Other numbers up to 31 are valid layers without a name.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    /// True when the mask holds `layer` (0..31; other numbers are never held).
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }

    /// The layer's number, or -1 for a name not in the table (no error is logged: -1 is the
    /// answer for "no such layer").
    static int NameToLayer(std::string_view name);
    /// The layer's name, or "" for a number without one (including numbers outside 0..31).
    static std::string LayerToName(int layer);
    /// The mask of the named layers. An unknown name logs an error naming it and adds nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <typename... Names>
    static LayerMask GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
};

}  // namespace Torvane::Engine
