/*
 * On start, sends the unit's agent, if present, to the world origin.
 */
#include "units/test_unit.h"

#include "engine/math/vector3.h"
#include "units/agent.h"

namespace Torvane {

void TestUnit::Start() {
    if (Agent* movement = GetComponent<Agent>()) movement->MoveTo(Engine::Vector3::zero());
}

}  // namespace Torvane
