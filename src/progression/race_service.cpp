/*
 * Turns the stored race name into a game set and replaces that set when the choice may have
 * changed. Three paths lead to BuildGameSet: the start of the service, a load of the main menu,
 * and a race-chosen event, which brings its own configuration and has its race name stored for
 * later builds. Each build makes a new shared object, so a holder of an earlier set keeps that
 * one.
 */
#include "progression/race_service.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/manager_lookup.h"
#include "core/pref_keys.h"
#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "data/building_set.h"
#include "data/race_config.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"
#include "data/player_game_set.h"
#include "progression/user_progress_controller.h"
#include "data/warleader.h"

namespace Torvane {

using Core::EventsBus::EventBusController;

namespace {

constexpr std::string_view kKingdomName = "Kingdom";

// Any race other than Kingdom gets Warleader2, the same split that GetStandartBuildings makes.
Warleaders::WarleaderId WarleaderOf(Race race) {
    return race == Race::Kingdom ? Warleaders::WarleaderId::Warleader1 : Warleaders::WarleaderId::Warleader2;
}

}  // namespace

void RaceService::Start() {
    auto* states = Core::State::AppStateController::I();
    // The flag keeps a repeated Start from registering twice. Without a state controller the
    // service runs on unregistered.
    if (states && !registered) {
        states->GlobalManagerHolder().AddManager(this);
        registered = true;
    }
    if (!sceneManager) sceneManager = Core::FindManager<SceneManager>(Core::GlobalRegistry());
    ListenForRaceChoice();
    if (SceneManager* scenes = sceneManager.Get())
        scenes->OnSceneLoaded.Subscribe(Engine::Delegate(this, &RaceService::OnSceneLoaded));
    else
        Engine::Debug::LogError("RaceService: no scene manager; the user's set is not rebuilt in the main menu");
    // Done here too, so that a set is there without waiting for a main-menu load.
    BuildGameSet();
}

void RaceService::OnDestroy() {
    if (SceneManager* scenes = sceneManager.Get())
        scenes->OnSceneLoaded.Unsubscribe(Engine::Delegate(this, &RaceService::OnSceneLoaded));
    EventBusController::I().Bus().Unsubscribe<RaceChosenEvent>(Engine::Delegate(this, &RaceService::OnRaceChosen));
}

void RaceService::ListenForRaceChoice() {
    // The bus is emptied between states; when it was not, this keeps one subscription.
    auto& bus = EventBusController::I().Bus();
    bus.Unsubscribe<RaceChosenEvent>(Engine::Delegate(this, &RaceService::OnRaceChosen));
    bus.Subscribe<RaceChosenEvent>(Engine::Delegate(this, &RaceService::OnRaceChosen));
}

void RaceService::OnSceneLoaded(const std::string& sceneName) {
    ListenForRaceChoice();
    // Lowered first, so the flag stays false in other scenes and rises in the main menu only after
    // the rebuild has been tried.
    isChanged = false;
    if (sceneName != "MainMenu") return;
    BuildGameSet();
    isChanged = true;
}

void RaceService::OnRaceChosen(const RaceChosenEvent& event) {
    const RaceConfig* config = event.UserRaceConfig();
    if (!config) {
        Engine::Debug::LogError("RaceService: RaceChosenEvent without a race configuration (UserRaceConfig); ignored");
        return;
    }
    // Uses the event's configuration rather than the two editor fields, so the choice takes effect
    // at once. `isChanged` is left alone; only a main-menu load raises it.
    BuildGameSet(*config);
    Engine::PlayerPrefs::SetString(Core::PrefKeys::LastRace, config->RaceName());
}

void RaceService::BuildGameSet() {
    if (!Engine::PlayerPrefs::HasKey(Core::PrefKeys::LastRace))
        Engine::PlayerPrefs::SetString(Core::PrefKeys::LastRace, kKingdomName);
    // Only the exact text "Kingdom" selects allinceRaceConfig; any other stored name leads to
    // immortalRaceConfig.
    const bool kingdom = Engine::PlayerPrefs::GetString(Core::PrefKeys::LastRace) == kKingdomName;
    const RaceConfig* config = kingdom ? allinceRaceConfig : immortalRaceConfig;
    if (!config) {
        Engine::Debug::LogError("RaceService: {} is not set; the user's game set is not built",
                                kingdom ? "allinceRaceConfig" : "immortalRaceConfig");
        return;
    }
    BuildGameSet(*config);
}

void RaceService::BuildGameSet(const RaceConfig& config) {
    std::shared_ptr<Warleaders::Warleader> warleader;
    // Looked up for each build, so a controller registered after one build is picked up by the
    // next. Without a warleader the set is still built.
    auto* progress = Core::FindManager<Warleaders::UserProgressController>(Core::GlobalRegistry());
    if (progress) warleader = progress->GetUserWarleader(WarleaderOf(config.Race()));
    if (!warleader)
        Engine::Debug::LogError("RaceService: no warleader for race \"{}\" (no UserProgressController or no such "
                                "warleader); the game set has none",
                                config.RaceName());
    userGameSet = std::make_shared<PlayerGameSet>(config.Race(), config.CastleConfig(), std::move(warleader));
}

// Reads the race configuration and not the built set, so the answer does not depend on the user's
// choice. A missing configuration or collection gives an empty list.
std::vector<Config::BaseBuildingConfig*> RaceService::GetStandartBuildings(Race race) const {
    const RaceConfig* config = race == Race::Kingdom ? allinceRaceConfig : immortalRaceConfig;
    if (!config || !config->GlobalBuildingSet()) {
        Engine::Debug::LogError("RaceService: no globalBuildingSet for the race configuration of {}",
                                race == Race::Kingdom ? "Kingdom" : "Immortals");
        return {};
    }
    return config->GlobalBuildingSet()->BuildingConfigs();
}

}  // namespace Torvane
