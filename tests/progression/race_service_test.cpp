/*
 * Tests how RaceService chooses the player's race and builds the matching game set of race, castle
 * and warleader. At start the service reads the stored race name; later a RaceChosenEvent stores a
 * new name and rebuilds the set. Scene loads make it subscribe again, since the bus is emptied
 * between states, and the main menu also triggers a rebuild. Most tests therefore call
 * MakeService, then Step, and only then publish events or invoke scene loads.
 */
#include "progression/race_service.h"

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/pref_keys.h"
#include "engine/storage/player_prefs.h"
#include "data/player_game_set.h"
#include "progression/race_fixture.h"

using namespace Torvane;
using Warleaders::WarleaderId;

namespace {

class RaceServiceTest : public Testing::RaceFixture {
protected:
    // Publishes the event the way a player's choice would arrive. The event carries a pointer, so
    // the configuration has to outlive the call.
    static void Choose(const RaceConfig& config) {
        RaceChosenEvent event;
        event.SetUserConfig(&config);
        Core::EventsBus::EventBusController::I().Bus().Publish(event);
    }
    static std::string LastRace() { return Engine::PlayerPrefs::GetString(Core::PrefKeys::LastRace); }
};

}  // namespace

TEST_F(RaceServiceTest, FirstStartStoresKingdomAndBuildsItsSet) {
    RaceService& service = MakeService();
    // The game set is built during this step, not inside MakeService.
    Step(1);
    EXPECT_EQ(LastRace(), "Kingdom");
    auto set = service.GetUserGameSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Race(), Race::Kingdom);
    EXPECT_EQ(set->CastleConfig(), &kingdomCastle);
    EXPECT_EQ(set->Warleader(), WarleaderOf(WarleaderId::Warleader1));
    // The service also registers itself globally, so other code can find it without a reference.
    EXPECT_EQ(Core::State::AppStateController::I()->GlobalManagerHolder().GetManager<RaceService>(), &service);
}

TEST_F(RaceServiceTest, StoredRaceNamePicksTheSet) {
    struct Case {
        const char* stored;
        Race race;
        WarleaderId warleader;
    };
    // Anything that is not Kingdom's name selects Immortals.
    const Case cases[] = {{"Kingdom", Race::Kingdom, WarleaderId::Warleader1},
                          {"Immortals", Race::Immortals, WarleaderId::Warleader2},
                          {"kingdom", Race::Immortals, WarleaderId::Warleader2},
                          {"", Race::Immortals, WarleaderId::Warleader2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Engine::PlayerPrefs::SetString(Core::PrefKeys::LastRace, c.stored);
        RaceService& service = MakeService();
        Step(1);
        ASSERT_NE(service.GetUserGameSet(), nullptr);
        EXPECT_EQ(service.GetUserGameSet()->Race(), c.race);
        EXPECT_EQ(service.GetUserGameSet()->Warleader(), WarleaderOf(c.warleader));
        // Each case removes its service before the next one is made, so two services never compete
        // for the registry and the events.
        Engine::World::DestroyImmediate(&service.gameObject());
    }
}

TEST_F(RaceServiceTest, ChoosingARaceStoresItsNameAndRebuildsTheSet) {
    RaceService& service = MakeService();
    Step(1);
    Choose(immortals);
    EXPECT_EQ(LastRace(), "Immortals");
    EXPECT_EQ(service.GetUserGameSet()->Race(), Race::Immortals);
    EXPECT_EQ(service.GetUserGameSet()->CastleConfig(), &immortalsCastle);
    EXPECT_EQ(service.GetUserGameSet()->Warleader(), WarleaderOf(WarleaderId::Warleader2));

    // The next start builds the chosen race's set.
    Engine::World::DestroyImmediate(&service.gameObject());
    RaceService& next = MakeService();
    Step(1);
    EXPECT_EQ(next.GetUserGameSet()->Race(), Race::Immortals);
}

TEST_F(RaceServiceTest, EverySceneLoadListensAgainAndTheMenuRebuildsTheSet) {
    RaceService& service = MakeService();
    Step(1);
    Core::EventsBus::EventBusController::I().Clear();  // a state change
    scenes->OnSceneLoaded.Invoke("MainScene");
    // An ordinary scene leaves the flag unset. That the service listens again shows in the choice
    // published next.
    EXPECT_FALSE(service.IsChanged());
    Choose(immortals);
    EXPECT_EQ(service.GetUserGameSet()->Race(), Race::Immortals);

    // Holding the old set keeps its memory in use, so a new set cannot land on the same address
    // and the pointer comparison below is reliable.
    const auto before = service.GetUserGameSet();
    scenes->OnSceneLoaded.Invoke("MainMenu");
    EXPECT_TRUE(service.IsChanged());
    EXPECT_NE(service.GetUserGameSet(), before);  // a new set
    EXPECT_EQ(service.GetUserGameSet()->Race(), Race::Immortals);
    scenes->OnSceneLoaded.Invoke("PVE3");
    // The flag describes the latest scene load, so leaving the menu sets it back to false.
    EXPECT_FALSE(service.IsChanged());

    // Listening again in the same bus hears each choice once.
    int heard = 0;
    Core::EventsBus::EventBusController::I().Bus().Subscribe<RaceChosenEvent>(
        Engine::Delegate<void(const RaceChosenEvent&)>(&heard, [&](const RaceChosenEvent&) { ++heard; }));
    // One subscription is the test's own and the other is the service's. Three scene loads since
    // the bus was cleared have not added more, so a choice is not handled several times.
    EXPECT_EQ(Core::EventsBus::EventBusController::I().ConcreteBus().SubscriptionCount<RaceChosenEvent>(), 2u);
}

TEST_F(RaceServiceTest, StandardBuildingsComeFromTheRacesCollection) {
    Config::BaseBuildingConfig tent;
    tent.SetAssetIdentity("Tent", "BaseBuildingConfig");
    Config::BaseBuildingConfig graveyard;
    graveyard.SetAssetIdentity("Graveyard", "BaseBuildingConfig");
    kingdomSet.SetConfigs({&tent});
    immortalsSet.SetConfigs({&graveyard});
    RaceService& service = MakeService();
    // No Step comes before this, because the lookup reads the building sets straight from the
    // configurations.
    EXPECT_EQ(service.GetStandartBuildings(Race::Kingdom), (std::vector<Config::BaseBuildingConfig*>{&tent}));
    EXPECT_EQ(service.GetStandartBuildings(Race::Immortals), (std::vector<Config::BaseBuildingConfig*>{&graveyard}));
    // As with stored names, whatever is not Kingdom falls to Immortals, so None returns the
    // graveyard list.
    EXPECT_EQ(service.GetStandartBuildings(Race::None), (std::vector<Config::BaseBuildingConfig*>{&graveyard}));
}

TEST_F(RaceServiceTest, AChoiceWithoutAConfigurationChangesNothing) {
    RaceService& service = MakeService();
    Step(1);
    const auto before = service.GetUserGameSet();
    Engine::LogCapture log;
    Core::EventsBus::EventBusController::I().Bus().Publish(RaceChosenEvent());
    // Comparing the pointers shows that the set was not even rebuilt with equal contents.
    EXPECT_EQ(service.GetUserGameSet(), before);
    EXPECT_EQ(LastRace(), "Kingdom");
    EXPECT_TRUE(log.HasError("UserRaceConfig"));
}
