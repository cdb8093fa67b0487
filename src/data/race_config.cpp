/*
 * Fills a race from its asset record, resolves its building set and castle references, and
 * compares races by name. Reading has to come before Link, which resolves the references that
 * reading filled in. Neither step touches inGameBuildingSet.
 */
#include "data/race_config.h"

namespace Torvane {

bool RaceConfig::Equals(const RaceConfig* config) const {
    // Only the argument needs the empty check: past it, a nameless race on this side cannot match
    // a non-empty name.
    if (!config || config->raceName.empty()) return false;
    return config->raceName == raceName;
}

void RaceConfig::Link(Engine::AssetLinker& linker) {
    linker.Resolve("globalBuildingSet", globalBuildingSet);
    linker.Resolve("towerDefenseBuildingSet", towerDefenseBuildingSet);
    linker.Resolve("castle", castle);
}

void ReadAssetRecord(Engine::AssetReader& reader, RaceConfig& config) {
    reader.Required("disabledRaceSprite", config.disabledRaceSprite);
    reader.Required("enabledRaceSprite", config.enabledRaceSprite);
    reader.Required("enForeGroundSprite", config.enForeGroundSprite);
    reader.Required("disForeGroundSprite", config.disForeGroundSprite);
    reader.Required("raceName", config.raceName);
    reader.Required("globalBuildingSet", config.globalBuildingSet);
    // The one field a record may omit, so TowerDefenseBuildingSet() can be null.
    reader.Optional("towerDefenseBuildingSet", config.towerDefenseBuildingSet);
    reader.Required("castle", config.castle);
    reader.Required("race", config.race);
}

}  // namespace Torvane
