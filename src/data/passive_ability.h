#pragma once

#include <vector>

#include "data/stat_records.h"
#include "data/unit_kind.h"
#include "engine/storage/asset_database.h"
#include "data/ability.h"

namespace Torvane {

/// A kind's talents: element 0 is a placeholder, element n is the talent of level n.
class PassiveAbility : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "PassiveAbility";

    Config::UnitKind unitKind = Config::UnitKind::Skeleton;
    std::vector<Ability> abilities;
};

inline void ReadAssetRecord(Engine::AssetReader& reader, PassiveAbility& passive) {
    reader.Required("unitKind", passive.unitKind);
    reader.Required("abilities", passive.abilities);
}

}  // namespace Torvane
