/*
 * Checks how the menu prepares a duel's game set. SetUp builds the race service, the keeper of the
 * player's set and the provider; a test publishes a race choice, calls PrepareGameSet and reads
 * the sets that arrived on the bus from published. Further tests cover replacing a building in the
 * keeper's set and the restart event.
 */
#include "match/game_set_provider.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_set_ready_event.h"
#include "core/events_bus/events/restart_game_event.h"
#include "data/race_set.h"
#include "data/player_game_set.h"
#include "match/player_game_set_controller.h"
#include "progression/race_fixture.h"
#include "data/warleader.h"

using namespace Torvane;
using Core::EventsBus::Events::GameSetReadyEvent;

namespace {

/// The menu's pieces: race service, the player's set keeper and the provider over both races.
class GameSetProviderTest : public Testing::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        races.raceConfigs = {Engine::AssetRef<RaceConfig>(&kingdom), Engine::AssetRef<RaceConfig>(&immortals)};
        // The keeper comes up before the race service exists, which puts its waiting to the test.
        keeper = &Engine::World::CreateGameObject("PlayerGameSet").AddComponent<PlayerGameSetController>();
        Step(2);  // the keeper waits for the race service
        MakeService();
        Step(2);
        provider = &Engine::World::CreateGameObject("Provider").AddComponent<MainMenu::GameSetProvider>();
        // The provider holds a pointer to races, so a later change to that member reaches it.
        provider->raceSet = &races;
        provider->warleadersConfig = Testing::MakeWarleadersConfig();
        Step(1);
        // Collects each published set, so a test can also show that none was sent.
        Core::EventsBus::EventBusController::I().Bus().Subscribe<GameSetReadyEvent>(
            Engine::Delegate<void(const GameSetReadyEvent&)>(this, [this](const GameSetReadyEvent& e) {
                published.push_back(e.gameSet);
            }));
    }

    static void Choose(const RaceConfig& config) {
        RaceChosenEvent event;
        event.SetUserConfig(&config);
        Core::EventsBus::EventBusController::I().Bus().Publish(event);
    }

    Config::RaceSet races;
    PlayerGameSetController* keeper = nullptr;
    MainMenu::GameSetProvider* provider = nullptr;
    std::vector<Core::Data::GameSet> published;
};

}  // namespace

TEST_F(GameSetProviderTest, KeeperTakesTheRaceServicesSetOnceItExists) {
    ASSERT_NE(keeper->PlayerGameSet(), nullptr);
    EXPECT_EQ(keeper->PlayerGameSet()->Race(), Race::Kingdom);
}

TEST_F(GameSetProviderTest, WithoutARaceChoiceNothingIsPrepared) {
    Engine::LogCapture log;
    // Without a choice the method returns false, logs an error and publishes nothing.
    EXPECT_FALSE(provider->PrepareGameSet());
    EXPECT_TRUE(log.HasError("Race has not been chosen"));
    EXPECT_TRUE(published.empty());
}

TEST_F(GameSetProviderTest, OpponentPlaysTheOtherRaceWithItsWarleadersFirstLevel) {
    Choose(kingdom);
    ASSERT_TRUE(provider->PrepareGameSet());
    ASSERT_EQ(published.size(), 1u);
    // The user's side is the keeper's own shared set, compared by pointer.
    EXPECT_EQ(published[0].userGameSet, keeper->PlayerGameSet());
    const auto& bot = published[0].botGameSet;
    ASSERT_NE(bot, nullptr);
    // The choice was Kingdom, so of the two races Immortals is left for the opponent, along with
    // that race's castle.
    EXPECT_EQ(bot->Race(), Race::Immortals);
    EXPECT_EQ(bot->CastleConfig(), &immortalsCastle);
    EXPECT_EQ(bot->Warleader()->WarleadersStats(), Testing::StatsForLevel(1));
    EXPECT_TRUE(bot->IngameBuildingSet().empty());  // the opponent chooses its own
    // The choice is used up.
    Engine::LogCapture log;
    EXPECT_FALSE(provider->PrepareGameSet());
    EXPECT_TRUE(log.HasError("Race has not been chosen"));
}

TEST_F(GameSetProviderTest, ARaceSetWithoutASecondRaceGivesNoOpponent) {
    // Leaves only the chosen race, so no other remains for the opponent.
    races.raceConfigs = {Engine::AssetRef<RaceConfig>(&kingdom)};
    Choose(kingdom);
    Engine::LogCapture log;
    EXPECT_FALSE(provider->PrepareGameSet());
    EXPECT_TRUE(log.HasError("No suitable race config for bot"));
    EXPECT_TRUE(published.empty());
}

TEST_F(GameSetProviderTest, ChangeBuildingReplacesOneSlot) {
    // The set stores plain pointers, so both configs must outlive the keeper's use of them in this
    // test.
    Config::BaseBuildingConfig tent;
    tent.SetAssetIdentity("Tent", "BaseBuildingConfig");
    Config::BaseBuildingConfig aviary;
    aviary.SetAssetIdentity("GryphonAviary", "BaseBuildingConfig");
    keeper->PlayerGameSet()->SetIngameBuildingSet({&tent, &tent, &tent});
    keeper->ChangeBuilding(&aviary, 1);
    EXPECT_EQ(keeper->PlayerGameSet()->IngameBuildingSet(),
              (std::vector<Config::BaseBuildingConfig*>{&tent, &aviary, &tent}));
    // Three slots allow indexes 0 to 2, so 3 is out of range; a null building is refused even for
    // a valid slot.
    EXPECT_THROW(keeper->ChangeBuilding(&aviary, 3), std::invalid_argument);
    EXPECT_THROW(keeper->ChangeBuilding(nullptr, 0), std::invalid_argument);
}

TEST_F(GameSetProviderTest, StartNewGamePublishesRestart) {
    int restarts = 0;
    Core::EventsBus::EventBusController::I().Bus().Subscribe<RestartGameEvent>(
        Engine::Delegate<void(const RestartGameEvent&)>(&restarts, [&](const RestartGameEvent&) { ++restarts; }));
    // Restarting needs no race choice or prepared set first.
    provider->StartNewGame();
    EXPECT_EQ(restarts, 1);
}
