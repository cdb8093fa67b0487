/*
 * Translates between layer names and numbers by scanning one small constant table, and folds lists
 * of names into a bit mask. GetMask resolves each name through NameToLayer and turns its -1 into a
 * logged error.
 */
#include "engine/core/layer_mask.h"

#include <array>
#include <utility>

#include "engine/core/debug.h"

namespace Torvane::Engine {

namespace {
constexpr std::array<std::pair<int, std::string_view>, 9> kLayers{{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "BuildingArea"},
    {9, "Map"},
    {11, "Team1"},
    {12, "Team2"},
}};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [layer, layerName] : kLayers)
        if (layerName == name) return layer;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [number, layerName] : kLayers)
        if (number == layer) return std::string(layerName);
    return {};
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogError("LayerMask::GetMask: no layer is named '{}'", name);
            continue;
        }
        // Sets one bit per layer, so repeated names change nothing. "Team1" and "Team2" give 2048
        // | 4096 = 6144.
        mask |= 1u << layer;
    }
    return LayerMask(static_cast<int>(mask));
}

}  // namespace Torvane::Engine
