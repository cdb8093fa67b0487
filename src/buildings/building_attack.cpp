/*
 * Chooses a tower's target and times its shots. A search routine fills currentTarget at fixed
 * intervals, and UpdateState fires OnAttack at it while it is alive and in range, or lets it go.
 * Reload then holds back the next shot through readyToAttack. No damage is dealt here: OnAttack
 * only passes the target to its subscribers.
 */
#include "buildings/building_attack.h"

#include "buildings/attacking_building.h"
#include "core/i_game_pause_state.h"
#include "core/manager_lookup.h"
#include "data/base_building_config.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "buildings/unit_manager.h"

namespace Torvane {

void BuildingAttack::Init() {
    unitManager = Core::FindManager<UnitManager>(Core::StateRegistry());
    gameController = Core::FindManager<Core::IGamePauseState>(Core::StateRegistry());
    enemyLayer = Engine::LayerMask::GetMask(OwnTeam() == Torvane::Team::Team1 ? "Team2" : "Team1");
    // A repeated Init must not start a second search beside the first.
    if (!Searching()) updateTargetRoutine = StartCoroutine(UpdateTarget());
    // A tower built during a pause picks up that state here.
    if (Core::IGamePauseState* controller = gameController.Get(); controller && controller->GamePaused()) paused = true;
}

float BuildingAttack::AttackRange() const {
    const Config::BaseBuildingConfig* config = building ? building->Config() : nullptr;
    return config ? config->AttackRange() : 0.0f;
}

int BuildingAttack::Level() const { return building ? building->Lvl() : 1; }

float BuildingAttack::LevelDamage() const { return building ? building->CurrentLevelConfig().Config.Damage : 0.0f; }

Engine::Routine BuildingAttack::UpdateTarget() {
    while (true) {
        co_await Engine::WaitForSeconds(kTargetUpdateDelay);
        const UnitManager* units = unitManager.Get();
        // Goes back to the wait above, so a missing manager is checked at the search interval and
        // not in a tight loop.
        if (!units) continue;
        IDamageable* nearest = units->GetClossestUnit(transform().position(), AttackRange(), OwnTeam(), false);
        // A living target in range is kept even when another unit comes closer; a new one is taken
        // only once UpdateState has let go of the old.
        if (!currentTarget.Get()) currentTarget = nearest;
    }
}

void BuildingAttack::StopTargetSearch() {
    if (!Searching()) return;
    StopCoroutine(updateTargetRoutine);
    updateTargetRoutine = {};
}

void BuildingAttack::UpdateState() {
    if (paused) return;
    if (!building || !building->IsStanding()) {
        StopTargetSearch();
        return;
    }
    IDamageable* target = currentTarget.Get();
    if (!target) return;
    if (target->Alive()) {
        const float distance = Engine::Vector3::Distance(transform().position(), target->ViewTransform().position());
        if (distance <= AttackRange()) {
            if (readyToAttack) {
                OnAttack.Invoke(*target);
                // Must come before the reload starts: with a delay of 0 the routine may finish at
                // once, and clearing the flag afterwards would leave the tower unable to fire
                // again.
                readyToAttack = false;
                StartCoroutine(Reload());
            }
            // Also taken while reloading, so the target is held between shots.
            return;
        }
    }
    // Reached when the target is dead or beyond the range; the next search chooses again.
    currentTarget.Reset();
}

Engine::Routine BuildingAttack::Reload() {
    // The level in force now sets the length, even if the tower is upgraded meanwhile.
    float timer = building ? building->CurrentLevelConfig().Config.AttackDelay : 0.0f;
    // Unpaused, a delay of 1 s with 0.3 s frames ends after four frames, at about -0.2.
    while (timer > 0.0f) {
        if (!paused) {
            timer -= Engine::Time::deltaTime();
            co_await Engine::NextFrame();
        } else {
            co_await Engine::NextFrame();
            timer -= Engine::Time::deltaTime();
            co_await Engine::NextFrame();
        }
    }
    readyToAttack = true;
}

}  // namespace Torvane
