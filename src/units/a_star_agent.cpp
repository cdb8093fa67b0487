/*
 * Drives a unit over the grid by switching and steering three engine components. Init finds and
 * configures them and must run before movement; until then MoveTo and Stop do nothing. The mover's
 * isStopped flag decides between walking, where the path sets the facing, and standing, where
 * LookAt may turn the unit.
 */
#include "units/a_star_agent.h"

#include <stdexcept>
#include <string>

#include "engine/navigation/local_avoidance.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/path_requester.h"
#include "units/unit.h"
#include "units/unit_stats.h"

namespace Torvane {

namespace {

// Turns a missing component into an exception naming the object, so Init fails at once.
template <class T>
T& Required(T* component, const Engine::GameObject& object, const char* what) {
    if (!component)
        throw std::invalid_argument(std::string("AStarAgent.Init: \"") + object.name + "\" has no " + what);
    return *component;
}

}  // namespace

float AStarAgent::Speed() const { return ai ? ai->velocity().magnitude() : 0.0f; }

// Before Init there is no mover, and the agent counts as stopped with speed 0.
bool AStarAgent::IsStopped() const { return ai ? ai->isStopped : true; }

void AStarAgent::Init(Unit& owner) {
    // The base goes first: it reads the Speed stat into `speed`, which sets maxSpeed below.
    Agent::Init(owner);
    ai = &Required(GetComponent<Engine::PathMover>(), gameObject(), "PathMover");
    pathRequester = &Required(GetComponent<Engine::PathRequester>(), gameObject(), "PathRequester");
    avoidanceController = &Required(GetComponent<Engine::LocalAvoidance>(), gameObject(), "LocalAvoidance");
    // Init may run again; only the first one subscribes, so a stat change is not handled twice.
    if (!innited) owner.Stats().OnStatChanged.Subscribe(Engine::Delegate(this, &AStarAgent::OnStatChanged));
    avoidanceController->timeHorizon = 10.0f;
    avoidanceController->maxNeighbours = 30;
    ai->slowWhenNotFacingTarget = false;
    ai->height = 3.0f;
    ai->rotationSpeed = 60.0f;
    // A mover that wakes asks its requester at once for the destination it kept.
    pathRequester->SetEnabled(true);
    ai->SetEnabled(true);
    ai->maxSpeed = speed.Value;
    innited = true;
}

void AStarAgent::OnStatChanged(const Stat& stat) {
    // Other stats raise the same event and are ignored.
    if (stat.Type == Data::StatType::Speed && ai) ai->maxSpeed = stat.Value;
}

void AStarAgent::MoveTo(Engine::Vector3 position) {
    if (!ai) return;
    if (ai->isStopped) {
        StopLookAtTarget();
        ai->SetEnabled(true);
        ai->isStopped = false;
    }
    // A turn begun by LookAt would otherwise go on rotating the unit while it walks.
    StopLookAtTarget();
    ai->destination = position;
}

void AStarAgent::LookAt(Engine::Transform& targetTransform) {
    if (ai && ai->isStopped) RotateTowards(targetTransform);
}

void AStarAgent::Stop() {
    if (!ai) return;
    // The avoidance stays on: walking units steer around the standing one.
    ai->SetEnabled(false);
    // MoveTo tests this flag to switch the mover back on, and LookAt turns the unit only while it
    // is set.
    ai->isStopped = true;
}

void AStarAgent::Disable() {
    Stop();
    if (ai) ai->SetEnabled(false);
    if (pathRequester) pathRequester->SetEnabled(false);
    if (avoidanceController) avoidanceController->SetEnabled(false);
}

// isStopped is left as it was, so after Disable the unit stands until the next MoveTo.
void AStarAgent::Enable() {
    // The requester first, as in Init.
    if (pathRequester) pathRequester->SetEnabled(true);
    if (ai) ai->SetEnabled(true);
    if (avoidanceController) avoidanceController->SetEnabled(true);
}

}  // namespace Torvane
