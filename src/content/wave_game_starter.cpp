/*
 * Starts a wave level without going through the main menu. StartLevel looks the level up and makes
 * it current, StartWaveGame takes the one already current, and both end in PrepareAndEnter. There
 * a temporary provider hears the player's race over the event bus and prepares the game sets, a
 * catcher passes them to the game context, and only then does the state change.
 */
#include "content/wave_game_starter.h"

#include <memory>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/game_set_ready_event.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/state/app_state_controller.h"
#include "core/state/pve_state.h"
#include "data/race_config.h"
#include "data/race_set.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "match/game_assets.h"
#include "match/game_context.h"
#include "match/game_set_provider.h"
#include "match/player_game_set.h"
#include "match/player_game_set_controller.h"
#include "progression/warleaders_config_loader.h"

namespace Torvane::Content {

using Core::EventsBus::Events::GameSetReadyEvent;

namespace {

constexpr const char* kWhat = "WaveGameStarter";

// Gives the first loaded configuration of the race, or null when there is none.
const RaceConfig* RaceConfigOf(Torvane::Race race) {
    for (RaceConfig* config : GameAssets::I().All<RaceConfig>())
        if (config->Race() == race) return config;
    return nullptr;
}

// The context hears the sets only after a scene load of its own; here they are handed over.
struct SetCatcher {
    void OnGameSetReady(const GameSetReadyEvent& event) {
        if (GameContext* context = GameContext::I()) context->SetGameSet(event.gameSet);
        // Set whether or not a context was there: it records that the event arrived, which
        // PrepareAndEnter checks afterwards.
        caught = true;
    }
    bool caught = false;
};

}  // namespace

bool WaveGameStarter::StartWaveGame() { return PrepareAndEnter(); }

bool WaveGameStarter::StartLevel(int levelId) {
    GameContext* context = GameContext::I();
    if (!context) {
        Engine::Debug::LogError("{}: no game context; level {} cannot be started", kWhat, levelId);
        return false;
    }
    for (const Data::WavesLevelConfigData& level : context->WaveLevelsData())
        if (level.LevelId == levelId) {
            // The level stays the current one even if the preparation below fails.
            context->SetWaveConfigLevel(level);
            return PrepareAndEnter();
        }
    Engine::Debug::LogError("{}: no wave level document with LevelId {}", kWhat, levelId);
    return false;
}

bool WaveGameStarter::PrepareAndEnter() {
    auto* states = Core::State::AppStateController::I();
    GameContext* context = GameContext::I();
    // The context must already hold a wave level, as its LevelId is used for both the error text
    // and the new state.
    if (!states || !context || !context->WaveLevelConfig()) {
        Engine::Debug::LogError("{}: no state controller, game context or current wave level", kWhat);
        return false;
    }
    const auto* keeper = states->GlobalManagerHolder().GetManager<PlayerGameSetController>();
    // Falls back to Kingdom when there is no keeper or it holds no game set yet.
    const Torvane::Race race =
        keeper && keeper->PlayerGameSet() ? keeper->PlayerGameSet()->Race() : Torvane::Race::Kingdom;

    // The menu's provider, for this one preparation: it hears the race choice from now on.
    Engine::GameObject& object = Engine::World::CreateGameObject("GameSetProvider");
    auto& provider = object.AddComponent<MainMenu::GameSetProvider>();
    provider.raceSet = GameAssets::I().Find<Config::RaceSet>("Races");
    provider.warleadersConfig = Warleaders::WarleadersConfigLoader::LoadShipped();
    auto& bus = Core::EventsBus::EventBusController::I().Bus();
    // Published after the provider was added and before PrepareGameSet, so the provider knows the
    // race when it builds the sets.
    RaceChosenEvent chosen;
    chosen.SetUserConfig(RaceConfigOf(race));
    bus.Publish(chosen);
    SetCatcher catcher;
    // The catcher lives on this stack frame, so it must leave the bus before the function returns.
    // It therefore sees only a set announced while PrepareGameSet is running.
    bus.Subscribe<GameSetReadyEvent>(Engine::Delegate(&catcher, &SetCatcher::OnGameSetReady));
    const bool prepared = provider.PrepareGameSet();
    bus.Unsubscribe<GameSetReadyEvent>(Engine::Delegate(&catcher, &SetCatcher::OnGameSetReady));
    // Destroyed before the result is checked, so the temporary provider goes away on failure too.
    Engine::World::Destroy(object);
    // Both conditions are needed: a preparation that reports success without announcing a set
    // would start the level with nothing newly handed to the context.
    if (!prepared || !catcher.caught) {
        Engine::Debug::LogError("{}: the game sets of level {} could not be prepared", kWhat,
                                context->WaveLevelConfig()->LevelId);
        return false;
    }
    states->ChangeState(std::make_unique<Core::State::PVEState>(context->WaveLevelConfig()->LevelId));
    return true;
}

}  // namespace Torvane::Content
