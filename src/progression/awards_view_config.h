#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/json_record.h"
#include "progression/award_type.h"
#include "progression/award_view_config.h"

namespace Torvane::Awards {

/// The configuration asset of the awards panel (assets/AwardsViewConfig.json): the picture
/// and text of every award type.
struct AwardsViewConfig {
    static constexpr const char* kFileName = "AwardsViewConfig.json";
    static constexpr const char* kMissingMessage = "Sprite for this type of award has not been assigned";

    std::string kind = "AwardsViewConfig";  // the asset class, for the asset database
    std::vector<AwardViewConfig> awardsViewMap;

    /// The first entry for `type`. Throws std::invalid_argument with kMissingMessage when
    /// there is none.
    const AwardViewConfig& GetAwardViewModel(AwardType type) const;

    /// The asset in the text; null, with an error naming `source` and the fault, when the
    /// text is malformed or not an AwardsViewConfig. Entries of unknown award types and
    /// award types without an entry are reported but the asset is kept: the panel fails
    /// only when it reaches such an award.
    static std::shared_ptr<const AwardsViewConfig> FromJson(std::string_view text, std::string_view source);
    /// FromJson of the file's text; null with an error when the file cannot be read.
    static std::shared_ptr<const AwardsViewConfig> Load(const std::filesystem::path& file);
    /// Load of the shipped asset in the assets folder.
    static std::shared_ptr<const AwardsViewConfig> LoadShipped();
};

TORVANE_JSON_RECORD(AwardsViewConfig, kind, awardsViewMap)

/// The award type's name ("CastleDamage"); the number for a value outside the list.
std::string AwardTypeName(AwardType type);

}  // namespace Torvane::Awards
