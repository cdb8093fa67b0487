#include "data/base_unit_config.h"

#include "data/i_configurable_unit.h"
#include "data/template_factory.h"
#include "engine/core/debug.h"

namespace Torvane::Config {

using Data::StatType;

IConfigurableUnit* BaseUnitConfig::Create(Team team) {
    (void)team;
    Engine::Debug::LogError("{}: no unit class is bound to kind \"{}\", so it cannot create units",
                            DescribeAsset(*this), assetKind());
    return nullptr;
}

// The old list is dropped whole, not merged: a stat absent from the document disappears,
// duplicates are kept, and an empty document leaves no stats. Abilities and goldDmgPercent stay as
// they were.
void BaseUnitConfig::SetStatsData(const Data::UnitConfigData& data) {
    std::vector<Stat> fresh;
    fresh.reserve(data.Stats.size());
    for (const Data::UnitStatData& stat : data.Stats) fresh.emplace_back(stat.Value, stat.StatType);
    stats = std::move(fresh);
    cost = data.Cost;
}

// Overwrites any stats already present but leaves cost alone.
void BaseUnitConfig::FillDefaultStats() {
    stats = {
        Stat(500, StatType::Health),         Stat(500, StatType::MaxHealth), Stat(3, StatType::Speed),
        Stat(100, StatType::Damage),         Stat(1, StatType::AttackDelay), Stat(10, StatType::EnemyDetectRange),
        Stat(3, StatType::AttackRange),      Stat(0, StatType::Vampirism),   Stat(0, StatType::Armor),
        Stat(0, StatType::Evasion),
    };
}

void ReadAssetRecord(Engine::AssetReader& reader, BaseUnitConfig& config) {
    reader.Optional("stats", config.stats);
    reader.Required("template", config.templatePrefab);
    reader.Required("icon", config.icon);
    reader.Optional("cost", config.cost);
    reader.Optional("goldDmgPercent", config.goldDmgPercent);
    reader.Optional("abilities", config.abilities);
    reader.Required("unitKind", config.unitKind);
    // Required because the initial value is a real unit type, so an omission would silently select
    // Skeleton1's statistics.
    reader.Required("type", config.type);
}

}  // namespace Torvane::Config
