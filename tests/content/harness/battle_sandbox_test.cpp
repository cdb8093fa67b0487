/*
 * The tests build the battle sandbox inside the fixture's application state and then inspect it
 * through the returned scene struct, the state's manager registry and the layout helpers.
 * Simulated time advances only through Step, at 60 frames to the second, so waits are written as
 * frame counts. Some tests go through the user's controller, which needs Init and then StartGame
 * before the cursor and camera are released. Others skip the user and create castles and buildings
 * directly, then watch the units and the gold that follow. Many end by requiring an empty error
 * log, so a complaint logged on the way fails them too.
 */
#include "content/harness/battle_sandbox.h"

#include <cmath>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/core/screen.h"

#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/building_manager.h"
#include "buildings/buildings_limit_manager.h"
#include "buildings/castle.h"
#include "units/castles_pos_provider.h"
#include "core/events_bus/events/building_earn_money_event.h"
#include "core/events_bus/events/building_placed_event.h"
#include "data/effects_config.h"
#include "buildings/events/building_chosen_event.h"
#include "engine/render/camera.h"
#include "engine/core/input.h"
#include "engine/input/scripted_input_source.h"
#include "engine/core/layer_mask.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics.h"
#include "engine/math/ray.h"
#include "engine/ui/sprite.h"
#include "engine/physics/raycast_hit.h"
#include "engine/core/transform.h"
#include "player/camera_mover.h"
#include "player/cursor_builder.h"
#include "player/gold_manager.h"
#include "player/user_controller.h"
#include "sandbox_fixture.h"
#include "buildings/unit_manager.h"
#include "units/unit_spawn_controller.h"

