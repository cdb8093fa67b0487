#pragma once

#include <string>
#include <vector>

#include "data/stat_records.h"
#include "data/unit_config_data.h"
#include "data/unit_kind.h"
#include "data/unit_type.h"
#include "engine/storage/asset_database.h"
#include "data/ability.h"
#include "data/stat.h"
#include "data/team.h"

namespace Torvane::Config {

class IConfigurableUnit;

/// One unit variant: its template, icon, kind, type, passive abilities, and the stats and
/// cost that the documents overwrite at match start. Also the unit's factory: the subclass
/// per unit class (UnitConfigOf<TUnit>) creates and pools that class.
class BaseUnitConfig : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "BaseUnitConfig";

    std::vector<Stat> stats;           // replaced at match start by SetStatsData
    std::string templatePrefab;        // "template": prefab name, "Unit/Knight1"
    std::string icon;                  // sprite name
    int cost = 0;                      // gold; replaced at match start by SetStatsData
    float goldDmgPercent = 0;          // a percentage; only the unit's gold-per-hit figure reads it
    std::vector<Ability> abilities;    // passive abilities; talents are appended at run time
    Config::UnitKind unitKind = Config::UnitKind::Skeleton;
    Data::UnitType type = Data::UnitType::Skeleton1;  // the key of the statistics document

    const std::vector<Stat>& Stats() const { return stats; }
    const std::string& Icon() const { return icon; }
    int Cost() const { return cost; }
    float goldDmgFraction() const { return goldDmgPercent / 100.0f; }
    std::vector<Ability>& Abilities() { return abilities; }
    const std::vector<Ability>& Abilities() const { return abilities; }
    Config::UnitKind UnitKind() const { return unitKind; }
    Data::UnitType UnitType() const { return type; }

    /// A unit of this configuration for `team`: from the pool when one waits, else from the
    /// template; on the team's layer, active, initialised. This base class has no unit class
    /// and answers null after logging an error: bind the kind to its UnitConfigOf subclass.
    virtual IConfigurableUnit* Create(Team team);
    /// Create, as the unit class the caller expects (null when it is another).
    template <class TUnit>
    TUnit* CreateAs(Team team) {
        return dynamic_cast<TUnit*>(Create(team));
    }

    /// Stats become one Stat per document entry, in the document's order; cost its Cost.
    void SetStatsData(const Data::UnitConfigData& data);
    /// The editor's "Fill stats": the ten basic stats with placeholder values.
    void FillDefaultStats();
};

void ReadAssetRecord(Engine::AssetReader& reader, BaseUnitConfig& config);

}  // namespace Torvane::Config
