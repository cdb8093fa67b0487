/*
 * Reads the JSON asset that gives award types their picture and text, and looks entries up in it.
 * LoadShipped picks the path, Load turns the file into text, and FromJson parses and checks that
 * text; a failure in either of the last two is logged and comes back as null. The checks on single
 * entries only log, so a lookup can still throw on a configuration that loaded.
 */
#include "progression/awards_view_config.h"

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/core/debug.h"
#include "engine/storage/json_utility.h"
#include "progression/warleaders_config_loader.h"

namespace Torvane::Awards {

namespace {

// Indexed by the numeric value of AwardType, so the order must follow the enum. The size also
// bounds IsKnown and the search for missing entries in FromJson: a new award type needs its name
// here and a larger count.
constexpr std::array<const char*, 9> kAwardTypeNames = {
    "MaxMana",       "ManaRestore",     "CastleAttackRange", "CastleDamage",      "CastleAttackSpeed",
    "GoldIncomeDelay", "StartGold",     "PVPUnlocked",       "ImmortalsUnlocked",
};

// Guards the table index: with nine names, 0 to 8 pass while -1 and 9 do not.
bool IsKnown(AwardType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value < static_cast<std::int32_t>(kAwardTypeNames.size());
}

}  // namespace

std::string AwardTypeName(AwardType type) {
    if (IsKnown(type)) return kAwardTypeNames[static_cast<std::size_t>(type)];
    return std::to_string(static_cast<std::int32_t>(type));
}

// The reference points into awardsViewMap, so it is valid only while the configuration lives and
// the vector is unchanged.
const AwardViewConfig& AwardsViewConfig::GetAwardViewModel(AwardType type) const {
    for (const AwardViewConfig& entry : awardsViewMap)
        if (entry.AwardType == type) return entry;
    throw std::invalid_argument(kMissingMessage);
}

std::shared_ptr<const AwardsViewConfig> AwardsViewConfig::FromJson(std::string_view text, std::string_view source) {
    auto config = std::make_shared<AwardsViewConfig>();
    std::string fault;
    if (!Engine::JsonUtility::TryFromJson(text, *config, &fault)) {
        Engine::Debug::LogError("AwardsViewConfig: {} is not a valid awards view configuration: {}", source, fault);
        return nullptr;
    }
    if (config->kind != "AwardsViewConfig") {
        Engine::Debug::LogError("AwardsViewConfig: {} has kind \"{}\", expected \"AwardsViewConfig\"", source,
                                config->kind);
        return nullptr;
    }
    for (std::size_t i = 0; i < config->awardsViewMap.size(); ++i) {
        const AwardViewConfig& entry = config->awardsViewMap[i];
        if (!IsKnown(entry.AwardType))
            Engine::Debug::LogError("AwardsViewConfig: {}: awardsViewMap[{}].AwardType {} is not an award type", source,
                                    i, static_cast<std::int32_t>(entry.AwardType));
    }
    // Goes through the award types rather than the entries and does not stop at the first gap, so
    // one load reports them together.
    for (std::size_t v = 0; v < kAwardTypeNames.size(); ++v) {
        const auto type = static_cast<AwardType>(v);
        bool found = false;
        for (const AwardViewConfig& entry : config->awardsViewMap) found = found || entry.AwardType == type;
        if (!found)
            Engine::Debug::LogError("AwardsViewConfig: {} has no entry for award type {}", source,
                                    AwardTypeName(type));
    }
    return config;
}

std::shared_ptr<const AwardsViewConfig> AwardsViewConfig::Load(const std::filesystem::path& file) {
    // With an error code the query returns false on failure instead of throwing, so a path that
    // cannot be examined takes the same branch as a missing file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Engine::Debug::LogError("AwardsViewConfig: {} does not exist or is not a file", file.string());
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that exists but cannot be opened has failbit set without eofbit and ends here; an
    // empty file goes on to the parser as empty text.
    if (!in.good() && !in.eof()) {
        Engine::Debug::LogError("AwardsViewConfig: {} could not be read", file.string());
        return nullptr;
    }
    return FromJson(text, file.string());
}

std::shared_ptr<const AwardsViewConfig> AwardsViewConfig::LoadShipped() {
    return Load(Warleaders::WarleadersConfigLoader::AssetsRoot() / kFileName);
}

}  // namespace Torvane::Awards
