#pragma once

#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/storage/asset_database.h"

namespace Torvane::Config {

/// A number of a configuration asset that no game can use (a negative cost or health, an
/// income interval of 0, a negative spawn delay) is a fault of the asset, found by the lint and
/// reported when the assets load.
template <class T>
void CheckRange(Engine::AssetReader& reader, std::string_view field, T value, T min, T max) {
    if (std::isfinite(static_cast<double>(value)) && value >= min && value <= max) return;
    reader.Fault(field, fmt::format("{} is outside its range {} to {}", value, min, max));
}

}  // namespace Torvane::Config
