#pragma once

#include <vector>

#include "buildings/i_building_stop_affect.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "projectiles/building_affector.h"

namespace Torvane::Engine {
class ParticleSystem;
}

namespace Torvane::Core {
class IGamePauseState;
}

namespace Torvane {

/// The cold bolt's freeze: the building stops producing (or the castle stops shooting) for
/// `Duration` seconds while it takes `Damage` every `DamageDelay` seconds, the first after
/// one delay. A new freeze of the same building or castle replaces this one; the building's
/// destruction ends it. Its clocks stand still while the match is paused.
class BuildingStopAffect : public BuildingAffector, public IBuildingStopAffect {
public:
    float Duration = 0.0f;
    float Damage = 0.0f;
    float DamageDelay = 1.0f;
    std::vector<Engine::ParticleSystem*> particles;  // editor; entries may be null
    float particlePauseDelay = 3.0f;  // the frost effect stops in place after this long

    /// Freezes the target and starts the end, damage and particle clocks. Call once.
    void Execute() override;

    /// Damage ticks dealt so far.
    int Ticks() const { return ticks; }
    bool Executed() const { return executed; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine End();
    Engine::Routine DamageRoutine();
    Engine::Routine PauseParticles();
    Engine::Routine WaitGameSeconds(float seconds);
    bool MatchPaused() const;
    void OnBuildingDestroyed();
    void Unsubscribe();
    /// Ends, without unfreezing, an earlier freeze of the same castle.
    void ReplaceCastleFreeze();
    void Dismiss();

    Engine::Ref<Core::IGamePauseState> gameController;
    Engine::Ref<Torvane::Building> subscribedBuilding;
    bool executed = false;
    bool ended = false;
    int ticks = 0;
};

}  // namespace Torvane
