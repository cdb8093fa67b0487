#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/i_pauseble.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/layer_mask.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "engine/math/vector3.h"
#include "data/warleader_stats.h"
#include "units/i_damageable.h"
#include "units/target_provider.h"

namespace Torvane::Engine {
class Collider;
class GameObject;
class MeshRenderer;
class NavMeshObstacle;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane::Warleaders {
class Warleader;
}

namespace Torvane::Projectiles {
class Projectile;
}

namespace Torvane {

class AudioManager;
class BuildingStats;
class CastleConfig;
class ProjectileConfig;

/// A side's castle: a target of type Castle, a tower that shoots the nearest enemy in range,
/// and, for the user's castle, the clock of every side's income. Its numbers come from the
/// side's warleader, not from the castle's configuration.
///
/// The template wires the editor fields; they point into the castle's own object tree. The
/// obstacle and the shadow may be absent.
class Castle : public Engine::Behaviour, public IDamageable, public Core::IPauseble {
public:
    Engine::Event<> OnReady;  // raised by Build()

    // Editor fields (set by the template).
    BuildingStats* stats = nullptr;
    Engine::Collider* collider = nullptr;
    Engine::NavMeshObstacle* obstacle = nullptr;       // may be absent
    ProjectileConfig* projectileConfig = nullptr;      // assets live for the whole run
    Engine::Transform* launchPoint = nullptr;          // where shots start; the castle itself without one
    std::vector<Engine::MeshRenderer*> meshRenderers;  // take the castle configuration's material
    Engine::GameObject* shadowObject = nullptr;        // mirrored for the computer's castle; may be absent

    static constexpr float targetUpdateDelay = 0.1f;  // seconds between target searches
    static constexpr float kSinkSeconds = 3.0f;       // a fallen castle sinks this long, 1 unit a second

    // IDamageable.
    Torvane::Team Team() const override { return team; }
    /// Castles take no stat effects.
    IAffectable* Affectable() override { return nullptr; }
    float MaxHp() const override;
    float HP() const override;
    /// Standing: false from the moment the castle falls.
    bool Alive() const override { return isStanding; }
    TargetType Type() const override { return TargetType::Castle; }
    Engine::Transform& ViewTransform() override { return transform(); }
    /// Ignored once fallen; at 0 hit points or below the castle falls and publishes
    /// CastleDestroyedEvent, once.
    void TakeDamage(float damage) override;

    // IPauseble: a paused castle neither searches nor shoots, and its income clock stands
    // still; a reload in progress still completes.
    void Pause() override { paused = true; }
    void UnPause() override { paused = false; }
    /// The stop effect: the castle keeps its target but does not shoot.
    virtual void Freeze() { canAttack = false; }
    virtual void Unfreeze() { canAttack = true; }

    /// Called once by the controller that created the castle, after it moved it to its place
    /// and set its layer (11 for the user, 12 for the computer). The user's castle starts the
    /// income clock.
    void Init(const CastleConfig& castleConfig, const Warleaders::WarleaderStats& warleaderStats);
    /// Raises OnReady.
    void Build();
    /// The fall: collider and obstacle off, then the castle sinks for three seconds and stays
    /// in the scene. Later calls do nothing.
    void Destroy();

    void Update() override;

    Engine::Vector3 ViewOffset() const { return Engine::Vector3::zero(); }
    const CastleConfig* Config() const { return castleConfig; }
    const Warleaders::WarleaderStats& WarleaderStats() const { return warleaderStats; }
    const Warleaders::Warleader* Warleader() const { return warleader.get(); }
    bool IsStanding() const { return isStanding; }
    bool ReadyToAttack() const { return readyToAttack; }
    bool CanAttack() const { return canAttack; }
    bool Paused() const { return paused; }
    IDamageable* CurrentTarget() const { return currentTarget.Get(); }
    Engine::LayerMask EnemyLayer() const { return enemyLayer; }
    bool Searching() const { return Engine::RoutineScheduler::IsRunning(updateTargetRoutine); }
    /// Shots that have not arrived yet.
    std::size_t ShotsInFlight() const { return targetsCache.size(); }

private:
    void Attack(IDamageable& target);
    void OnProjectileHit(Projectiles::Projectile& projectile);
    void StartTargetSearch();
    void StopTargetSearch();
    Engine::Routine UpdateTarget();
    Engine::Routine Income(float period);
    Engine::Routine Sink();
    Engine::Task Reload(int milliseconds);

    const CastleConfig* castleConfig = nullptr;  // assets live for the whole run
    TargetProvider targetProvider;
    Warleaders::WarleaderStats warleaderStats;
    std::shared_ptr<Warleaders::Warleader> warleader;  // the side's warleader of the game set; may be absent
    Engine::Ref<AudioManager> audioManager;
    bool isStanding = true;
    bool sinking = false;
    Engine::Ref<IDamageable> currentTarget;
    Engine::RoutineHandle updateTargetRoutine;
    Engine::RoutineHandle incomeRoutine;
    Engine::LayerMask enemyLayer;
    Torvane::Team team = Torvane::Team::Team1;
    bool readyToAttack = true;
    // The target of each shot in flight: a few at a time, so a flat list with kept capacity.
    std::vector<std::pair<Projectiles::Projectile*, Engine::Ref<IDamageable>>> targetsCache;
    bool canAttack = true;
    bool paused = false;
};

}  // namespace Torvane