namespace Torvane::Content {
namespace {

using Engine::Vector3;

class BattleSandboxTest : public Testing::SandboxFixture {
protected:
    // The lookup goes through the current application state on each call and dereferences it
    // unchecked, so it is usable only while a state is active.
    static Core::ManagerHolder& Registry() {
        return Core::State::AppStateController::I()->CurrentState()->GetManagerHolder();
    }
};

TEST_F(BattleSandboxTest, BuildsTheBattlefieldAndItsManagersIntoTheStatesRegistry) {
    BattleSandboxScene scene = BattleSandbox::Build();
    Step(1);
    // ASSERT rather than EXPECT, because the manager is dereferenced further down and a null here
    // has to end the test.
    ASSERT_NE(scene.goldManager, nullptr);
    EXPECT_EQ(Registry().GetManager<GoldManager>(), scene.goldManager);
    EXPECT_EQ(Registry().GetManager<UnitManager>(), scene.unitManager);
    EXPECT_EQ(Registry().GetManager<BuildingsLimitManager>(), scene.buildingLimit);
    EXPECT_NE(Registry().GetManager<EffectsConfig>(), nullptr);
    ASSERT_NE(scene.spawnClock, nullptr);
    EXPECT_NE(scene.spawnClock->GetTimerConfig(), nullptr);
    EXPECT_EQ(scene.buildingLimit->BuildingLimitConfig().maxBuildingsPerTeam, 10);
    EXPECT_FALSE(scene.goldManager->goldAnimTemplate.empty());
    EXPECT_FALSE(scene.goldManager->notEnoghGoldPref.empty());
    // The manager must point at the very holder the scene returns, not at another object of the
    // same kind.
    EXPECT_EQ(scene.goldManager->gameUIHolder.Get(), scene.gameUIHolder);
    ASSERT_NE(scene.userController, nullptr);
    EXPECT_TRUE(Engine::NavigationWorld::Instance().isBuilt());

    ASSERT_EQ(CastlesPosProvider::I(), scene.castlePositions);
    EXPECT_EQ(scene.castlePositions->GetPlayerCastlePos().position(), SandboxLayout::CastlePosition(Team::Team1));
    EXPECT_EQ(scene.castlePositions->GetBotCastlePos().position(), SandboxLayout::CastlePosition(Team::Team2));
    // The user's end lies at negative z. The walking tests rely on this: a Team1 unit that
    // advances gains z and a Team2 unit loses it.
    EXPECT_LT(SandboxLayout::CastlePosition(Team::Team1).z, 0.0f);

    ASSERT_NE(scene.camera, nullptr);
    EXPECT_EQ(Engine::Camera::main(), scene.camera);
    EXPECT_EQ(scene.cameraRig->position().z, SandboxLayout::kCameraMinZ);
    // The highlight starts switched off; the drag test checks that it is off again once the
    // building has been placed.
    EXPECT_FALSE(scene.buildingAreaHighlight->activeSelf());
    EXPECT_EQ(scene.userBuildingArea->layer(), Engine::LayerMask::NameToLayer("BuildingArea"));
    EXPECT_EQ(LoggedErrors(), "");
}

// What the cursor does: a ray from the camera against the building-area layer finds the
// user's half and nothing on the computer's.
TEST_F(BattleSandboxTest, OnlyTheUsersHalfIsBuildingArea) {
    BattleSandboxScene scene = BattleSandbox::Build();
    Step(1);
    // The ray starts 20 units above the point and runs straight down for at most 100, so it
    // reaches 80 below the point. Only colliders in the scene's building-area mask count as hits.
    auto hitsArea = [&](Vector3 point) {
        Engine::RaycastHit hit;
        const Engine::Ray ray{point + Vector3{0, 20, 0}, {0, -1, 0}};
        return Engine::Physics::Raycast(ray, 100.0f, scene.buildingAreaLayer, hit);
    };
    EXPECT_TRUE(hitsArea(SandboxLayout::BuildingSite(Team::Team1, 0)));
    // Half a unit from this edge towards the middle of the field must already be inside, which
    // pins the edge closely, where a site well within the area would not.
    EXPECT_TRUE(hitsArea({0, 0, SandboxLayout::AreaNearZ(Team::Team1) + 0.5f}));
    EXPECT_FALSE(hitsArea(SandboxLayout::BuildingSite(Team::Team2, 0)));
    EXPECT_FALSE(hitsArea({0, 0, 0}));  // no man's land
    // The castle stands on the user's side but outside the area, so nothing can be placed on top
    // of it.
    EXPECT_FALSE(hitsArea(SandboxLayout::CastlePosition(Team::Team1)));
}

TEST_F(BattleSandboxTest, SeamsAreCalledWithTheBuiltScene) {
    std::vector<std::string> calls;
    BattleSandboxSeams seams;
    // The hook receives the scene by reference while Build is still running, and the user's
    // controller must exist by then.
    seams.addSpells = [&](BattleSandboxScene& s) {
        EXPECT_NE(s.userController, nullptr);
        calls.push_back("spells");
    };
    seams.addMatch = [&](BattleSandboxScene& s) {
        EXPECT_NE(s.goldManager, nullptr);
        calls.push_back("match");
    };
    // The calls are compared straight after Build with no Step between, so both hooks must have
    // run inside it, spells before match.
    BattleSandbox::Build(seams);
    EXPECT_EQ(calls, (std::vector<std::string>{"spells", "match"}));
}

TEST_F(BattleSandboxTest, TheInterfaceHolderCoversExactlyTheScreen) {
    BattleSandboxScene scene = BattleSandbox::Build();
    ASSERT_NE(scene.gameUIHolder, nullptr);
    // The rectangle is read without stepping a frame, so it must have its full size as soon as
    // Build returns.
    const auto area = scene.gameUIHolder->rect();
    EXPECT_FLOAT_EQ(area.width, static_cast<float>(Engine::Screen::width()));
    EXPECT_FLOAT_EQ(area.height, static_cast<float>(Engine::Screen::height()));
}

TEST_F(BattleSandboxTest, TheUsersSideIsWiredAndWaitsForTheMatch) {
    BattleSandboxScene scene = BattleSandbox::Build();
    Step(1);
    ASSERT_NE(scene.userController, nullptr);
    EXPECT_EQ(scene.userController->abilities.size(), 3u);
    EXPECT_EQ(scene.userController->cam.Get(), scene.camera);
    EXPECT_FALSE(scene.userController->gameUILayoutTemplate.empty());
    EXPECT_EQ(Registry().GetManager<CameraMover>(), scene.cameraMover);
    EXPECT_EQ(scene.cameraMover->camTr.Get(), scene.cameraRig);
    EXPECT_EQ(scene.cameraMover->minZ, SandboxLayout::kCameraMinZ);
    EXPECT_EQ(scene.cameraMover->maxZ, SandboxLayout::kCameraMaxZ);
    EXPECT_EQ(scene.cursorBuilder->buildingAreaLayer, scene.buildingAreaLayer);
    // Until StartGame the cursor is blocked and the camera is held. The same two checks appear
    // below with the opposite result.
    EXPECT_TRUE(scene.cursorBuilder->Blocked());
    EXPECT_FALSE(scene.cameraMover->CanMove());

    // What the match does: the interface and the user's castle, then the abilities.
    scene.userController->Init(*userSet, {&BuildingAsset("Tent"), &BuildingAsset("MageTower")});
    // StartGame follows Init, which hands over the unit set and the buildings for the bar. The
    // interface, the castle and the released controls are checked one frame later.
    scene.userController->StartGame();
    Step(1);
    EXPECT_NE(scene.userController->gameUI.Get(), nullptr);
    EXPECT_FALSE(scene.cursorBuilder->Blocked());
    EXPECT_TRUE(scene.cameraMover->CanMove());
    // The controller does not hand the castle back, so the world is searched for a Team1 castle
    // within 0.01 of its layout position. Other castles in the world do not disturb the check.
    bool castle = false;
    for (Castle* c : Engine::World::FindObjectsOfType<Castle>())
        castle = castle ||
                 (c->Team() == Team::Team1 &&
                  Vector3::Distance(c->transform().position(), SandboxLayout::CastlePosition(Team::Team1)) < 0.01f);
    EXPECT_TRUE(castle);
    EXPECT_EQ(LoggedErrors(), "");
}

// The user's road through the sandbox: a building chosen on the bar is dragged over the own
// half with the pointer, lands on the placement grid and is paid for.
TEST_F(BattleSandboxTest, TheUserPlacesAChosenBuildingByDraggingOverTheOwnHalf) {
    auto source = std::make_shared<Engine::ScriptedInputSource>();
    // The scripted source is installed before the scene is built, so the frames that follow read
    // the pointer from the script.
    Engine::Input::SetSource(source);
    BattleSandboxScene scene = BattleSandbox::Build();
    Step(1);
    Config::BaseBuildingConfig& tent = BuildingAsset("Tent");
    scene.userController->Init(*userSet, {&tent});
    scene.userController->StartGame();
    Step(1);
    const int gold = scene.goldManager->UserGoldAmount();
    // The purchase needs enough gold. Stopping here tells a poor starting balance apart from a
    // failed drag.
    ASSERT_GE(gold, tent.cost);
    // Filled by the handler below, which is subscribed before the drag so that the placement event
    // cannot be missed. The size check later also catches a building placed twice.
    std::vector<BuildingBehavior*> placed;
    Core::EventsBus::EventBusController::I().Bus().Subscribe<Core::EventsBus::Events::BuildingPlacedEvent>(
        Engine::Delegate<void(const Core::EventsBus::Events::BuildingPlacedEvent&)>(
            [&](const Core::EventsBus::Events::BuildingPlacedEvent& e) { placed.push_back(e.behavior); }));

    // Publishing the event stands in for the click on the bar and makes the tent the building to
    // be placed.
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::BuildingChosenEvent(tent));
    // Converts a ground point to the pixel the pointer must be at; the depth in p.z is dropped.
    // Going through the scene's camera keeps the drag right if the camera's placement changes.
    auto screen = [&](Vector3 world) {
        const Vector3 p = scene.camera->WorldToScreenPoint(world);
        return Engine::Vector2{p.x, p.y};
    };
    // The end point is deliberately off the grid. On half units 3.3 becomes round(6.6) / 2 = 3.5
    // and -12.2 becomes round(-24.4) / 2 = -12.0, the values expected below.
    const Vector3 from{1.0f, 0, -16.0f}, to{3.3f, 0, -12.2f};
    source->Drag(screen(from), screen(to), 6);
    while (!source->idle()) Step(1);
    // The script being idle means only that the input has been delivered; these frames let the
    // game react to the release.
    Step(3);

