#pragma once

#include <filesystem>
#include <memory>

#include "progression/warleaders_config.h"

namespace Torvane::Warleaders {

/// Reads the warleaders configuration asset from its JSON file. Stands in until the asset
/// database loads every asset by kind.
class WarleadersConfigLoader {
public:
    static constexpr const char* kFileName = "Warleaders.json";

    /// TORVANE_ASSETS_DIR when set, else the source tree's assets folder.
    static std::filesystem::path AssetsRoot();

    /// The asset in the file; null, with an error naming the file and the fault, when it cannot
    /// be read or is not a WarleadersConfig. A warleader without levels is reported but kept,
    /// so the callers that need its levels can refuse as their rules say.
    static std::shared_ptr<const WarleadersConfig> Load(const std::filesystem::path& file);

    /// Load(AssetsRoot() / kFileName).
    static std::shared_ptr<const WarleadersConfig> LoadShipped();
};

}  // namespace Torvane::Warleaders
