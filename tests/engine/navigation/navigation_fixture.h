#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/navigation/navigation_world.h"
#include "support/engine_fixture.h"

namespace Torvane::Testing {

/// A 40 x 20 m field centred on the origin, built fresh for every test.
class NavigationFixture : public EngineFixture {
protected:
    static Engine::NavMeshBuildSettings Field() {
        Engine::NavMeshBuildSettings s;
        s.min = {-20.0f, 0.0f, -10.0f};
        s.max = {20.0f, 0.0f, 10.0f};
        s.tileSize = 32;
        return s;
    }

    /// A wall across x = 0 from z = -halfLength to +halfLength.
    static Engine::NavStaticObstacle Wall(float halfLength) {
        return {{0.0f, 0.5f, 0.0f}, {0.5f, 0.5f, halfLength}, 0.0f};
    }

    static Engine::NavigationWorld& Nav() { return Engine::NavigationWorld::Instance(); }

    static void BuildField(const std::vector<Engine::NavStaticObstacle>& statics = {}) {
        ASSERT_TRUE(Nav().Build(Field(), statics));
    }

    static Engine::GameObject& Spawn(const std::string& name, Engine::Vector3 position) {
        Engine::GameObject& go = Engine::World::CreateGameObject(name);
        go.transform().SetPosition(position);
        return go;
    }

    /// Steps frames until `done` holds or `seconds` have passed; `each` runs after every frame.
    static bool StepUntil(const std::function<bool()>& done, float seconds,
                          const std::function<void()>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            Step();
            if (each) each();
            if (done()) return true;
        }
        return false;
    }

    static float Flat(Engine::Vector3 a, Engine::Vector3 b) {
        return Engine::Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
    }
};

}  // namespace Torvane::Testing