    ASSERT_EQ(placed.size(), 1u);
    const Vector3 at = placed[0]->transform().position();
    // The tolerance is just over half a grid step, so 3.5 is the only multiple of 0.5 that fits
    // between 3.24 and 3.76.
    EXPECT_NEAR(at.x, 3.5f, 0.26f);  // on the 0.5 grid next to where the pointer let go
    EXPECT_NEAR(at.z, -12.0f, 0.26f);
    // Doubling a multiple of 0.5 gives a whole number, 3.5 to 7, so an unsnapped 3.3 would fail
    // here with 6.6 against 7.
    EXPECT_EQ(std::round(at.x * 2), at.x * 2);
    EXPECT_EQ(placed[0]->Team(), Team::Team1);
    // The cost must be taken exactly once.
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), gold - tent.cost);
    EXPECT_EQ(scene.buildingLimit->BuildingsCount(Team::Team1), 1);
    EXPECT_FALSE(scene.buildingAreaHighlight->activeSelf());
    EXPECT_EQ(LoggedErrors(), "");
}

// The build bar and the upgrade panel find a picture for every building and level.
TEST_F(BattleSandboxTest, EveryBuildingsIconsAreRegistered) {
    BattleSandbox::Build();
    for (Config::BaseBuildingConfig* config : AllBuildings()) {
        // Names the building in a failure message, since the expectations in this loop look alike.
        SCOPED_TRACE(config->assetName());
        EXPECT_NE(Engine::SpriteRegistry::Find(config->Icon()), nullptr);
        EXPECT_NE(Engine::SpriteRegistry::Find(config->Frame()), nullptr);
        // The first two checks cover the building itself; this loop covers the upgrade nodes, for
        // which only the icon is looked up.
        for (const Config::BuildingUpgradeNode& child : config->LevelUgradeTree().Nodes)
            EXPECT_NE(Engine::SpriteRegistry::Find(child.Config.Icon), nullptr);
    }
}

