#pragma once

#include "units/agent.h"

namespace Torvane::Engine {
class LocalAvoidance;
class PathMover;
class PathRequester;
}  // namespace Torvane::Engine

namespace Torvane {

/// The agent on the grid path mover: the mover walks, the requester plans, the local
/// avoidance keeps units apart. A stopped unit stays in the crowd as a standing body.
/// The three engine components sit on the agent's object.
class AStarAgent : public Agent {
public:
    float Speed() const override;
    bool IsStopped() const override;
    /// Also follows the unit's Speed stat from now on (slowing areas, speed modifiers).
    void Init(Unit& owner) override;
    void MoveTo(Engine::Vector3 position) override;
    /// Turns only while the mover is stopped; a walking unit faces its path.
    void LookAt(Engine::Transform& targetTransform) override;
    void Stop() override;
    void Disable() override;
    void Enable() override;

private:
    void OnStatChanged(const Stat& stat);

    Engine::PathMover* ai = nullptr;
    Engine::PathRequester* pathRequester = nullptr;
    Engine::LocalAvoidance* avoidanceController = nullptr;
    bool innited = false;
};

}  // namespace Torvane
