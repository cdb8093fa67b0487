/*
 * Starts a duel straight from the launch scene, with the race, rating and opponent taken from one
 * shared set of options. Build creates the scene and the launcher behaviour; its Start runs a
 * coroutine that adds the set keepers a frame later, waits for them, prepares both players' sets
 * and changes to the match state. The sets travel by event: the provider announces them,
 * OnGameSetReady may swap the opponent, and the result goes into the game context. The options
 * have to be set before the coroutine reads them, and a failed preparation quits the application.
 */
#include "content/scenes/duel_launcher.h"

#include <memory>
#include <utility>

#include "buildings/building_set_service.h"
#include "content/scenes/launch_scene.h"
#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_set_ready_event.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/manager_lookup.h"
#include "core/pref_keys.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_game_state.h"
#include "data/race_config.h"
#include "data/race_set.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "match/game_assets.h"
#include "match/game_context.h"
#include "match/game_set_provider.h"
#include "data/player_game_set.h"
#include "match/player_game_set_controller.h"
#include "progression/race_service.h"
#include "progression/user_progress_controller.h"
#include "data/warleader.h"
#include "progression/warleaders_config.h"
#include "progression/warleaders_config_loader.h"

namespace Torvane::Content {

using namespace Torvane::Engine;
using Core::EventsBus::Events::GameSetReadyEvent;

namespace {

// One object for the whole program, created on first use, so the static setter works before a
// launcher exists.
DuelOptions& CurrentOptions() {
    static DuelOptions options;
    return options;
}

constexpr int kMaxWaitFrames = 120;  // for the launch objects to start

// A race other than Immortals gets the Kingdom's asset, so a new race needs its own case here.
const char* RaceAssetName(Torvane::Race race) {
    return race == Torvane::Race::Immortals ? "ImmortalsRace" : "KingdomRace";
}

// Looked up anew on each call, because the keeper does not exist until AddSetKeepers has run; null
// until it is found.
PlayerGameSetController* Keeper() { return Core::FindManager<PlayerGameSetController>(Core::GlobalRegistry()); }

}  // namespace

// The match is exact and case-sensitive: "kingdom" gives nothing.
std::optional<Torvane::Race> DuelLauncher::ParseRace(std::string_view text) {
    if (text == "Kingdom") return Torvane::Race::Kingdom;
    if (text == "Immortals") return Torvane::Race::Immortals;
    return std::nullopt;
}

void DuelLauncher::SetOptions(DuelOptions options) { CurrentOptions() = std::move(options); }
const DuelOptions& DuelLauncher::Options() { return CurrentOptions(); }

void DuelLauncher::Build() {
    BuildLaunchScene();
    // The launcher would pick the tutorial or the menu; the duel is entered here instead.
    if (GameObject* launcher = World::Find("AppLauncher")) World::DestroyImmediate(launcher);
    GameObject& launch = World::CreateGameObject("DuelLauncher");
    auto& provider = launch.AddComponent<MainMenu::GameSetProvider>();
    provider.raceSet = GameAssets::I().Find<Config::RaceSet>("Races");
    if (!provider.raceSet) Debug::LogError("{}: no RaceSet asset \"Races\"; the opponent has no race", kSceneName);
    provider.warleadersConfig = Warleaders::WarleadersConfigLoader::LoadShipped();
    // The provider is handed over here because PrepareGameSets fails without it.
    launch.AddComponent<DuelLauncher>().gameSetProvider = &provider;
}

void DuelLauncher::Start() { StartCoroutine(EnterDuel()); }

void DuelLauncher::AddSetKeepers() {
    // After the installer's frame, so the race service finds the user's progress.
    GameObject* app = World::Find("AppStateController");
    GameObject& races = World::CreateGameObject("RaceService");
    // Without the state controller's object both keepers stay roots; PrepareGameSets makes its own
    // check for the controller later.
    if (app) races.transform().SetParent(&app->transform(), false);
    auto& raceService = races.AddComponent<RaceService>();
    raceService.allinceRaceConfig = GameAssets::I().Find<RaceConfig>(RaceAssetName(Torvane::Race::Kingdom));
    raceService.immortalRaceConfig = GameAssets::I().Find<RaceConfig>(RaceAssetName(Torvane::Race::Immortals));
    GameObject& keeper = World::CreateGameObject("PlayerGameSetController");
    if (app) keeper.transform().SetParent(&app->transform(), false);
    keeper.AddComponent<PlayerGameSetController>();
}

Engine::Routine DuelLauncher::EnterDuel() {
    co_await NextFrame();
    AddSetKeepers();
    // The keeper takes its set from the race service once both have started.
    for (int frame = 0; frame < kMaxWaitFrames; ++frame) {
        PlayerGameSetController* keeper = Keeper();
        if (keeper && keeper->PlayerGameSet()) break;
        co_await NextFrame();
    }
    if (!PrepareGameSets()) {
        Debug::LogError("{}: the duel could not be prepared; quitting", kSceneName);
        Application::Quit();
        co_return;
    }
    // Not null here: PrepareGameSets has already returned false if the state controller is
    // missing.
    auto* states = Core::State::AppStateController::I();
    states->ChangeState(std::make_unique<Core::State::MainGameState>());
    launched = true;
}

// Works in a fixed order: rating, race choice, the user's set, then the provider's work on both
// sets. Each missing manager or race asset ends it with false before the provider is asked for
// anything.
bool DuelLauncher::PrepareGameSets() {
    auto* states = Core::State::AppStateController::I();
    PlayerGameSetController* keeper = Keeper();
    MainMenu::GameSetProvider* provider = gameSetProvider.Get();
    if (!states || !keeper || !provider) {
        Debug::LogError("{}: no AppStateController, PlayerGameSetController or GameSetProvider", kSceneName);
        return false;
    }
    // Stored before the provider runs, so the rating is in the preferences when the sets are
    // prepared.
    if (Options().rating) StoreRating(*Options().rating);
    const Torvane::Race race = Options().race;
    const RaceConfig* config = GameAssets::I().Find<RaceConfig>(RaceAssetName(race));
    if (!config) {
        Debug::LogError("{}: no RaceConfig asset \"{}\"", kSceneName, RaceAssetName(race));
        return false;
    }
    // What the menu's race buttons and building slots do.
    RaceChosenEvent chosen;
    chosen.SetUserConfig(config);
    Core::EventsBus::EventBusController::I().Bus().Publish(chosen);

    std::shared_ptr<Warleaders::Warleader> warleader;
    if (auto* progress = Core::FindManager<Warleaders::UserProgressController>(Core::GlobalRegistry()))
        warleader = progress->GetUserWarleader(race == Torvane::Race::Kingdom ? Warleaders::WarleaderId::Warleader1
                                                                               : Warleaders::WarleaderId::Warleader2);
    // A missing warleader is logged but does not stop the duel; the set is then made with a null
    // one.
    if (!warleader)
        Debug::LogError("{}: no warleader of race {} in the user's progress", kSceneName, config->RaceName());
    auto set = std::make_shared<PlayerGameSet>(race, config->CastleConfig(), std::move(warleader));
    set->SetIngameBuildingSet(BuildingSetService().GetIngameBuildingConfigs(race));
    // The keeper must hold the new set before PrepareGameSet is called below, or it would still
    // have the one it took at its start.
    keeper->SetGameSet(set);
    // The context hears the sets only after a scene load; here they are handed over directly.
    auto& bus = Core::EventsBus::EventBusController::I().Bus();
    // The subscription lasts for this one call only, so the event has to be published before
    // PrepareGameSet returns. The same object and method are named again to unsubscribe.
    bus.Subscribe<GameSetReadyEvent>(Engine::Delegate(this, &DuelLauncher::OnGameSetReady));
    const bool prepared = provider->PrepareGameSet();
    bus.Unsubscribe<GameSetReadyEvent>(Engine::Delegate(this, &DuelLauncher::OnGameSetReady));
    // The provider's own answer is not enough: the context must also have received a user set,
    // which shows that OnGameSetReady ran and found a context.
    return prepared && GameContext::I() && GameContext::I()->GameSet().userGameSet;
}

void DuelLauncher::StoreRating(int rating) {
    // A player of this standing has reached it at least once.
    Engine::PlayerPrefs::SetInt(Core::PrefKeys::PlayerScore, rating);
    // The best score only goes up: a rating of 500 leaves a stored 800 alone but raises a stored
    // 300 to 500.
    if (Engine::PlayerPrefs::GetInt(Core::PrefKeys::PlayerMaxScore, 0) < rating)
        Engine::PlayerPrefs::SetInt(Core::PrefKeys::PlayerMaxScore, rating);
}

// The opponent as the menu makes it (its race's castle, its warleader's first level), of the
// race asked for; null with an error when the assets lack it.
std::shared_ptr<PlayerGameSet> DuelLauncher::OpponentSet(Torvane::Race race) const {
    const RaceConfig* config = GameAssets::I().Find<RaceConfig>(RaceAssetName(race));
    const MainMenu::GameSetProvider* provider = gameSetProvider.Get();
    const auto id =
        race == Torvane::Race::Kingdom ? Warleaders::WarleaderId::Warleader1 : Warleaders::WarleaderId::Warleader2;
    // Stays null when the provider, its configuration or the warleader's entry is missing, so the
    // single check below covers all of them and also guards front() on the levels.
    const Warleaders::WarleaderConfig* entry = provider && provider->warleadersConfig
                                                   ? provider->warleadersConfig->GetWarleadersConfig(id)
                                                   : nullptr;
    if (!config || !entry || entry->Levels.empty()) {
        Debug::LogError("{}: no RaceConfig \"{}\" or no first level of its warleader; the opponent keeps its race",
                        kSceneName, RaceAssetName(race));
        return nullptr;
    }
    return std::make_shared<PlayerGameSet>(race, config->CastleConfig(),
                                           std::make_shared<Warleaders::Warleader>(entry->Levels.front().Stats));
}

void DuelLauncher::OnGameSetReady(const GameSetReadyEvent& event) {
    GameContext* context = GameContext::I();
    if (!context) return;
    // A copy, because the event is const and the opponent may be replaced.
    Core::Data::GameSet sets = event.gameSet;
    // Swaps only when a race was asked for and the provider's opponent has another one. If the
    // user plays Kingdom, Kingdom is asked for and the bot came as Immortals, it is replaced; a
    // bot that is already Kingdom stays as it is. A null from OpponentSet also keeps the
    // provider's opponent.
    if (const auto race = Options().opponentRace; race && sets.botGameSet && sets.botGameSet->Race() != *race)
        if (std::shared_ptr<PlayerGameSet> opponent = OpponentSet(*race)) sets.botGameSet = std::move(opponent);
    context->SetGameSet(std::move(sets));
}

}  // namespace Torvane::Content
