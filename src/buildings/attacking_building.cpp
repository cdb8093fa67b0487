/*
 * Adds an attack and a turning gun to the common building. Init prepares the building and then its
 * attack, the ready event applies the Team2 materials once, and Update turns the gun toward the
 * last known target position. That position is kept when the target is lost or the gun is frozen,
 * so the gun finishes its turn instead of snapping back.
 */
#include "buildings/attacking_building.h"

#include "buildings/building_attack.h"
#include "buildings/building_behavior.h"
#include "engine/core/debug.h"
#include "engine/render/mesh_renderer.h"
#include "engine/math/quaternion.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Torvane {

void AttackingBuilding::Awake() {
    Building::Awake();
    OnReady.Subscribe(Engine::Delegate(this, &AttackingBuilding::OnBuildingReady));
    subscribedToReady = true;
}

void AttackingBuilding::OnDestroy() {
    if (subscribedToReady) OnReady.Unsubscribe(Engine::Delegate(this, &AttackingBuilding::OnBuildingReady));
    subscribedToReady = false;
    Building::OnDestroy();
}

void AttackingBuilding::Init(const Torvane::Config::BaseBuildingConfig& buildingConfig) {
    // Comes first because it sets the config from which the attack reads its range.
    Building::Init(buildingConfig);
    if (!buildingAttack) {
        Engine::Debug::LogError("Tower \"{}\": the template sets no buildingAttack; the tower cannot attack", name());
        return;
    }
    buildingAttack->Init();
}

void AttackingBuilding::OnBuildingReady() {
    if (behavior && behavior->Team() == Torvane::Team::Team2) {
        const auto& renderers = behavior->Renderers();
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            if (!renderers[i]) continue;
            // The first renderer has a material of its own and the rest share another; an unset
            // material leaves that renderer's look unchanged.
            if (i == 0) {
                if (immortalTowerMaterial) renderers[i]->SetMaterial(*immortalTowerMaterial);
            } else if (immortalMaterial) {
                renderers[i]->SetMaterial(*immortalMaterial);
            }
        }
    }
    // The materials need setting only once. Clearing the flag as well keeps OnDestroy from
    // unsubscribing a second time.
    OnReady.Unsubscribe(Engine::Delegate(this, &AttackingBuilding::OnBuildingReady));
    subscribedToReady = false;
}

void AttackingBuilding::Update() {
    if (isStanding && canAttack && buildingAttack && buildingAttack->ReadyToAttack()) {
        if (IDamageable* target = buildingAttack->CurrentTarget())
            targetPositionCache = target->ViewTransform().position();
    }
    const Engine::Vector3 direction = targetPositionCache - transform().position();
    // Aiming at its own position would give no direction to look along.
    if (direction.sqrMagnitude() < 1e-8f) return;
    const Engine::Quaternion look = Engine::Quaternion::LookRotation(direction);
    // Share of the remaining turn made in this frame: speed 10 and a 0.02 s frame give 0.2, so the
    // gun starts fast and slows as it lines up.
    const float t = gunHandleRotationSpeed * Engine::Time::deltaTime();
    if (gunHandle) gunHandle->SetRotation(Engine::Quaternion::Slerp(gunHandle->rotation(), look, t));
    if (gun) gun->SetRotation(Engine::Quaternion::Slerp(gun->rotation(), look, t));
}

}  // namespace Torvane