TEST_F(BattleSandboxTest, WithoutAStateNothingIsBuilt) {
    // Removes the state that the fixture set up, so Build has no registry to put its managers in.
    Core::State::AppStateController::ResetInstance();
    const BattleSandboxScene scene = BattleSandbox::Build();
    // Build neither throws nor returns half a scene here: the pointers stay null and the reason
    // goes to the error log.
    EXPECT_EQ(scene.goldManager, nullptr);
    EXPECT_EQ(scene.camera, nullptr);
    EXPECT_TRUE(log->HasError("no application state"));
}

// A plain TEST is enough, since the layout is computed from a side and an index and needs no
// world.
TEST(SandboxLayout, SitesLieOnTheGridInTheirSidesAreaAndNeverTwiceOnOneSpot) {
    for (Team team : {Team::Team1, Team::Team2}) {
        std::set<std::pair<float, float>> taken;
        // The loop has no bound of its own. It counts up until BuildingSite rejects the index by
        // throwing, so the number of sites can grow without a change here.
        for (int i = 0;; ++i) {
            Vector3 site;
            try {
                site = SandboxLayout::BuildingSite(team, i);
            } catch (const std::invalid_argument&) {
                // The index that throws equals the number of valid sites, so 24 here means that
                // sites 0 to 23 exist.
                EXPECT_GE(i, 24) << "too few sites";
                break;
            }
            EXPECT_TRUE(SandboxLayout::InBuildingArea(team, site)) << i;
            // A site must also lie outside the other side's area, so the two areas may not overlap
            // at a site.
            EXPECT_FALSE(SandboxLayout::InBuildingArea(team == Team::Team1 ? Team::Team2 : Team::Team1, site)) << i;
            // Exact comparison is sound because multiples of 0.5 have exact float values. A site
            // at 3.3 would come back as 3.5 and fail.
            EXPECT_EQ(std::round(site.x * 2) / 2, site.x);
            EXPECT_EQ(std::round(site.z * 2) / 2, site.z);
            // insert reports false in second when the pair is already there, so a repeated spot
            // fails together with its index.
            EXPECT_TRUE(taken.insert({site.x, site.z}).second) << i;
        }
    }
    EXPECT_THROW(SandboxLayout::BuildingSite(Team::Team1, -1), std::invalid_argument);
    // The same index on both sides gives mirrored places: equal x and opposite z, so neither side
    // has the shorter road.
    const Vector3 user = SandboxLayout::BuildingSite(Team::Team1, 3), bot = SandboxLayout::BuildingSite(Team::Team2, 3);
    EXPECT_EQ(user.x, bot.x);
    EXPECT_EQ(user.z, -bot.z);
}

