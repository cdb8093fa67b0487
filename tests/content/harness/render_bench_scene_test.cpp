/*
 * The render bench is checked in two ways: its computed layout is projected through a bare camera
 * for several unit counts, and the real scene is loaded with game assets and prefabs and left
 * running for two seconds. The unit count is a global setting read when the layout or scene is
 * made, so it has to be set first. Team1 stands at negative x and Team2 on the other side, which
 * both tests use to tell the sides apart.
 */
#include "content/harness/render_bench_scene.h"

#include <gtest/gtest.h>

#include "content/prefabs/battle_prefabs.h"
#include "content/looks/unit_team_color.h"
#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_registry.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "support/paths.h"
#include "support/game_fixture.h"
#include "units/unit.h"

namespace Torvane::Content {
namespace {

using namespace Torvane::Engine;

class RenderBenchSceneTest : public Testing::GameFixture {
protected:
    void TearDown() override {
        // The count is global, so it goes back to 100 for whichever test runs next.
        RenderBenchScene::SetUnitCount(100);
        GameFixture::TearDown();
        // Prefabs registered by a test are dropped only after the base teardown has run.
        PrefabRegistry::Clear();
    }
};

TEST_F(RenderBenchSceneTest, EveryUnitOfEachCountStandsInViewOnItsSide) {
    // The projection depends on the resolution, and the bounds checked below are written for
    // exactly this one.
    Screen::SetResolution(1280, 720);
    for (int count : {2, 100, 500, 2000}) {
        SCOPED_TRACE(count);
        RenderBenchScene::SetUnitCount(count);
        const RenderBenchLayout layout = RenderBenchScene::Layout();
        ASSERT_EQ(layout.team1.size() + layout.team2.size(), static_cast<std::size_t>(count));
        // A camera set up from the layout's own values is enough to judge the framing, so no scene
        // is loaded here.
        GameObject& cameraObject = World::CreateGameObject("Camera");
        cameraObject.transform().SetPosition(layout.cameraPosition);
        cameraObject.transform().SetRotation(layout.cameraRotation);
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.SetFieldOfView(layout.cameraFieldOfView);
        for (const auto* side : {&layout.team1, &layout.team2}) {
            for (const Vector3& at : *side) {
                // Compares two truths: x is negative exactly when the list being walked is
                // Team1's. A unit at x = 0 therefore counts as Team2's.
                EXPECT_EQ(at.x < 0.0f, side == &layout.team1) << at.x;
                // Feet and head (a tall unit) both inside the picture.
                for (float y : {0.0f, 3.0f}) {
                    const Vector3 p = camera.WorldToScreenPoint(at + Vector3(0, y, 0));
                    // The point must be in front of the camera. One behind it can still project to
                    // coordinates within the screen, so the next check alone would not do.
                    EXPECT_GT(p.z, 0.0f);
                    EXPECT_TRUE(p.x >= 0 && p.x <= 1280 && p.y >= 0 && p.y <= 720)
                        << at.x << "," << at.z << " at height " << y << " is off screen";
                }
            }
        }
        // Removed at once, so cameras do not pile up from one count to the next.
        World::DestroyImmediate(&cameraObject);
    }
}

TEST_F(RenderBenchSceneTest, RealUnitsStandStillInTheirSidesColoursWithoutComplaint) {
    // Starts capturing before the assets load, so complaints from loading count as well as those
    // from the running scene.
    LogCapture log;
    ASSERT_TRUE(GameAssets::Load(Testing::SourceDir() / "assets"));  // as the game does first
    RegisterBattlePrefabs();
    SceneRegistry::Register(RenderBenchScene::kSceneName, RenderBenchScene::Build);
    // Set before the load, since the scene is built while loading and takes the count then.
    RenderBenchScene::SetUnitCount(24);
    AsyncOperation load = Engine::SceneManager::LoadSceneAsync(RenderBenchScene::kSceneName);
    // Loading needs frames to finish; the limit of 10 turns a load that hangs into a failure.
    for (int i = 0; i < 10 && !load.isDone(); ++i) Step();
    ASSERT_TRUE(load.isDone());
    std::vector<Unit*> units = World::FindObjectsOfType<Unit>(true);
    ASSERT_EQ(units.size(), 24u);
    // Positions at the start, compared exactly after 120 frames, so even a slight drift fails.
    std::vector<Vector3> before;
    for (Unit* unit : units) before.push_back(unit->transform().position());
    Step(120);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Unit& unit = *units[i];
        EXPECT_EQ(unit.transform().position(), before[i]) << unit.name();
        // The expected team comes from the side the unit stands on, so its layer and colour are
        // checked against its place and not against its own data.
        const Torvane::Team team = before[i].x < 0 ? Torvane::Team::Team1 : Torvane::Team::Team2;
        EXPECT_EQ(unit.gameObject().layer(), static_cast<int>(team)) << unit.name();
        // One renderer in the team colour is enough, as other parts of a unit may have colours of
        // their own.
        int tinted = 0;
        for (const Renderer* renderer : unit.GetComponentsInChildren<Renderer>())
            if (renderer->material().color() == UnitTeamColor::ColorOf(team)) ++tinted;
        EXPECT_GT(tinted, 0) << unit.name() << " shows no team colour";
        EXPECT_FALSE(unit.GetComponentsInChildren<Renderer>().empty()) << unit.name() << " draws nothing";
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace Torvane::Content
