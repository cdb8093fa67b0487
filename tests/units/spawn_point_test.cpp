/*
 * Checks that a spawn point turns a list of unit configs into live units, one per delay, at the
 * right place and for the right team. The fixture subscribes to the spawn event and collects the
 * announced units, so a test calls SpawnUnit, steps frames of a fixed length and reads the list. A
 * second fixture swaps in a template with movement components and builds a navigation mesh, to
 * show that a released unit is not carried off.
 */
#include "units/spawn_point.h"

#include <vector>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/navigation/navigation_world.h"
#include "engine/navigation/path_mover.h"
#include "engine/navigation/path_requester.h"
#include "engine/core/prefab_registry.h"
#include "units/arena_fixture.h"

using namespace Torvane;
using Engine::Vector3;
using Core::EventsBus::Events::UnitSpawnedEvent;

namespace {

class SpawnPointTest : public Testing::ArenaFixture {
protected:
    static constexpr float kStep = 0.125f;  // exact in binary, so 0.5 s is four frames

    void SetUp() override {
        ArenaFixture::SetUp();
        Engine::GameObject& object = Engine::World::CreateGameObject("SpawnPoint");
        object.transform().SetPosition({20, 1, -4});
        // Turned by 45 degrees so that a unit which merely copied the point's rotation would fail
        // the check for 180.
        object.transform().SetEulerAngles({0, 45, 0});
        point = &object.AddComponent<SpawnPoint>();
        Core::EventsBus::EventBusController::I().Bus().Subscribe<UnitSpawnedEvent>(
            Engine::Delegate<void(const UnitSpawnedEvent&)>(this, [this](const UnitSpawnedEvent& e) { spawned.push_back(e.Unit); }));
    }

    // Repeats one config pointer, so the units of a wave share their stats and template. The
    // config must outlive the wave, which as a fixture member it does.
    std::vector<Config::BaseUnitConfig*> Wave(int count) { return std::vector<Config::BaseUnitConfig*>(count, &config); }

    SpawnPoint* point = nullptr;
    std::vector<Unit*> spawned;
};

}  // namespace

// With four frames to a delay the units come at frames 4, 8 and 12; frame 13 shows that nothing
// follows the last one.
TEST_F(SpawnPointTest, ReleasesOneUnitEverySpawnDelayStartingOneDelayAfterTheCall) {
    point->SpawnUnit(Wave(3), Torvane::Team::Team2);
    const int expected[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3};  // after frames 1, 2, ...
    for (int frame = 0; frame < static_cast<int>(std::size(expected)); ++frame) {
        Step(1, kStep);
        EXPECT_EQ(static_cast<int>(spawned.size()), expected[frame]) << "frame " << frame + 1;
    }
    EXPECT_EQ(manager->EastUnitsCount(), 3);
}

TEST_F(SpawnPointTest, WithoutScatterEveryUnitStandsOnThePointFacingWest) {
    point->SpawnUnit(Wave(3), Torvane::Team::Team2);
    Step(12, kStep);
    ASSERT_EQ(spawned.size(), 3u);
    for (Unit* unit : spawned) {
        EXPECT_EQ(unit->transform().position(), Vector3(20, 1, -4));
        EXPECT_NEAR(unit->transform().eulerAngles().y, 180.0f, 1e-3f);
        EXPECT_EQ(unit->Team(), Torvane::Team::Team2);
    }
}

TEST_F(SpawnPointTest, ScatterStaysWithinTheOffsetAndKeepsTheHeight) {
    point->unitsOffset = 2;
    point->SpawnUnit(Wave(40), Torvane::Team::Team1);
    // Four frames for each of the 40 units, which is just enough to release the last one.
    Step(40 * 4, kStep);
    ASSERT_EQ(spawned.size(), 40u);
    bool moved = false;
    for (Unit* unit : spawned) {
        const Vector3 offset = unit->transform().position() - Vector3(20, 1, -4);
        // The range is lopsided: an offset of 2 allows -2 up to 1, on x and z alike.
        EXPECT_GE(offset.x, -2.0f);
        EXPECT_LE(offset.x, 1.0f);
        EXPECT_GE(offset.z, -2.0f);
        EXPECT_LE(offset.z, 1.0f);
        EXPECT_FLOAT_EQ(offset.y, 0.0f);
        moved = moved || offset.x != 0.0f || offset.z != 0.0f;
    }
    // Forty units standing exactly on the point would also pass the bounds, so at least one has to
    // be off it.
    EXPECT_TRUE(moved);
}

// Each call keeps its own countdown. The first has used two of its four frames when the pause
// begins, and the ten paused frames do not count, so it releases two frames after UnPause. The
// second call starts at UnPause and needs its full four, which puts it two frames later.
TEST_F(SpawnPointTest, PauseHoldsTheClockAndTwoCallsRunSideBySide) {
    point->SpawnUnit(Wave(1), Torvane::Team::Team2);
    Step(2, kStep);
    point->Pause();
    Step(10, kStep);
    EXPECT_TRUE(spawned.empty());
    point->UnPause();
    point->SpawnUnit(Wave(1), Torvane::Team::Team1);
    Step(2, kStep);
    EXPECT_EQ(spawned.size(), 1u);  // the first call had two frames to go
    Step(2, kStep);
    EXPECT_EQ(spawned.size(), 2u);
}

namespace {

// A unit whose template walks with the grid-mover trio, as the game's units do.
class SpawnPointOnTheFieldTest : public SpawnPointTest {
protected:
    static constexpr const char* kWalker = "Test/FieldWalker";

    void SetUp() override {
        SpawnPointTest::SetUp();
        // The name may still be registered from an earlier test, in which case that prefab is used
        // again.
        if (!Engine::PrefabRegistry::Contains(kWalker))
            Engine::PrefabRegistry::Register(Engine::Prefab(kWalker, [](Engine::GameObject& root) {
                // The plain template is looked up when a unit is built, not at registration, so it
                // has to be registered at that time too.
                Engine::PrefabRegistry::Find(kTemplate)->Build(root);
                root.AddComponent<Engine::PathMover>().slowWhenNotFacingTarget = false;
                root.AddComponent<Engine::PathRequester>();
                root.AddComponent<Engine::LocalAvoidance>();
            }));
        config.templatePrefab = kWalker;
        // A fatal failure in SetUp keeps the test body from running, so no unit is released on a
        // field without a mesh.
        ASSERT_TRUE(Engine::NavigationWorld::Instance().Build(Engine::NavMeshBuildSettings{}));
    }
};

}  // namespace

// The factory wakes the unit where its template stands and its body joins the crowd there;
// the released unit must stay where the spawn point put it.
TEST_F(SpawnPointOnTheFieldTest, AReleasedUnitStaysWhereThePointPutIt) {
    point->transform().SetPosition({20, 0, -4});
    point->SpawnUnit(Wave(2), Torvane::Team::Team2);
    Step(12, kStep);
    ASSERT_EQ(spawned.size(), 2u);
    // One more second gives the movement components time to act. Both units are released on one
    // spot, so the tolerance leaves them room to part.
    Step(8, kStep);
    for (Unit* unit : spawned) {
        const Vector3 p = unit->transform().position();
        EXPECT_NEAR(p.x, 20.0f, 0.6f) << unit->gameObject().name;
        EXPECT_NEAR(p.z, -4.0f, 0.6f) << unit->gameObject().name;
    }
}