// The road of one building: placed on the user's half, it produces its unit, which walks
// towards the computer's castle.
TEST_F(BattleSandboxTest, APlacedBuildingProducesAUnitThatWalksTowardsTheEnemyCastle) {
    BattleSandbox::Build();
    Step(1);
    // No match is running in this test, so both castles are made by hand; the enemy's is the
    // unit's goal.
    ASSERT_NE(BattleSandbox::CreateCastle(Torvane::Race::Kingdom, Team::Team1, CastleStats()), nullptr);
    ASSERT_NE(BattleSandbox::CreateCastle(Torvane::Race::Immortals, Team::Team2, CastleStats()), nullptr);
    Config::BaseBuildingConfig& tent = BuildingAsset("Tent");
    Building* building = BattleSandbox::PlaceBuilding(tent, Team::Team1, SandboxLayout::BuildingSite(Team::Team1, 2));
    ASSERT_NE(building, nullptr);
    // Two castles stand as well, so the counts of 1 here and below also show that castles are not
    // counted as buildings.
    EXPECT_EQ(Registry().GetManager<BuildingsLimitManager>()->BuildingsCount(Team::Team1), 1);
    EXPECT_EQ(Core::BuildingManager::I().Buildings().size(), 1u);

    // 30 frames are 0.5 s: long enough for the unit due at 0.3 s, yet short enough that exactly
    // one is expected.
    Step(30);  // the first unit comes 0.3 s after placement
    ASSERT_EQ(spawned.size(), 1u);
    Unit* knight = spawned[0];
    EXPECT_EQ(knight->Team(), Team::Team1);
    const Vector3 start = knight->transform().position();
    // The unit may already have walked for about 0.2 s, so its start is compared with the spawn
    // point loosely.
    EXPECT_NEAR(start.z, building->spawnPoint->position().z, 0.5f);
    Step(180);
    const Vector3 later = knight->transform().position();
    const Vector3 castle = SandboxLayout::CastlePosition(Team::Team2);
    EXPECT_GT(later.z, start.z + 2.0f);  // north, towards the computer's end
    // Gaining z alone could also mean walking past the castle's line, so the distance to the
    // castle must shrink by 2 units too.
    EXPECT_LT(Vector3::Distance(later, castle), Vector3::Distance(start, castle) - 2.0f);
    EXPECT_TRUE(knight->Alive());
    EXPECT_EQ(LoggedErrors(), "");
}

