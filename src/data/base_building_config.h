#pragma once

#include <string>
#include <vector>

#include "data/building_type.h"
#include "data/building_upgrade_node.h"
#include "data/race.h"
#include "data/unit_type.h"
#include "engine/storage/asset_database.h"

namespace Torvane::Config {

class IConfigurableBuilding;

/// One building: its upgrade tree (the root is the level it is placed at), template, icons,
/// name, price, refund, race and type, plus the attack numbers of attacking buildings.
/// Also the building's factory.
class BaseBuildingConfig : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "BaseBuildingConfig";

    float attackRange = 0;
    float attackDelay = 0;
    float damage = 0;
    BuildingUpgradeNode levelUpgradesTree;
    std::string templatePrefab;  // "template": prefab name, "Building/Tent"
    std::string icon;            // build button
    std::string setIcon;         // building-set slot
    std::string frame;           // button frame
    std::string buildingName;    // collapses to the BuildingType name without white space
    int cost = 0;
    int sumForSale = 0;
    Torvane::Race race = Torvane::Race::None;
    std::string immortalsSetIcon;
    std::string immortalsIcon;
    std::string priceFrame;
    Config::BuildingType buildingType = Config::BuildingType::Tent;

    virtual ~BaseBuildingConfig() = default;

    float AttackRange() const { return attackRange; }
    float AttackDelay() const { return attackDelay; }
    float Damage() const { return damage; }
    const BuildingUpgradeNode& LevelUgradeTree() const { return levelUpgradesTree; }
    const std::string& Icon() const { return icon; }
    const std::string& SetIcon() const { return setIcon; }
    const std::string& Frame() const { return frame; }
    const std::string& Name() const { return buildingName; }
    int Cost() const { return cost; }
    int SumForSale() const { return sumForSale; }
    Torvane::Race Race() const { return race; }
    const std::string& ImmrotalsSetIcon() const { return immortalsSetIcon; }
    const std::string& ImmortalsIcon() const { return immortalsIcon; }
    const std::string& PriceFrame() const { return priceFrame; }
    Config::BuildingType BuildingType() const { return buildingType; }

    /// A new building from the template (buildings are not pooled), Init(config) called on it.
    /// Null, with an error logged, when the template is unknown or makes no building.
    virtual IConfigurableBuilding* Create();
    template <class TBuilding>
    TBuilding* CreateAs() {
        return dynamic_cast<TBuilding*>(Create());
    }

    /// 1 plus the length of the chain of first children; other branches do not count.
    int GetMaxLevels() const;
    /// Marks every level of the tree: available when it produces no unit or the user owns
    /// its unit type.
    void UpdateLevelsAvailability(const std::vector<Data::UnitType>& userUnits);
    /// The node and its subtree, marked as UpdateLevelsAvailability does.
    BuildingUpgradeNode UpdateNodeUpdateAvilability(const std::vector<Data::UnitType>& userUnits,
                                                    BuildingUpgradeNode node) const;

    void Link(Engine::AssetLinker& linker) override;
};

void ReadAssetRecord(Engine::AssetReader& reader, BaseBuildingConfig& config);

}  // namespace Torvane::Config
