#pragma once

#include <string>

#include "data/race.h"
#include "engine/storage/asset_database.h"

namespace Torvane::Engine {
class GameObject;
}

namespace Torvane {

/// A castle: template, income numbers, race and hit points. The castle's controller
/// initialises what Create makes.
class BaseCastleConfig : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "BaseCastleConfig";

    std::string templatePrefab;  // "template": prefab name, "Castle/Kingdom"
    float goldDelay = 0;         // seconds
    int goldIncome = 0;
    Torvane::Race race = Torvane::Race::None;
    int maxHp = 0;

    float GoldDelay() const { return goldDelay; }
    int GoldIncome() const { return goldIncome; }
    int MaxHp() const { return maxHp; }

    /// The castle object made from the template, not initialised; null with an error
    /// logged when the template is not registered.
    virtual Engine::GameObject* Create();
};

/// A castle with its material.
class CastleConfig : public BaseCastleConfig {
public:
    static constexpr std::string_view kAssetTypeName = "CastleConfig";

    std::string material;  // material name

    const std::string& Material() const { return material; }
};

void ReadAssetRecord(Engine::AssetReader& reader, BaseCastleConfig& config);
void ReadAssetRecord(Engine::AssetReader& reader, CastleConfig& config);

}  // namespace Torvane