// Every producer of both races, placed by either side, sends its first unit (walker or
// flier) off towards the other side's castle.
TEST_F(BattleSandboxTest, EveryProducersFirstUnitHeadsForTheEnemyCastleFromEitherSide) {
    BattleSandbox::Build();
    Step(1);
    ASSERT_NE(BattleSandbox::CreateCastle(Torvane::Race::Kingdom, Team::Team1, CastleStats()), nullptr);
    ASSERT_NE(BattleSandbox::CreateCastle(Torvane::Race::Immortals, Team::Team2, CastleStats()), nullptr);
    // Records who placed what, in order. Entry i of placed, of starts and of the fixture's spawned
    // list must describe the same unit.
    struct Placed {
        std::string asset;
        Team team;
        std::size_t before;
    };
    std::vector<Placed> placed;
    std::vector<Vector3> starts;
    int site = 35;  // from the back rows, so no unit starts within reach of an enemy
    for (Config::BaseBuildingConfig* config : AllBuildings()) {
        // Buildings whose base level has no unit produce nothing to follow, so they are passed
        // over and use up no site.
        if (!config->levelUpgradesTree.Config.Unit.get()) continue;
        for (Team team : {Team::Team1, Team::Team2}) {
            placed.push_back({config->assetName(), team, spawned.size()});
            ASSERT_NE(BattleSandbox::PlaceBuilding(*config, team, SandboxLayout::BuildingSite(team, site)), nullptr);
            Step(30);  // its first unit, before the next building stands
            // The counts must match after each placement. A missing unit, or a second one from an
            // earlier building, would shift the shared index and pair units with the wrong
            // building.
            ASSERT_EQ(spawned.size(), placed.size()) << placed.back().asset;
            starts.push_back(spawned.back()->transform().position());
        }
        // One site index serves both sides, since the sites mirror each other, so it moves on only
        // after both have built.
        --site;
    }
    // 90 frames are 1.5 s, which is what the unit spawned last has for covering its distance.
    Step(90);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(placed[i].asset + (placed[i].team == Team::Team1 ? " for Team1" : " for Team2"));
        Unit* unit = spawned[i];
        EXPECT_EQ(unit->Team(), placed[i].team);
        const float travelled = unit->transform().position().z - starts[i].z;
        // Team1 advances towards positive z and Team2 towards negative z, so Team2's sign is
        // flipped: from 12 to 10.5 is -1.5 travelled, which counts as 1.5 and passes.
        EXPECT_GT(placed[i].team == Team::Team1 ? travelled : -travelled, 1.0f);
    }
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(BattleSandboxTest, ADestroyedBuildingSinksAndIsRemoved) {
    BattleSandbox::Build();
    Step(1);
    Building* building = BattleSandbox::PlaceBuilding(BuildingAsset("RocketScience"), Team::Team2,
                                                      SandboxLayout::BuildingSite(Team::Team2, 0));
    ASSERT_NE(building, nullptr);
    // The handle reads null once the object has been destroyed. The raw pointer gives no such sign
    // and must not be used after the long wait below.
    Engine::Ref<Building> ref(building);
    Step(1);
    building->Damageable()->TakeDamage(1.0e6f);
    // The building stops standing within the damage call itself, while its object lives on for a
    // while; no frame is stepped in between.
    EXPECT_FALSE(building->IsStanding());
    // 240 frames, or 4 s, leave time for the sinking to finish and the object to go.
    Step(4 * 60);
    EXPECT_EQ(ref.Get(), nullptr);
    // The place in the team's building limit must be given back, or destroyed buildings would keep
    // blocking new ones.
    EXPECT_EQ(Registry().GetManager<BuildingsLimitManager>()->BuildingsCount(Team::Team2), 0);
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(BattleSandboxTest, TheUsersCastleTicksIncomeThatPlacedBuildingsEarn) {
    BattleSandboxScene scene = BattleSandbox::Build();
    Step(1);
    ASSERT_NE(BattleSandbox::CreateCastle(Torvane::Race::Kingdom, Team::Team1, CastleStats()), nullptr);
    Config::BaseBuildingConfig& tent = BuildingAsset("Tent");
    ASSERT_NE(BattleSandbox::PlaceBuilding(tent, Team::Team1, SandboxLayout::BuildingSite(Team::Team1, 0)), nullptr);
    // Read after the tent is placed, so whatever placing does to the balance stays out of the
    // comparison.
    const int before = scene.goldManager->UserGoldAmount();
    // One income period in frames plus a margin of 10, so exactly one payment falls into the wait.
    // A period of 5 would give 5 * 60 + 10 = 310 frames.
    Step(CastleStats().MoneyGainSpeed * 60 + 10);
    EXPECT_EQ(scene.goldManager->UserGoldAmount(), before + tent.levelUpgradesTree.Config.GoldPerSecond);
    EXPECT_EQ(LoggedErrors(), "");  // the floating gold label has its template
}

TEST_F(BattleSandboxTest, ACastleOfAnUnknownRaceIsReported) {
    BattleSandbox::Build();
    // A race without a castle configuration yields null and a logged error instead of an
    // exception, so callers have to check the result.
    EXPECT_EQ(BattleSandbox::CreateCastle(Torvane::Race::None, Team::Team1, CastleStats()), nullptr);
    EXPECT_TRUE(log->HasError("no castle configuration"));
}

}  // namespace
}  // namespace Torvane::Content
