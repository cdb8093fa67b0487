/*
 * Ties the kind name found in an asset to the C++ type its contents load into. Four name lists
 * cover the families that share one loader type, and RegisterAssetKinds walks them, then adds the
 * kinds that have a type to themselves. The Bind templates in the header check a name against the
 * same lists through RequireKind and then swap that kind's loader for one that makes a concrete
 * class. Registration therefore comes first, bindings second and loading last.
 */
#include "data/asset_kinds.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>
#include <string>

#include "data/barracks_config.h"
#include "data/base_building_config.h"
#include "data/base_castle_config.h"
#include "data/building_limit_config.h"
#include "data/building_set.h"
#include "data/camera_mover_settings.h"
#include "data/destroy_effects_config.h"
#include "data/effects_config.h"
#include "data/first_gold_config.h"
#include "data/gold_config.h"
#include "data/passive_ability.h"
#include "data/race_config.h"
#include "data/race_set.h"
#include "data/spell_asset.h"
#include "data/spells_config.h"
#include "data/unit_configs_config.h"

namespace Torvane {

// Reads the single field of a timer record and then checks its range. The value is already stored
// when it is tested, so a rejected number stays in the config beside the fault.
void ReadAssetRecord(Engine::AssetReader& reader, TimerConfig& config) {
    reader.Required("spawnTime", config.spawnTime);
    // Zero itself is refused: 0 and -2 are faults, 1 is not.
    if (config.spawnTime <= 0) reader.Fault("spawnTime", "must be above 0 seconds");
}

}  // namespace Torvane

namespace Torvane::Data {

using Engine::MakeAssetLoader;
using Engine::MakeRecordLoader;

// The names must match the kind strings in the assets letter for letter. GryphonLevel3Config and
// GryphonLvl3Config are two separate kinds, so binding one leaves the other unbound.
const std::vector<std::string_view>& UnitConfigKinds() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The views point at string literals, which live as long; a view of a temporary string would
    // dangle here.
    static const std::vector<std::string_view> kinds{
        "SkeletonLvl1Config", "SkeletonLvl2Config", "SkeletonLvl3Config", "SkeletonKingConfig",
        "GryphonLevel1Config", "GryphonLevel2Config", "GryphonLevel3Config", "GryphonLvl3Config",
        "KnightLevel1Config", "KnightLevel2Config", "KnightLevel3Config", "KnightLevel4Config",
        "KnightLevel5Config", "Ballista1Config", "AngelConfig", "AngelLvl2Config",
        "AngelLevel3Config", "DeathLevel1Config", "DeathLevel2Config", "GhostLevel1Config",
        "GhostLevel2Config", "GhostLevel3Config", "AxeGirl1Config", "AxeGirl2Config",
        "AxeGirl3Config", "FallenSoul1Config", "FallenSoul2Config", "FallenSoul3Config",
    };
    return kinds;
}

// A name added here is both registered with the ProjectileConfig loader and accepted by
// BindProjectileConfig; nothing else needs to list it.
const std::vector<std::string_view>& ProjectileConfigKinds() {
    static const std::vector<std::string_view> kinds{
        "ArrowConfig", "BallistaArrowProjectileConfig", "CannonBallConfig", "ElectricBallConfig",
        "FireBallConfig", "MageSphereConfig", "MeteorProjectileConfig", "NormalSpleshConfig",
        "Axe1Config", "Axe2Config", "Axe3Config", "RocketConfigLvl1",
        "RocketConfigLvl2", "RocketConfigLvl3",
    };
    return kinds;
}

// BindEffectConfig consults this list only for classes derived from TemplatedEffectConfig. Moving
// a name between this list and the generic one changes both its default loader and the classes
// that may be bound to it.
const std::vector<std::string_view>& TemplatedEffectConfigKinds() {
    static const std::vector<std::string_view> kinds{
        "VampirismEffectConfig", "InstantDeathConfig", "ReaperCritEffectConfig", "UnitDefensEffectConfig"};
    return kinds;
}

