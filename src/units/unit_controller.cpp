/*
 * Picks a target for the unit and turns it into move, stop and attack commands. Two loops share
 * currentTarget: a coroutine fills it when it is empty, and Update acts on it each frame and
 * empties it when the target dies or gets out of range. The unit's OnInit starts both off for a
 * life by reading the two ranges, dropping the old target and starting the search.
 */
#include "units/unit_controller.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "core/manager_lookup.h"
#include "data/team.h"
#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "units/castles_pos_provider.h"
#include "units/i_unit_registry.h"
#include "units/unit.h"
#include "units/unit_stats.h"

namespace Torvane {

namespace {

// Stats() dereferences the pointer, so stats is tested first; a missing component and a missing
// stat end in the same exception.
Stat RequiredStat(const Unit& unit, Data::StatType type, const char* name) {
    std::optional<Stat> stat = unit.stats ? unit.Stats().GetStat(type) : std::nullopt;
    if (!stat)
        throw std::invalid_argument(std::string("UnitController: unit \"") + unit.gameObject().name + "\" has no " +
                                    name + " stat");
    return *stat;
}

}  // namespace

void UnitController::Awake() {
    if (!unit) unit = GetComponent<Unit>();
    // Without a unit nothing is subscribed, and the other methods test the pointer before using
    // it.
    if (!unit) {
        Engine::Debug::LogError("UnitController on \"{}\": no unit", gameObject().name);
        return;
    }
    unit->OnInit.Subscribe(Engine::Delegate(this, &UnitController::OnUnitInit));
}

void UnitController::Start() {
    unitManager = Core::FindManager<IUnitRegistry>(
        Core::StateRegistry(),
        "UnitController on \"{}\": no UnitManager in the match's registry; the unit finds no targets",
        gameObject().name);
}

void UnitController::OnDestroy() {
    if (unit) unit->OnInit.Unsubscribe(Engine::Delegate(this, &UnitController::OnUnitInit));
}

void UnitController::OnDisable() {
    // Enabling the object again does not resume the search by itself; the next Init or UnPause
    // does.
    StopAllCoroutines();
    updateTargetRoutine = {};
}

void UnitController::OnUnitInit() {
    attackRange = RequiredStat(*unit, Data::StatType::AttackRange, "AttackRange");
    enemyDetectRange = RequiredStat(*unit, Data::StatType::EnemyDetectRange, "EnemyDetectRange");
    // A pooled unit may come back in the frame of its death still holding its last target.
    currentTarget.Reset();
    StartTargetSearch();
}

void UnitController::StartTargetSearch() {
    // Stopping first keeps a single search loop when Init or UnPause comes while one is running.
    StopTargetSearch();
    if (!gameObject().activeInHierarchy()) return;
    updateTargetRoutine = StartCoroutine(UpdateTarget());
}

void UnitController::StopTargetSearch() {
    if (updateTargetRoutine) StopCoroutine(updateTargetRoutine);
    updateTargetRoutine = {};
}

Engine::Routine UnitController::UpdateTarget() {
    for (;;) {
        // The wait comes first, so a new life's first search runs one delay after Init, and until
        // then Update heads for the castle.
        co_await Engine::WaitForSeconds(targetUpdateDelay);
        if (!currentTarget.Get()) SearchTarget();
    }
}

void UnitController::SearchTarget() {
    IUnitRegistry* manager = unitManager.Get();
    if (!manager || !unit) return;
    const Engine::Vector3 position = transform().position();
    const Torvane::Team team = unit->Team();
    IDamageable* enemyUnit = manager->GetClossestUnit(position, enemyDetectRange.Value, team, ignoreAir);
    IDamageable* enemyBuilding = manager->GetClossestBuilding(position, enemyDetectRange.Value, team);
    if (enemyUnit && enemyBuilding) {
        const float unitDistance = Engine::Vector3::Distance(position, enemyUnit->ViewTransform().position());
        const float buildingDistance = Engine::Vector3::Distance(position, enemyBuilding->ViewTransform().position());
        // On equal distances the building wins. These are plain centre distances, without the
        // width allowance that Update subtracts.
        currentTarget = unitDistance < buildingDistance ? enemyUnit : enemyBuilding;
    } else if (enemyUnit) {
        currentTarget = enemyUnit;
    } else if (enemyBuilding) {
        currentTarget = enemyBuilding;
    }
}

void UnitController::Update() {
    if (pause || !unit) return;
    // The search is stopped here rather than on an event; OnUnitInit starts it again when the unit
    // gets its next life.
    if (!unit->Alive()) {
        StopTargetSearch();
        currentTarget.Reset();
        return;
    }
    IDamageable* target = currentTarget.Get();
    if (!target) {
        Engine::Vector3 castle;
        if (GetEnemyCastlePosition(castle)) unit->MoveTo(castle);
        return;
    }
    if (!target->Alive()) {
        // No command is given in this frame; from the next one the unit heads for the castle until
        // a search finds something.
        currentTarget.Reset();
        return;
    }
    const Engine::Vector3 targetPosition = target->ViewTransform().position();
    float distance = Engine::Vector3::Distance(transform().position(), targetPosition);
    // Distances are measured to the centre; castles and buildings are wide.
    if (target->Type() == TargetType::Castle)
        distance -= 3.0f;
    else if (target->Type() == TargetType::Building)
        distance -= 1.0f;
    // With an attack range of 2, a castle whose centre is 4.5 away counts as 1.5 and is attacked,
    // while a building there counts as 3.5 and is approached if detection reaches that far.
    if (distance <= attackRange.Value) {
        unit->Stop();
        unit->Attack(*target);
    } else if (distance <= enemyDetectRange.Value) {
        unit->MoveTo(targetPosition);
    } else {
        currentTarget.Reset();
    }
}

bool UnitController::GetEnemyCastlePosition(Engine::Vector3& position) const {
    const CastlesPosProvider* provider = CastlesPosProvider::I();
    if (!provider) return false;
    // The side is read from the object's layer, not from unit->Team(), so the layer has to hold
    // the team's number.
    const bool west = gameObject().layer() == static_cast<int>(Torvane::Team::Team1);
    position = (west ? provider->GetBotCastlePos() : provider->GetPlayerCastlePos()).position();
    return true;
}

// The target is kept, so after UnPause the unit goes on with it if it is still alive and in range.
void UnitController::Pause() {
    pause = true;
    StopTargetSearch();
    if (unit) unit->Stop();
}

void UnitController::UnPause() {
    pause = false;
    if (gameObject().activeInHierarchy()) StartTargetSearch();
}

}  // namespace Torvane
