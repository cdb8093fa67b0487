/*
 * Moves a unit by switching between two components on its object: MoveTo turns the navmesh agent
 * on and the obstacle off, Stop does the reverse, and Disable turns both off. Init needs both
 * components and throws without them. Update runs down the wait that MoveTo starts, which spaces
 * out route requests.
 */
#include "units/mesh_nav_agent.h"

#include <stdexcept>
#include <string>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation_world.h"
#include "engine/core/time.h"

namespace Torvane {

void MeshNavAgent::Awake() {
    agent = GetComponent<Engine::NavMeshAgent>();
    obstacle = GetComponent<Engine::NavMeshObstacle>();
}

float MeshNavAgent::Speed() const { return agent ? agent->velocity().magnitude() : 0.0f; }

bool MeshNavAgent::IsStopped() const { return agent ? agent->isStopped : true; }

void MeshNavAgent::Init(Unit& owner) {
    Agent::Init(owner);
    // Looks again only for a component that Awake has not already found.
    if (!agent) agent = GetComponent<Engine::NavMeshAgent>();
    if (!obstacle) obstacle = GetComponent<Engine::NavMeshObstacle>();
    if (!agent || !obstacle)
        throw std::invalid_argument("MeshNavAgent.Init: \"" + gameObject().name + "\" needs a NavMeshAgent and a " +
                                    "NavMeshObstacle");
    obstacle->radius = 0.3f;
    agent->autoBraking = true;
    agent->autoRepath = true;
    agent->radius = 0.5f;
    obstacle->carving = false;
    agent->avoidancePriority = 99;
    Engine::NavigationWorld::Instance().SetAvoidancePredictionTime(0.5f);
    agent->speed = speed.Value;
}

// With updateLimit at 1 and frames of 0.25 seconds, the fourth Update after an accepted MoveTo
// brings the timer to 0 and lets the next call through.
void MeshNavAgent::Update() {
    limitTimer -= Engine::Time::deltaTime();
    if (limitTimer <= 0.0f && !canUpdateRoute) canUpdateRoute = true;
}

void MeshNavAgent::MoveTo(Engine::Vector3 position) {
    if (!canUpdateRoute || !agent || !obstacle) return;
    canUpdateRoute = false;
    limitTimer = updateLimit;
    obstacle->SetEnabled(false);
    agent->SetEnabled(true);
    // The wait has already started here, so a call made off the mesh also holds back the next one.
    if (gameObject().activeInHierarchy() && agent->isOnNavMesh()) {
        agent->isStopped = false;
        agent->SetDestination(position);
    }
}

void MeshNavAgent::Stop() {
    if (agent) agent->SetEnabled(false);
    if (obstacle) obstacle->SetEnabled(true);
}

void MeshNavAgent::Disable() {
    if (agent) agent->SetEnabled(false);
    if (obstacle) obstacle->SetEnabled(false);
}

void MeshNavAgent::Enable() {
    if (agent) agent->SetEnabled(true);
    if (obstacle) obstacle->SetEnabled(false);
}

}  // namespace Torvane
