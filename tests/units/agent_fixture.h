#pragma once

#include <string>

#include "engine/navigation/navigation_world.h"
#include "support/unit_rig.h"
#include "units/arena_fixture.h"

namespace Torvane::Testing {

/// The arena on a built navmesh, with units whose template carries a real agent of kind
/// TAgent; `extras` adds the engine components that agent drives.
template <class TAgent>
class AgentFixture : public ArenaFixture {
protected:
    using Extras = void (*)(Engine::GameObject&);

    void SetUpAgents(const std::string& templateName, Extras extras) {
        Engine::NavigationWorld::Instance().Build(Engine::NavMeshBuildSettings{});
        if (!Engine::PrefabRegistry::Contains(templateName))
            Engine::PrefabRegistry::Register(Engine::Prefab(templateName, [extras](Engine::GameObject& root) {
                WireUnit<FieldUnit, TAgent, FieldSkill>(root, {.beforeAgent = extras});
            }));
        config.templatePrefab = templateName;
    }

    // Passes false for announce, so no spawn event is published for the unit.
    FieldUnit& MakeWalker(Engine::Vector3 position) {
        FieldUnit& unit = MakeUnit(Torvane::Team::Team1, position, TargetType::GroundUnit, false);
        return unit;
    }

    static TAgent& AgentOf(Unit& unit) { return *unit.GetComponent<TAgent>(); }
};

}  // namespace Torvane::Testing
