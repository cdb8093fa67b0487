#pragma once

#include "core/i_pauseble.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector3.h"
#include "units/i_damageable.h"
#include "data/stat.h"

namespace Torvane {

class Unit;
class IUnitRegistry;

/// Decides every frame where the unit walks and whom it attacks: the enemy castle when it
/// holds no target, the target while it is within detection range, an attack once it is
/// within attack range. Ten times a second it looks for a new target when it holds none;
/// a living target in range is never swapped for a nearer one.
class UnitController : public Engine::Behaviour, public Core::IPauseble {
public:
    Unit* unit = nullptr;           // editor: the unit on this object
    bool ignoreAir = false;         // editor: ground-only attackers never target air units
    float targetUpdateDelay = 0.1f; // seconds between two target searches

    /// The target held; null when none (a dead target is held until the next frame drops it).
    IDamageable* CurrentTarget() const { return currentTarget.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // IPauseble
    void Pause() override;
    void UnPause() override;

private:
    void OnUnitInit();
    void StartTargetSearch();
    void StopTargetSearch();
    void SearchTarget();
    Engine::Routine UpdateTarget();
    /// The opponent's castle for a unit on the Team1 layer, the player's otherwise; false
    /// when the scene has no castle positions.
    bool GetEnemyCastlePosition(Engine::Vector3& position) const;

    Engine::Ref<IDamageable> currentTarget;
    Engine::RoutineHandle updateTargetRoutine;
    Stat attackRange;
    Stat enemyDetectRange;
    Engine::Ref<IUnitRegistry> unitManager;
    bool pause = false;
};

}  // namespace Torvane
