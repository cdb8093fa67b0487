#pragma once

#include <string_view>
#include <type_traits>
#include <vector>

#include "core/timer_config.h"
#include "data/base_unit_config.h"
#include "data/effect_config.h"
#include "data/projectile_config.h"
#include "engine/storage/asset_database.h"

namespace Torvane {
void ReadAssetRecord(Engine::AssetReader& reader, TimerConfig& config);
}

namespace Torvane::Data {

/// The unit configuration kinds, one per unit class ("KnightLevel1Config", ...).
const std::vector<std::string_view>& UnitConfigKinds();
/// The projectile configuration kinds ("ArrowConfig", ..., "RocketConfigLvl3").
const std::vector<std::string_view>& ProjectileConfigKinds();
/// Effect kinds with a template of their own ("VampirismEffectConfig", ...).
const std::vector<std::string_view>& TemplatedEffectConfigKinds();
/// Effect kinds of the generic families, created from baseTemplate ("FallenSoulEffectConfig1", ...).
const std::vector<std::string_view>& GenericEffectConfigKinds();

/// Registers every configuration asset kind of units, buildings, races, castles,
/// projectiles and effects, and the plain settings records (TimerConfig,
/// BuildingLimitConfig, FirstGoldConfig, GoldConfig, CameraMoverSettings, SpellsConfig,
/// SpellAsset; found with AssetDatabase::FindRecord<T>).
///
/// Unit, projectile and effect kinds start unbound: their assets load and link, but Create
/// logs an error and answers null until the task that owns the class binds it with
/// BindUnitConfig / BindProjectileConfig / BindEffectConfig, before loading. Other systems
/// add kinds of their own with AssetDatabase::RegisterKind (warleaders, awards, spells).
void RegisterAssetKinds(Engine::AssetDatabase& database);

/// Makes assets of `kind` (one of UnitConfigKinds) instances of TConfig, a UnitConfigOf<T>.
/// Throws std::invalid_argument for a kind that is not a unit configuration kind.
template <class TConfig>
void BindUnitConfig(Engine::AssetDatabase& database, std::string_view kind);
/// As BindUnitConfig, for a ProjectileConfigOf<T, SetUp> and ProjectileConfigKinds.
template <class TConfig>
void BindProjectileConfig(Engine::AssetDatabase& database, std::string_view kind);
/// As BindUnitConfig, for an EffectConfigOf<T> (generic kinds) or a TemplatedEffectConfigOf<T>
/// (templated kinds).
template <class TConfig>
void BindEffectConfig(Engine::AssetDatabase& database, std::string_view kind);

namespace AssetKindsDetail {
void RequireKind(const std::vector<std::string_view>& kinds, std::string_view kind, std::string_view family);
}

template <class TConfig>
void BindUnitConfig(Engine::AssetDatabase& database, std::string_view kind) {
    static_assert(std::is_base_of_v<Config::BaseUnitConfig, TConfig>, "TConfig must be a unit configuration");
    AssetKindsDetail::RequireKind(UnitConfigKinds(), kind, "unit configuration");
    database.ReplaceKind(kind, Engine::MakeAssetLoader<TConfig, Config::BaseUnitConfig>());
}

template <class TConfig>
void BindProjectileConfig(Engine::AssetDatabase& database, std::string_view kind) {
    static_assert(std::is_base_of_v<ProjectileConfig, TConfig>, "TConfig must be a projectile configuration");
    AssetKindsDetail::RequireKind(ProjectileConfigKinds(), kind, "projectile configuration");
    database.ReplaceKind(kind, Engine::MakeAssetLoader<TConfig, ProjectileConfig>());
}

template <class TConfig>
void BindEffectConfig(Engine::AssetDatabase& database, std::string_view kind) {
    static_assert(std::is_base_of_v<EffectConfig, TConfig>, "TConfig must be an effect configuration");
    if constexpr (std::is_base_of_v<TemplatedEffectConfig, TConfig>) {
        AssetKindsDetail::RequireKind(TemplatedEffectConfigKinds(), kind, "templated effect configuration");
        database.ReplaceKind(kind, Engine::MakeAssetLoader<TConfig, TemplatedEffectConfig>());
    } else {
        AssetKindsDetail::RequireKind(GenericEffectConfigKinds(), kind, "generic effect configuration");
        database.ReplaceKind(kind, Engine::MakeAssetLoader<TConfig, EffectConfig>());
    }
}

}  // namespace Torvane::Data
