#pragma once

#include <optional>

#include "buildings/building.h"
#include "engine/render/material.h"
#include "engine/math/vector3.h"

namespace Torvane {

class BuildingAttack;

/// A building that attacks: everything a building does, plus a gun that turns toward its
/// attack's target. Freezing and pausing only stop the gun from following; the attack goes on
/// and production is left alone.
class AttackingBuilding : public Building {
public:
    // Editor fields (the tower's own object tree).
    BuildingAttack* buildingAttack = nullptr;
    std::optional<Engine::Material> immortalMaterial;      // the computer's look, further renderers
    std::optional<Engine::Material> immortalTowerMaterial;  // the computer's look, first renderer
    Engine::Transform* gun = nullptr;                       // may be absent
    Engine::Transform* gunHandle = nullptr;                 // may be absent
    float gunHandleRotationSpeed = 10.0f;

    void Pause() override { Freeze(); }
    void UnPause() override { Unfreeze(); }
    void Awake() override;
    void OnDestroy() override;
    /// The building's Init, then the attack's.
    void Init(const Torvane::Config::BaseBuildingConfig& config) override;
    void Freeze() override { canAttack = false; }
    void Unfreeze() override { canAttack = true; }

    void Update() override;

    bool CanAttack() const { return canAttack; }
    Engine::Vector3 TargetPositionCache() const { return targetPositionCache; }

private:
    void OnBuildingReady();

    bool canAttack = true;
    Engine::Vector3 targetPositionCache;
    bool subscribedToReady = false;
};

}  // namespace Torvane
