/*
 * Drives the user's controller with taps at world points, kills, bus events and direct calls, and
 * checks what it reports and which abilities it locks. A tap is turned into a screen point, sent
 * through the scripted input, and ends as a building click, a unit click, a deselect or nothing.
 * The fixture's clicked, unitClicks, castles and deselects hold the reports since the test began,
 * so the checks compare running totals.
 */
#include "player/user_controller.h"

#include <gtest/gtest.h>

#include "buildings/building_select.h"
#include "engine/core/debug.h"
#include "core/events_bus/events/game_continue_event.h"
#include "core/events_bus/events/game_pause_event.h"
#include "player/battle_input_fixture.h"
#include "core/ui_layout.h"
#include "engine/ui/canvas.h"
#include "player/gold_manager.h"
#include "player/game_ui_behavior.h"
#include "units/unit_stats.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class UserControllerTest : public Testing::BattleInputFixture {
protected:
    // The base fixture is set up first, since the soldier stats changed here belong to it. The
    // cost of 15 is the sum the test of kills expects to be paid.
    void SetUp() override {
        BattleInputFixture::SetUp();
        select = &Engine::World::CreateGameObject("BuildingSelect").AddComponent<BuildingSelect>();
        soldier.cost = 15;
        Step(1);
    }

    // Takes a point in the world, not on the screen, so the result depends on where the camera
    // looks at that moment. The run afterwards lets the tap be handled before the caller checks
    // anything.
    void TapAt(Vector3 world) {
        source->Tap(ScreenOf(world));
        Run(1);
    }

    // Spawns from the shared soldier stats, so the unit is worth soldier.cost when killed. It is
    // moved and tagged before the frame runs, so a tap made afterwards meets it in its final
    // place.
    Unit& UnitAt(Torvane::Team team, Vector3 position) {
        Unit& unit = Spawn(soldier, team);
        unit.transform().SetPosition(position);
        unit.gameObject().tag = "Unit";
        Step(1);
        return unit;
    }

    template <class E>
    static void Publish(const E& event) {
        Core::EventsBus::EventBusController::I().Bus().Publish(event);
    }

    BuildingSelect* select = nullptr;
};

TEST_F(UserControllerTest, TappingAnOwnBuildingSelectsIt) {
    Building& own = Standing(Torvane::Team::Team1, {4, 0, -6});
    TapAt({4, 0, -6});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], own.Behavior());
    EXPECT_TRUE(own.Selected());
    EXPECT_EQ(deselects, 0);
}

TEST_F(UserControllerTest, TappingAnEnemyBuildingDoesNothing) {
    Building& own = Standing(Torvane::Team::Team1, {4, 0, -6});
    Building& enemy = Standing(Torvane::Team::Team2, {4, 0, 6});
    TapAt({4, 0, -6});
    // The own building is already selected here, so a wrong deselect or a change of selection
    // would show. The single click counted below is the one from the first tap.
    TapAt({4, 0, 6});
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(deselects, 0) << "the selection stays";
    EXPECT_TRUE(own.Selected());
    EXPECT_FALSE(enemy.Selected());
}

TEST_F(UserControllerTest, TappingEmptyGroundDeselects) {
    Building& own = Standing(Torvane::Team::Team1, {4, 0, -6});
    TapAt({4, 0, -6});
    TapAt({-5, 0, 3});
    EXPECT_EQ(deselects, 1);
    EXPECT_FALSE(own.Selected());
    EXPECT_TRUE(unitClicks.empty());
}

TEST_F(UserControllerTest, TappingAUnitDeselectsAndReportsTheUnit) {
    Unit& unit = UnitAt(Torvane::Team::Team2, {-3, 0, 4});
    TapAt({-3, 0, 4});
    ASSERT_EQ(unitClicks.size(), 1u);
    EXPECT_EQ(unitClicks[0], &unit.Stats());
    // The deselect is reported even though no building had been selected before the tap.
    EXPECT_EQ(deselects, 1);
}

TEST_F(UserControllerTest, TapsOverTheInterfaceAreIgnored) {
    // The building stands where a tap that went through the bar would reach it, so an empty click
    // list shows that the interface stopped the tap.
    Standing(Torvane::Team::Team1, {0, 0, -15.5f});  // under the build bar
    source->Tap(kBarBack);
    source->Tap({640, 40});
    Run(1);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(deselects, 0);
}

TEST_F(UserControllerTest, ATapOnNothingDoesNothing) {
    // With the camera turned upwards the tap's ray meets neither ground nor building. Unlike a tap
    // on empty ground, this must not deselect.
    camera->transform().SetEulerAngles({-90, 0, 0});  // looking at the sky
    TapAt({0, 60, 0});
    EXPECT_EQ(deselects, 0);
    EXPECT_TRUE(clicked.empty());
}