const std::vector<std::string_view>& GenericEffectConfigKinds() {
    static const std::vector<std::string_view> kinds{
        "FallenSoulEffectConfig1", "FallenSoulEffectConfig2", "FallenSoulEffectConfig3",
        "HammerEffectConfig",      "HammerEffectConfigLvl2",  "HammerEffectConfigLvl3"};
    return kinds;
}

namespace AssetKindsDetail {

// Called by the Bind templates before they touch the database, so a misspelt or wrong-family name
// throws and leaves the registered loaders as they were. The family text only serves the message.
// The search is linear, which suits lists this short.
void RequireKind(const std::vector<std::string_view>& kinds, std::string_view kind, std::string_view family) {
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        throw std::invalid_argument(fmt::format("\"{}\" is not a {} kind", kind, family));
}

}  // namespace AssetKindsDetail

void RegisterAssetKinds(Engine::AssetDatabase& database) {
    // Every unit kind starts with the base class, whose Create only logs and returns null, until
    // BindUnitConfig replaces the loader.
    for (std::string_view kind : UnitConfigKinds())
        database.RegisterKind(std::string(kind), MakeAssetLoader<Config::BaseUnitConfig>());
    database.RegisterKind("BaseBuildingConfig", MakeAssetLoader<Config::BaseBuildingConfig>());
    // BarracksConfig and KnightTentConfig add no fields, so the base building's record describes
    // them completely; the separate types still let code tell them apart.
    database.RegisterKind("BarracksConfig", MakeAssetLoader<BarracksConfig, Config::BaseBuildingConfig>());
    database.RegisterKind("KnightTentConfig", MakeAssetLoader<KnightTentConfig, Config::BaseBuildingConfig>());
    database.RegisterKind("BuildingSet", MakeAssetLoader<BuildingSet>());
    database.RegisterKind("RaceConfig", MakeAssetLoader<RaceConfig>());
    database.RegisterKind("RaceSet", MakeAssetLoader<Config::RaceSet>());
    database.RegisterKind("UnitConfigsConfig", MakeAssetLoader<UnitConfigsConfig>());
    database.RegisterKind("PassiveAbility", MakeAssetLoader<PassiveAbility>());
    database.RegisterKind("BaseCastleConfig", MakeAssetLoader<BaseCastleConfig>());
    database.RegisterKind("CastleConfig", MakeAssetLoader<CastleConfig>());
    for (std::string_view kind : ProjectileConfigKinds())
        database.RegisterKind(std::string(kind), MakeAssetLoader<ProjectileConfig>());
    for (std::string_view kind : TemplatedEffectConfigKinds())
        database.RegisterKind(std::string(kind), MakeAssetLoader<TemplatedEffectConfig>());
    for (std::string_view kind : GenericEffectConfigKinds())
        database.RegisterKind(std::string(kind), MakeAssetLoader<EffectConfig>());
    database.RegisterKind("EffectsConfig", MakeAssetLoader<EffectsConfig>());
    database.RegisterKind("DestroyEffectsConfig", MakeAssetLoader<DestroyEffectsConfig>());
    // From here on the types are plain records, looked up by type with FindRecord, so they use the
    // record loader instead of the asset loader.
    database.RegisterKind("SpellsConfig", MakeRecordLoader<Config::SpellsConfig>());
    database.RegisterKind("SpellAsset", MakeRecordLoader<SpellAsset>());
    database.RegisterKind("TimerConfig", MakeRecordLoader<TimerConfig>());
    database.RegisterKind("BuildingLimitConfig", MakeRecordLoader<BuildingLimitConfig>());
    database.RegisterKind("FirstGoldConfig", MakeRecordLoader<FirstGoldConfig>());
    database.RegisterKind("GoldConfig", MakeRecordLoader<GoldConfig>());
    database.RegisterKind("CameraMoverSettings", MakeRecordLoader<CameraMoverSettings>());
}

}  // namespace Torvane::Data
