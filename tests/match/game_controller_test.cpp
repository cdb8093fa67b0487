/*
 * Checks how a match starts, ends, pauses and aborts under the game controller. A test writes
 * objective and restriction types into the game document, starts the controller, then lets castles
 * fall or publishes events, and reads the recorded endings in ends. A win needs the listed
 * objectives achieved, while one restriction is enough to lose, and the first result stands. The
 * last two tests drive objectives directly, without a controller.
 */
#include "match/game_controller.h"

#include <gtest/gtest.h>

#include "core/events_bus/events/last_wave_spawned_event.h"
#include "core/events_bus/events/objective_achieved_event.h"
#include "core/state/main_menu_state.h"
#include "match/all_waves_destroyed_objective.h"
#include "match/damage_dealed_objective.h"
#include "match/destroy_enemy_castle.h"
#include "match/objective_factory.h"
#include "match/player_castle_destroyed_objective.h"
#include "match_fixture.h"
#include "buildings/unit_manager.h"
#include "units/unit_stats.h"

using namespace Torvane;
using Data::ObjectiveType;
using Data::RestrictionType;

namespace {

class GameControllerTest : public Testing::MatchFixture {
protected:
    // The document must be set before StartGame, which builds the objectives from it.
    Testing::PlainGameController& StartDuel() {
        SetDocument({ObjectiveType::DestroyEnemyCastle}, {RestrictionType::CastleDestroyed});
        auto& controller = Make<Testing::PlainGameController>("GameController");
        controller.StartGame();
        return controller;
    }
};

}  // namespace

TEST_F(GameControllerTest, EnemyCastleFallWinsAfterStoppingTheMatch) {
    auto& controller = StartDuel();
    auto& unit = Make<Testing::Freezable>("Unit");
    // The castle is made after the match has started, so the objective can't depend on castles
    // present at the start.
    Fall(MakeCastle(Team::Team2));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].clientWon);
    EXPECT_EQ(ends[0].loserRace, Race::Immortals);
    EXPECT_FALSE(ends[0].timerEnd);
    EXPECT_TRUE(ends[0].pausedAtPublish);  // a win stops first, then publishes
    EXPECT_TRUE(controller.GamePaused());
    EXPECT_EQ(unit.pauses, 1);
}

TEST_F(GameControllerTest, OwnCastleFallLosesAndPublishesBeforeStopping) {
    auto& controller = StartDuel();
    Fall(MakeCastle(Team::Team1));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].clientWon);
    EXPECT_EQ(ends[0].loserRace, Race::Kingdom);
    EXPECT_FALSE(ends[0].pausedAtPublish);  // a loss publishes first, then stops
    EXPECT_TRUE(controller.GamePaused());
}

TEST_F(GameControllerTest, AnAchievedRestrictionLosesWhateverTheObjectives) {
    // Two objectives are listed, so felling the enemy castle is not enough; the single restriction
    // decides the match by itself.
    SetDocument({ObjectiveType::DestroyEnemyCastle, ObjectiveType::AllWavesPathed}, {RestrictionType::CastleDestroyed});
    auto& controller = Make<Testing::PlainGameController>("GameController");
    controller.StartGame();
    Fall(MakeCastle(Team::Team2));
    EXPECT_TRUE(ends.empty());  // the waves objective is still open
    EXPECT_FALSE(controller.GamePaused());
    Fall(MakeCastle(Team::Team1));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].clientWon);
}

TEST_F(GameControllerTest, TheMatchHasOneResult) {
    StartDuel();
    Fall(MakeCastle(Team::Team1));
    // Damage already on its way (a spell's real-time delay) fells the other castle later.
    Fall(MakeCastle(Team::Team2));
    // The enemy castle falls second and would otherwise add a win to the loss already published.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].clientWon);
}

