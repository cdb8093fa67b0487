#pragma once

#include "units/agent.h"

namespace Torvane::Engine {
class NavMeshAgent;
class NavMeshObstacle;
}  // namespace Torvane::Engine

namespace Torvane {

/// The agent on the engine's navigation mesh. Walking, the navmesh agent moves the unit;
/// stopped, the unit becomes an obstacle the others go around. A new route is asked for at
/// most once per second. Both engine components sit on the agent's object.
class MeshNavAgent : public Agent {
public:
    float Speed() const override;
    bool IsStopped() const override;
    /// Sets the agent and obstacle up; the agent follows the unit's Speed stat from now on
    /// (slowing areas, speed modifiers).
    void Init(Unit& owner) override;
    /// Ignored within a second of the last accepted call, and while the agent is off the mesh.
    void MoveTo(Engine::Vector3 position) override;
    void Stop() override;
    void Disable() override;
    void Enable() override;

    void Awake() override;
    void Update() override;

    float updateLimit = 1.0f;  // seconds between two route requests

private:
    void OnStatChanged(const Stat& stat);

    Engine::NavMeshAgent* agent = nullptr;
    Engine::NavMeshObstacle* obstacle = nullptr;
    float limitTimer = 0.0f;
    bool canUpdateRoute = true;
    bool listening = false;  // to the unit's stats: once, as the unit is the same in every life
};

}  // namespace Torvane
