/*
 * The user's choice is stored per race as positions in the race's standard list, not as the
 * buildings themselves. Saving turns buildings into positions by asset name, and loading walks the
 * current standard list to turn positions back into buildings. Reordering that list therefore
 * changes what an old record means. Unusable records fall back to the first three positions.
 */
#include "buildings/building_set_service.h"

#include <stdexcept>
#include <string>

#include "core/index_holder.h"
#include "core/manager_lookup.h"
#include "core/pref_keys.h"
#include "data/base_building_config.h"
#include "data/building_set.h"
#include "engine/core/debug.h"
#include "engine/storage/json_utility.h"
#include "engine/storage/player_prefs.h"

namespace Torvane {

namespace {

constexpr std::size_t kSetSize = 3;

// A race without a name in the enum table uses its number as text, so it still gets a key of its
// own.
std::string KeyOf(Race race) {
    const auto name = TorvaneXmlEnumNames(race).NameOf(race);
    return Core::PrefKeys::BuildingIndexes(name ? *name : std::to_string(static_cast<int>(race)));
}

std::vector<int> DefaultIndexes() { return {0, 1, 2}; }

// The stored indexes; the first three buildings when there are none or they cannot be read.
// A record that cannot be read stays stored as it is, so nothing is lost.
std::vector<int> StoredIndexes(const std::string& key) {
    if (!Engine::PlayerPrefs::HasKey(key)) return DefaultIndexes();
    const std::string text = Engine::PlayerPrefs::GetString(key);
    IndexHolder holder;
    std::string error;
    if (!Engine::JsonUtility::TryFromJson(text, holder, &error)) {
        Engine::Debug::LogError("Building set \"{}\": the stored record cannot be read ({}); the first three "
                                "buildings are used",
                                key, error);
        return DefaultIndexes();
    }
    // An empty list counts as no choice and falls back silently, while any other wrong size is
    // also logged.
    if (holder.indexes.empty()) return DefaultIndexes();
    if (holder.indexes.size() != kSetSize) {
        Engine::Debug::LogError("Building set \"{}\": indexes holds {} entries instead of {}; the first three "
                                "buildings are used",
                                key, holder.indexes.size(), kSetSize);
        return DefaultIndexes();
    }
    // Only the count has been checked; negative or too large values pass through and are dropped
    // by GetIngameBuildingConfigs.
    return holder.indexes;
}

}  // namespace

std::vector<Config::BaseBuildingConfig*> BuildingSetService::StandartBuildings(Race race) const {
    // A provider given to the constructor wins; otherwise the registry is asked at each call, so
    // nothing is cached between calls.
    IStandartBuildingsProvider* source = provider;
    if (!source)
        source = Core::FindManager<IStandartBuildingsProvider>(
            Core::GlobalRegistry(),
            "BuildingSetService: no race service in the global registry; race {} has no standard buildings",
            static_cast<int>(race));
    if (!source) return {};
    return source->GetStandartBuildings(race);
}

std::vector<Config::BaseBuildingConfig*> BuildingSetService::GetIngameBuildingConfigs(Race race) const {
    const std::vector<int> indexes = StoredIndexes(KeyOf(race));
    const std::vector<Config::BaseBuildingConfig*> standart = StandartBuildings(race);
    std::vector<Config::BaseBuildingConfig*> set;
    // The outer loop runs over the standard list, which fixes the order of the result. With five
    // standard buildings, stored {2, 0, 2} gives buildings 0, 2, 2, and stored {1, 7, -1} gives
    // building 1 alone.
    for (std::size_t i = 0; i < standart.size(); ++i)
        for (int index : indexes)
            if (index >= 0 && static_cast<std::size_t>(index) == i) set.push_back(standart[i]);
    return set;
}

void BuildingSetService::SetInGameBuildingConfigs(const std::vector<Config::BaseBuildingConfig*>& buildingConfigs,
                                                  Race race) const {
    // Both checks come before anything is written, so a throw leaves the stored record as it was.
    // Entries after the third are neither checked nor stored.
    if (buildingConfigs.size() < kSetSize)
        throw std::invalid_argument("BuildingSetService.SetInGameBuildingConfigs: buildingConfigs holds " +
                                    std::to_string(buildingConfigs.size()) + " buildings, 3 are needed");
    for (std::size_t j = 0; j < kSetSize; ++j)
        if (!buildingConfigs[j])
            throw std::invalid_argument("BuildingSetService.SetInGameBuildingConfigs: buildingConfigs[" +
                                        std::to_string(j) + "] is missing");
    IndexHolder holder;
    holder.indexes = {0, 0, 0};
    const std::vector<Config::BaseBuildingConfig*> standart = StandartBuildings(race);
    // Each match writes the position into the slot of the chosen building, so the record keeps the
    // caller's order: choices found at 4, 1 and 3 are stored as [4, 1, 3]. If two standard entries
    // share an asset name, the later one wins.
    for (std::size_t i = 0; i < standart.size(); ++i) {
        if (!standart[i]) continue;
        for (std::size_t j = 0; j < kSetSize; ++j)
            if (standart[i]->assetName() == buildingConfigs[j]->assetName()) holder.indexes[j] = static_cast<int>(i);
    }
    const std::string json = Engine::JsonUtility::ToJson(holder);
    Engine::Debug::Log(json);
    Engine::PlayerPrefs::SetString(KeyOf(race), json);
}

bool BuildingSetService::HasData(const BuildingSet* buildingSet) {
    if (!buildingSet || buildingSet->buildingConfigs.size() <= 2) return false;
    for (const auto& ref : buildingSet->buildingConfigs)
        if (!ref) return false;
    return true;
}

}  // namespace Torvane
