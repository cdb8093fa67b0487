#include "data/base_building_config.h"

#include <algorithm>

#include "data/asset_range.h"
#include "data/i_configurable_building.h"
#include "data/template_factory.h"

namespace Torvane::Config {

void ReadAssetRecord(Engine::AssetReader& reader, BuildingLevelConfig& level) {
    reader.Optional("Unit", level.Unit);
    reader.Optional("renderers", level.renderers);
    reader.Optional("Icon", level.Icon);
    reader.Required("Level", level.Level);
    reader.Required("MaxHp", level.MaxHp);
    reader.Required("GoldIncome", level.GoldIncome);
    reader.Required("GoldDelay", level.GoldDelay);
    reader.Required("Delay", level.Delay);
    reader.Required("Cost", level.Cost);
    reader.Required("SumForSale", level.SumForSale);
    reader.Required("GoldPerSecond", level.GoldPerSecond);
    reader.Optional("Damage", level.Damage);
    reader.Optional("AttackDelay", level.AttackDelay);
    constexpr int kMax = 1'000'000;
    CheckRange(reader, "MaxHp", level.MaxHp, 1, kMax);
    CheckRange(reader, "GoldIncome", level.GoldIncome, 0, kMax);
    CheckRange(reader, "GoldDelay", level.GoldDelay, 1, 3600);
    CheckRange(reader, "Delay", level.Delay, 0, 3600);
    CheckRange(reader, "Cost", level.Cost, 0, kMax);
    CheckRange(reader, "SumForSale", level.SumForSale, 0, kMax);
    CheckRange(reader, "GoldPerSecond", level.GoldPerSecond, 0, kMax);
    CheckRange(reader, "Damage", level.Damage, 0.0f, 1e6f);
    CheckRange(reader, "AttackDelay", level.AttackDelay, 0.0f, 3600.0f);
}

// Nodes holds further BuildingUpgradeNode records, so this reader is applied again at each depth;
// a node without children is the end of a branch.
void ReadAssetRecord(Engine::AssetReader& reader, BuildingUpgradeNode& node) {
    reader.Required("Config", node.Config);
    reader.Optional("Nodes", node.Nodes);
}

// The field path grows with the depth so that a link fault points at the exact node, for example
// levelUpgradesTree.Nodes[1].Nodes[0].Config.Unit.
void LinkUpgradeNode(Engine::AssetLinker& linker, const std::string& field, BuildingUpgradeNode& node) {
    linker.Resolve(field + ".Config.Unit", node.Config.Unit);
    for (std::size_t i = 0; i < node.Nodes.size(); ++i)
        LinkUpgradeNode(linker, field + ".Nodes[" + std::to_string(i) + "]", node.Nodes[i]);
}

IConfigurableBuilding* BaseBuildingConfig::Create() {
    auto* building = InstantiateTemplate<IConfigurableBuilding>(templatePrefab, DescribeAsset(*this));
    // Init runs only on a building that was really made; a failed template passes through as null.
    if (building) building->Init(*this);
    return building;
}

// The root counts as level 1. With children A and B under the root and C under A, the result is 3,
// however deep B goes.
int BaseBuildingConfig::GetMaxLevels() const {
    int levels = 1;
    for (const BuildingUpgradeNode* node = &levelUpgradesTree; !node->Nodes.empty(); node = &node->Nodes.front())
        ++levels;
    return levels;
}

void BaseBuildingConfig::UpdateLevelsAvailability(const std::vector<Data::UnitType>& userUnits) {
    // The tree is moved into the by-value parameter and the marked copy is moved back, which
    // avoids copying every node.
    levelUpgradesTree = UpdateNodeUpdateAvilability(userUnits, std::move(levelUpgradesTree));
}

BuildingUpgradeNode BaseBuildingConfig::UpdateNodeUpdateAvilability(const std::vector<Data::UnitType>& userUnits,
                                                                    BuildingUpgradeNode node) const {
    const BaseUnitConfig* unit = node.Config.Unit.get();
    // A level without a unit is available to everyone. Each node is judged on its own, so a child
    // can be available under an unavailable parent, and the flag is set afresh on every call.
    node.Config.UpdateAvialable =
        !unit || std::find(userUnits.begin(), userUnits.end(), unit->UnitType()) != userUnits.end();
    for (BuildingUpgradeNode& child : node.Nodes) child = UpdateNodeUpdateAvilability(userUnits, std::move(child));
    return node;
}

void BaseBuildingConfig::Link(Engine::AssetLinker& linker) {
    LinkUpgradeNode(linker, "levelUpgradesTree", levelUpgradesTree);
}

// The key "template" goes into templatePrefab because template is a C++ keyword. buildingType is
// required since its initial value, Tent, is a valid type and would hide an omission.
void ReadAssetRecord(Engine::AssetReader& reader, BaseBuildingConfig& config) {
    reader.Optional("attackRange", config.attackRange);
    reader.Optional("attackDelay", config.attackDelay);
    reader.Optional("damage", config.damage);
    reader.Required("levelUpgradesTree", config.levelUpgradesTree);
    reader.Required("template", config.templatePrefab);
    reader.Required("icon", config.icon);
    reader.Required("setIcon", config.setIcon);
    reader.Required("frame", config.frame);
    reader.Required("buildingName", config.buildingName);
    reader.Required("cost", config.cost);
    reader.Required("sumForSale", config.sumForSale);
    reader.Required("race", config.race);
    reader.Optional("immortalsSetIcon", config.immortalsSetIcon);
    reader.Optional("immortalsIcon", config.immortalsIcon);
    reader.Required("priceFrame", config.priceFrame);
    reader.Required("buildingType", config.buildingType);
}

}  // namespace Torvane::Config
