/*
 * Fires a projectile when the base class raises OnAttack and deals the damage when it arrives.
 * targetsCache links the two moments: Attack records the target under the projectile, and
 * OnTargetReached looks it up, removes the entry and applies the hit. Init must run before the
 * tower can shoot.
 */
#include "buildings/range_building_attack.h"

#include "data/projectile_config.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "units/projectile.h"

namespace Torvane {

namespace {
constexpr std::size_t kExpectedShotsInFlight = 4;
}

void RangeBuildingAttack::Init() {
    BuildingAttack::Init();
    // The flag keeps a second Init from subscribing twice, which would fire two shots per attack.
    if (!subscribed) OnAttack.Subscribe(Engine::Delegate(this, &RangeBuildingAttack::Attack));
    subscribed = true;
    targetsCache.reserve(kExpectedShotsInFlight);
}

void RangeBuildingAttack::OnDestroy() {
    if (subscribed) OnAttack.Unsubscribe(Engine::Delegate(this, &RangeBuildingAttack::Attack));
    subscribed = false;
}

void RangeBuildingAttack::Attack(IDamageable& target) {
    const int level = Level();
    if (level < 1 || static_cast<std::size_t>(level) > projectileConfigs.size() || !projectileConfigs[level - 1]) {
        Engine::Debug::LogError(
            "Tower \"{}\": RangeBuildingAttack.projectileConfigs has no entry for level {}; no shot", name(), level);
        return;
    }
    auto* projectile = projectileConfigs[static_cast<std::size_t>(level - 1)]->CreateAs<Projectiles::Projectile>();
    if (!projectile) return;
    bool known = false;
    // Overwriting the old entry keeps one per projectile, so OnTargetReached can stop at its first
    // match.
    for (auto& entry : targetsCache) {
        // A pooled projectile that never arrived comes back as a new shot.
        if (entry.first == projectile) {
            entry.second = &target;
            known = true;
        }
    }
    if (!known) targetsCache.emplace_back(projectile, &target);
    if (audioSource) audioSource->Play();
    const Engine::Transform& from = launchPoint ? *launchPoint : transform();
    projectile->Launch(from.position(), OwnTeam(), target.ViewTransform().gameObject(),
                       Projectiles::Projectile::ReachCallback(this, &RangeBuildingAttack::OnTargetReached));
}

void RangeBuildingAttack::OnTargetReached(Projectiles::Projectile& projectile) {
    for (std::size_t i = 0; i < targetsCache.size(); ++i) {
        if (targetsCache[i].first != &projectile) continue;
        IDamageable* victim = targetsCache[i].second.Get();
        // Order does not matter, so the last entry fills the gap: removing A from [A, B, C] leaves
        // [C, B].
        if (i + 1 != targetsCache.size()) targetsCache[i] = targetsCache.back();
        targetsCache.pop_back();
        // A target whose object was destroyed meanwhile has nothing left to hit.
        if (!victim) return;
        projectile.transform().SetParent(&victim->ViewTransform(), true);
        // Damage is read on arrival, not at launch, so an upgrade during the flight counts.
        victim->TakeDamage(LevelDamage());
        return;
    }
}

}  // namespace Torvane
