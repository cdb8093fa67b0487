/*
 * Prepares a match for tests and records what comes out of it. MatchFixture sets up the state
 * controller, a battle state and a game context with both players' sets. A test then supplies a
 * document, starts a controller, makes castles and reports their fall through the event bus.
 * Analytics names and game ends land in the fixture's vectors in order of arrival. Changing state
 * empties the bus, so a test changes state through Enter, which subscribes the recorder again.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics_service.h"
#include "buildings/castle.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/castle_destroyed_event.h"
#include "data/events/game_end_event.h"
#include "core/i_pauseble.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_castle_config.h"
#include "data/game_config_data.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "match/game_context.h"
#include "match/game_controller.h"
#include "data/player_game_set.h"
#include "support/game_fixture.h"

namespace Torvane::Testing {

/// A battle state that loads nothing.
class BattleState : public Core::State::AppState {
public:
    const char* Name() const override { return "BattleState"; }
};

/// Counts pause and continue calls.
class Freezable : public Engine::Behaviour, public Core::IPauseble {
public:
    void Pause() override { ++pauses; }
    void UnPause() override { ++unpauses; }
    int pauses = 0;
    int unpauses = 0;
};

/// A mode that plays the game context's document as it is.
class PlainGameController : public Core::GameController {
public:
    // SetDocument has to run first, because the lists are read from the context's current
    // configuration. The objectives must be created before InitObjectives can initialise them.
    void StartGame() override {
        const auto& config = GameContext::I()->GameConfig();
        CreateObjectivesFromData(config->Objectives, config->Restrictions);
        InitObjectives();
    }
    using Core::GameController::objectives;
};

/// One GameEndEvent as it arrived, with whether the match was paused at that moment.
struct EndRecord {
    bool clientWon;
    Race loserRace;
    bool timerEnd;
    // Taken inside the event handler, so it tells whether the pause was already in force when the
    // end was published; a check made after the publish could not.
    bool pausedAtPublish;
};

/// A state controller in a battle state, a game context holding a Kingdom user against an
/// Immortals opponent, recorded analytics and game ends.
class MatchFixture : public GameFixture {
protected:
    // The state controller must exist before Enter uses it, and the context before the game sets
    // go into it.
    void SetUp() override {
        GameFixture::SetUp();
        Engine::World::CreateGameObject("AppState").AddComponent<Core::State::AppStateController>();
        Enter(std::make_unique<BattleState>());
        Engine::World::CreateGameObject("GameContext").AddComponent<GameContext>();
        user = std::make_shared<PlayerGameSet>(Race::Kingdom, nullptr, nullptr);
        bot = std::make_shared<PlayerGameSet>(Race::Immortals, nullptr, nullptr);
        GameContext::I()->SetGameSet(Core::Data::GameSet(user, bot));
        // A string_view owns no characters, so each name is stored as a string of its own.
        AnalyticsService::SetSink([this](std::string_view name) { analytics.emplace_back(name); });
        castleConfig.SetAssetIdentity("TestCastle", "CastleConfig");
    }

    /// Changes state (which clears the bus) and listens for game ends again.
    void Enter(std::unique_ptr<Core::State::AppState> state) {
        Core::State::AppStateController::I()->ChangeState(std::move(state));
        RecordEnds();
    }

    // Call it once per cleared bus: a second subscription beside the first would record each end
    // twice.
    void RecordEnds() {
        using Core::EventsBus::Events::GameEndEvent;
        Core::EventsBus::EventBusController::I().Bus().Subscribe<GameEndEvent>(
            Engine::Delegate<void(const GameEndEvent&)>(this, [this](const GameEndEvent& e) {
                const Core::GameController* controller = Core::GameController::Current();
                // With no current controller the record says the match was not paused.
                ends.push_back({e.clientWon, e.loserRace, e.timerEnd, controller && controller->GamePaused()});
            }));
    }

    // Pairs each type with the value 0 and puts the result in the context as the new
    // configuration.
    static void SetDocument(std::vector<Data::ObjectiveType> objectives,
                            std::vector<Data::RestrictionType> restrictions) {
        Data::GameConfigData config;
        for (auto type : objectives) config.Objectives.push_back({type, 0});
        for (auto type : restrictions) config.Restrictions.push_back({type, 0});
        GameContext::I()->SetGameConfig(std::move(config));
    }

    /// A castle of `team`, initialised on its side's layer.
    Castle& MakeCastle(Torvane::Team team) {
        Engine::GameObject& object = Engine::World::CreateGameObject("Castle");
        // The layer number is the team's enum value, set before Init so that the castle is
        // initialised with its side already in place.
        object.SetLayer(static_cast<int>(team));
        Castle& castle = object.AddComponent<Castle>();
        Warleaders::WarleaderStats stats;
        stats.MoneyGainSpeed = 1000;
        castle.Init(castleConfig, stats);
        return castle;
    }

    // Publishes the destruction without damaging the castle, so a test picks the exact moment it
    // is heard.
    static void Fall(Castle& castle) {
        Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::CastleDestroyedEvent(castle));
    }

    template <typename T>
    static T& Make(const char* name) {
        return Engine::World::CreateGameObject(name).AddComponent<T>();
    }

    std::shared_ptr<PlayerGameSet> user;
    std::shared_ptr<PlayerGameSet> bot;
    CastleConfig castleConfig;
    std::vector<std::string> analytics;
    std::vector<EndRecord> ends;
};

}  // namespace Torvane::Testing