TEST_F(UserControllerTest, KilledEnemyUnitsThatGiveMoneyPayTheirCost) {
    struct Case {
        Torvane::Team team;
        bool givesMoney;
        int gain;
    };
    // Both conditions must hold for a payment: the unit is of the other team and the kill gives
    // money. Only the first case does, taking the gold from 100 to 115; the other two leave it at
    // 100.
    const Case cases[] = {
        {Torvane::Team::Team2, true, 15}, {Torvane::Team::Team2, false, 0}, {Torvane::Team::Team1, true, 0}};
    for (const Case& c : cases) {
        // Gold is set back to 100 in each round, so one case's payment can't carry over into the
        // next.
        SetUserGold(100);
        Unit& unit = UnitAt(c.team, {0, 0, 8});
        unit.Kill(c.givesMoney);
        EXPECT_EQ(gold->UserGoldAmount(), 100 + c.gain)
            << "team " << static_cast<int>(c.team) << " gives " << c.givesMoney;
        Step(300);  // back to the pool
    }
}

TEST_F(UserControllerTest, StopAndStartGameLockAndUnlockEveryAbility) {
    user->StopGame();
    EXPECT_TRUE(builder->Blocked());
    EXPECT_FALSE(mover->CanMove());
    user->StartGame();
    EXPECT_FALSE(builder->Blocked());
    EXPECT_TRUE(mover->CanMove());
}

TEST_F(UserControllerTest, PauseAndContinueEventsLockAndUnlockEveryAbility) {
    Publish(Testing::Events::GamePauseEvent());
    EXPECT_TRUE(builder->Blocked());
    EXPECT_FALSE(mover->CanMove());
    Publish(Testing::Events::GameContinueEvent());
    EXPECT_FALSE(builder->Blocked());
    EXPECT_TRUE(mover->CanMove());
}

TEST_F(UserControllerTest, ADestroyedAbilityIsSkipped) {
    Engine::World::DestroyImmediate(&builder->gameObject());
    // The fixture's pointer is cleared because its object is gone. StopGame must pass over the
    // missing ability and still reach the camera mover.
    builder = nullptr;
    user->StopGame();
    EXPECT_FALSE(mover->CanMove());
}

TEST_F(UserControllerTest, TheCastleStandsAtTheUserPlaceOnTheUserLayerWithTheWarleadersStats) {
    Castle* castle = user->CreateCastle(castleConfig);
    ASSERT_NE(castle, nullptr);
    EXPECT_EQ(castle->transform().position(), kUserCastlePos);
    // The layer number is the numeric value of the team, so the two must stay in step.
    EXPECT_EQ(castle->gameObject().layer(), static_cast<int>(Torvane::Team::Team1));
    EXPECT_EQ(castle->Team(), Torvane::Team::Team1);
    EXPECT_FLOAT_EQ(castle->MaxHp(), 400.0f);
    ASSERT_EQ(castles.size(), 1u);
    EXPECT_EQ(castles[0], castle);
}

TEST_F(UserControllerTest, InitBuildsTheHiddenInterfaceOnceAndTheCastleOfTheSet) {
    int built = 0;
    user->gameUILayoutTemplate = Engine::Prefab("BattleUI", [&built](Engine::GameObject& root) {
        ++built;
        root.AddComponent<Engine::RectTransform>();
        auto& canvas = root.AddComponent<Engine::Canvas>();
        auto& layout = root.AddComponent<Core::UILayout>();
        layout.canvas = &canvas;
        root.AddComponent<GameUI::GameUIBehavior>().layout = &layout;
    });
    const PlayerGameSet& set = *context->GameSet().userGameSet;
    user->Init(set);
    ASSERT_NE(user->gameUI.Get(), nullptr);
    EXPECT_EQ(&user->gameUI->transform().parent()->gameObject(), &holder->gameObject());
    EXPECT_FALSE(user->gameUI->GetComponent<Engine::Canvas>()->enabled()) << "the interface starts hidden";
    EXPECT_EQ(castles.size(), 1u);

    // A second Init keeps the existing interface but makes another castle, so built stays at 1
    // while the castles go from 1 to 2.
    user->Init(set, {});
    EXPECT_EQ(built, 1) << "the interface is made once";
    EXPECT_EQ(castles.size(), 2u);
}

TEST_F(UserControllerTest, WithoutACastlePlaceNothingIsBuiltAndTheFaultIsLogged) {
    // Both the provider and the object with the places are removed, so CreateCastle has nowhere to
    // find a position. It must return null, report no castle, and name the missing place in the
    // log.
    user->castlesPosProvider = nullptr;
    Engine::World::DestroyImmediate(&castlesPos->gameObject());
    Engine::LogCapture capture;
    EXPECT_EQ(user->CreateCastle(castleConfig), nullptr);
    EXPECT_TRUE(castles.empty());
    EXPECT_TRUE(capture.HasError("userCastlePos"));
}

TEST_F(UserControllerTest, TheGoldMessagesGoUnderTheInterfaceHolder) {
    EXPECT_EQ(gold->gameUIHolder.Get(), holder);
    EXPECT_EQ(user->GameUIHolder(), holder);
}

}  // namespace
}  // namespace Torvane