TEST_F(GameControllerTest, DocumentTypesWithoutAnObjectiveAreSkipped) {
    SetDocument({ObjectiveType::DamageDealed, ObjectiveType::UnitsDestroyed, ObjectiveType::AllWavesPathed,
                 ObjectiveType::DestroyEnemyCastle},
                {RestrictionType::DamageAmountTaken, RestrictionType::UnitsLost, RestrictionType::CastleDestroyed});
    auto& controller = Make<Testing::PlainGameController>("GameController");
    controller.StartGame();
    const auto* list = controller.Objectives();
    ASSERT_NE(list, nullptr);
    // Seven types go in and three objectives come out: DamageDealed, UnitsDestroyed,
    // DamageAmountTaken and UnitsLost give none. The list keeps document order, with restrictions
    // after objectives.
    ASSERT_EQ(list->size(), 3u);
    EXPECT_NE(dynamic_cast<Objectives::AllWavesDestroyedObjective*>((*list)[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<DestroyEnemyCastle*>((*list)[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<PlayerCastleDestroyedObjective*>((*list)[2].get()), nullptr);
    for (const auto& objective : *list) EXPECT_TRUE(objective->Inited());
}

TEST_F(GameControllerTest, AnEmptyDocumentNeverEndsTheMatch) {
    SetDocument({ObjectiveType::DamageDealed}, {RestrictionType::UnitsLost});
    auto& controller = Make<Testing::PlainGameController>("GameController");
    controller.StartGame();
    // The list exists but is empty. Having nothing left to achieve must not count as a win, nor
    // the own castle's fall as a loss.
    EXPECT_TRUE(controller.Objectives()->empty());
    Fall(MakeCastle(Team::Team2));
    Fall(MakeCastle(Team::Team1));
    Step(3);
    EXPECT_TRUE(ends.empty());
}

TEST_F(GameControllerTest, ClearedObjectivesHearNothing) {
    auto& controller = StartDuel();
    controller.ClearObjectives();
    // Cleared means a null list, unlike the empty list of a match started without usable types.
    EXPECT_EQ(controller.Objectives(), nullptr);
    Fall(MakeCastle(Team::Team2));
    EXPECT_TRUE(ends.empty());
    // Counting subscriptions on the concrete bus shows that no listener is left behind, which the
    // absence of an ending alone would not prove.
    EXPECT_EQ(Core::EventsBus::EventBusController::I()
                  .ConcreteBus()
                  .SubscriptionCount<Core::EventsBus::Events::ObjectiveAchievedEvent>(),
              0u);
}

TEST_F(GameControllerTest, PausingTwiceAndContinuingOnceResumesEveryPausableEvenInactiveOnes) {
    auto& controller = Make<Testing::PlainGameController>("GameController");
    auto& unit = Make<Testing::Freezable>("Unit");
    auto& sleeping = Make<Testing::Freezable>("Sleeping");
    // Pausing must reach inactive objects too, so the same counts are checked on this one.
    sleeping.gameObject().SetActive(false);

    controller.ContinueGameAfterPause();  // running: nothing
    EXPECT_EQ(unit.unpauses, 0);
    controller.PauseGame();
    controller.PauseGame();
    // The second pause is ignored, so pauses don't nest and a single continue is enough.
    EXPECT_EQ(unit.pauses, 1);
    EXPECT_EQ(sleeping.pauses, 1);
    controller.ContinueGameAfterPause();
    EXPECT_FALSE(controller.GamePaused());
    EXPECT_EQ(unit.unpauses, 1);
    EXPECT_EQ(sleeping.unpauses, 1);
}

TEST_F(GameControllerTest, AbortWhilePausedContinuesThenGoesToTheMainMenu) {
    auto& controller = Make<Testing::PlainGameController>("GameController");
    auto& unit = Make<Testing::Freezable>("Unit");
    controller.PauseGame();
    controller.AbortGame();
    // Aborting lifts the pause on the way out, so pausable objects are not left stopped.
    EXPECT_EQ(unit.unpauses, 1);
    EXPECT_FALSE(controller.GamePaused());
    EXPECT_NE(dynamic_cast<Core::State::MainMenuState*>(Core::State::AppStateController::I()->CurrentState()),
              nullptr);
}

TEST_F(GameControllerTest, ControllerIsTheStatesGameController) {
    auto& controller = Make<Testing::PlainGameController>("GameController");
    EXPECT_EQ(Core::GameController::Current(), &controller);
}

TEST_F(GameControllerTest, AllWavesNeedTheLastWaveAnnouncedEvenWithNoEnemyAlive) {
    // The objective needs a unit registry to look for living enemies; this one stays empty.
    Make<UnitManager>("Units");
    SetDocument({ObjectiveType::AllWavesPathed}, {RestrictionType::CastleDestroyed});
    auto& controller = Make<Testing::PlainGameController>("GameController");
    controller.StartGame();
    // Five frames without an enemy don't win, because the last wave has not been announced.
    Step(5);
    EXPECT_TRUE(ends.empty());
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::LastWaveSpawnedEvent());
    EXPECT_TRUE(ends.empty());  // checked at the next frame
    Step(1);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].clientWon);
}

TEST_F(GameControllerTest, AllWavesWithoutAUnitRegistryIsNeverAchieved) {
    // Created before Init so that errors from there on are caught.
    Engine::LogCapture log;
    Objectives::AllWavesDestroyedObjective objective;
    objective.Init();
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::LastWaveSpawnedEvent());
    objective.Tick();
    objective.Tick();
    EXPECT_FALSE(objective.IsAchieved());
    // Two ticks leave one error between them, so a missing registry isn't reported again on the
    // second.
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.HasError("UnitManager"));
}

TEST_F(GameControllerTest, DamageObjectiveAchievesAtTheTargetAndAgainAfterIt) {
    int achieved = 0;
    using Core::EventsBus::Events::ObjectiveAchievedEvent;
    Core::EventsBus::EventBusController::I().Bus().Subscribe<ObjectiveAchievedEvent>(
        Engine::Delegate<void(const ObjectiveAchievedEvent&)>(&achieved, [&](const ObjectiveAchievedEvent&) {
            ++achieved;
        }));
    {
        // The inner scope destroys the objective before the final damage is sent.
        DamageDealedObjective objective(100.0f);
        objective.Init();
        // 60 stays below the target of 100; 40 more reaches it exactly, so equality counts. The
        // next 1 brings the sum to 101 and achieves again.
        UnitStats::OnDamage().Invoke(60.0f);
        EXPECT_EQ(achieved, 0);
        UnitStats::OnDamage().Invoke(40.0f);
        EXPECT_EQ(achieved, 1);
        UnitStats::OnDamage().Invoke(1.0f);
        EXPECT_EQ(achieved, 2);
        EXPECT_FLOAT_EQ(objective.CurrentDamage(), 101.0f);
    }
    // Gone objectives no longer listen.
    UnitStats::OnDamage().Invoke(500.0f);
    EXPECT_EQ(achieved, 2);
}
