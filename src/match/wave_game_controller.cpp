/*
 * Drives one campaign wave level from scene start to its single result. Start hands the level's
 * schedule to the waves controller; StartGame then builds the player's set, the objectives, the
 * user side and the opponent, and sets the waves going last. The end of the match comes back over
 * the event bus: progress is stored, play stops, and a first win puts the award panel in front of
 * the end screen until the panel reports that it has finished. The listening flags record which
 * subscriptions must be undone, and resultHandled separates a level in play from a decided one.
 */
#include "match/wave_game_controller.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "analytics/analytics_service.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/game_end_event.h"
#include "core/events_bus/events/game_set_ready_event.h"
#include "core/pref_keys.h"
#include "core/state/app_state_controller.h"
#include "core/state/main_menu_state.h"
#include "data/base_building_config.h"
#include "data/race.h"
#include "data/waves_level_config_data.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/player_prefs.h"
#include "match/game_context.h"
#include "match/i_pve_opponent.h"
#include "match/player_game_set.h"
#include "match/waves_controller.h"
#include "player/user_controller.h"
#include "progression/campaign_data_service.h"
#include "progression/user_progress_controller.h"
#include "progression/warleader.h"
#include "progression/warleader_level_award_provider.h"
#include "ui/awards_panel.h"

namespace Torvane::Core {

using EventsBus::EventBusController;
using EventsBus::Events::GameEndEvent;
using EventsBus::Events::GameSetReadyEvent;

namespace {

// The cast to unsigned char matters: std::isspace is undefined for negative values, which a plain
// char can hold for non-ASCII bytes.
std::string WithoutWhiteSpace(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) out.push_back(c);
    return out;
}

// Level 4 with "won" gives "PVE_level_4_won".
std::string LevelEvent(int levelId, const char* what) {
    return "PVE_level_" + std::to_string(levelId) + "_" + what;
}

}  // namespace

// Only the configuration's name is stripped, not the level's: a configuration called "Stone Tower"
// is found by "StoneTower" but not by "Stone Tower". A name listed twice yields its configuration
// twice, and null entries in `all` are passed over.
std::vector<Config::BaseBuildingConfig*> WaveGameController::LevelBuildings(
    const std::vector<std::string>& names, const std::vector<Config::BaseBuildingConfig*>& all) {
    std::vector<Config::BaseBuildingConfig*> found;
    for (const std::string& name : names)
        for (Config::BaseBuildingConfig* config : all)
            if (config && WithoutWhiteSpace(config->Name()) == name) {
                found.push_back(config);
                break;
            }
    return found;
}

// Looked up anew on each call instead of being kept. Null without a game context or when the
// context holds no wave level, so callers test it before use.
const Torvane::Data::WavesLevelConfigData* WaveGameController::Level() {
    const GameContext* context = GameContext::I();
    return context && context->WaveLevelConfig() ? &*context->WaveLevelConfig() : nullptr;
}

// Null when there is no app state controller or the manager is not registered; callers then go on
// without a warleader or rewards.
Warleaders::UserProgressController* WaveGameController::UserProgress() {
    auto* states = State::AppStateController::I();
    return states ? states->GlobalManagerHolder().GetManager<Warleaders::UserProgressController>() : nullptr;
}

void WaveGameController::Awake() {
    GameController::Awake();
    EventBusController::I().Bus().Subscribe<GameEndEvent>(
        Engine::Delegate(this, &WaveGameController::OnGameEndEventHandler));
    // Tells OnDestroy that there is a subscription to undo; an object destroyed before its Awake
    // has none.
    listeningToEnd = true;
}

void WaveGameController::Start() {
    if (const GameContext* context = GameContext::I()) gameSet = context->GameSet();
    // Only the error is wanted here. The controller is not stored, and later steps look it up
    // again.
    if (!UserProgress())
        Engine::Debug::LogError("WaveGameController '{}': no UserProgressController in the global registry; the "
                                "level has no warleader and gives no rewards",
                                name());
    const Torvane::Data::WavesLevelConfigData* level = Level();
    if (!level) {
        Engine::Debug::LogError("WaveGameController '{}': the game context holds no wave level (WaveLevelConfig); "
                                "the level has no waves",
                                name());
        return;
    }
    // Has to happen before StartGame, whose last step starts the schedule given here.
    if (WavesController* waves = wavesController.Get()) waves->Init(level->WavesEvents);
}

// Each delegate is rebuilt from the same object and method as at subscription, which is what
// identifies the entry to remove. The panel may be gone already, hence the second test. The base
// class is torn down last.
void WaveGameController::OnDestroy() {
    if (listeningToEnd)
        EventBusController::I().Bus().Unsubscribe<GameEndEvent>(
            Engine::Delegate(this, &WaveGameController::OnGameEndEventHandler));
    listeningToEnd = false;
    if (listeningToPanel)
        if (UI::AwardsPanel* panel = awardsPanel.Get())
            panel->OnFinish.Unsubscribe(Engine::Delegate(this, &WaveGameController::OnAwardPanelFinish));
    listeningToPanel = false;
    GameController::OnDestroy();
}

void WaveGameController::InitGameSet() {
    const GameContext* context = GameContext::I();
    const Torvane::Data::WavesLevelConfigData* level = Level();
    std::vector<Config::BaseBuildingConfig*> buildings;
    // Without a context or a level the list stays empty and the player starts with no buildings to
    // choose from.
    if (context && level) buildings = LevelBuildings(level->Buildings, context->BuildingsConfig());
    std::shared_ptr<Warleaders::Warleader> warleader;
    if (Warleaders::UserProgressController* progress = UserProgress())
        warleader = progress->GetUserWarleader(Warleaders::WarleaderId::Warleader1);
    // Only reported: the set is still built, with a null castle.
    if (!castleConfig)
        Engine::Debug::LogError("WaveGameController '{}': castleConfig is not set; the player has no castle", name());
    auto user = std::make_shared<PlayerGameSet>(Race::Kingdom, castleConfig, std::move(warleader));
    user->SetIngameBuildingSet(std::move(buildings));
    // The opponent's set is read before SetGameSet below replaces the context's whole set; the
    // other way round it would have to survive the replacement.
    std::shared_ptr<PlayerGameSet> bot = context ? context->GameSet().botGameSet : nullptr;
    gameSet = Data::GameSet(std::move(user), std::move(bot));
    if (GameContext* writable = GameContext::I()) writable->SetGameSet(gameSet);
}

void WaveGameController::NotifyGameSetReady() {
    EventBusController::I().Bus().Publish(GameSetReadyEvent(gameSet.userGameSet, gameSet.botGameSet));
}

// The order carries the dependencies. InitGameSet comes first because it always creates
// userGameSet, which is dereferenced below without a test. Objectives are created from the level's
// data before they are initialised. Listeners hear of the set once the user and the opponent are
// initialised, and the waves start after everything that has to meet them.
void WaveGameController::StartGame() {
    InitGameSet();
    if (const Torvane::Data::WavesLevelConfigData* level = Level())
        CreateObjectivesFromData(level->Objectives, level->Restrictions);
    InitObjectives();
    if (UserController* user = userController.Get()) {
        user->Init(*gameSet.userGameSet, gameSet.userGameSet->IngameBuildingSet());
        user->StartGame();
    } else {
        Engine::Debug::LogError("WaveGameController '{}': userController is not set", name());
    }
    if (IPVEOpponent* opponent = pveAIController.Get()) opponent->Init();
    NotifyGameSetReady();
    if (WavesController* waves = wavesController.Get()) waves->StartWaves();
}

void WaveGameController::StopGame() {
    GameController::StopGame();
    if (UserController* user = userController.Get()) user->StopGame();
}

// The event goes out before the base abort, while the level is still looked up from the context.
// Without a level only the base abort runs.
void WaveGameController::AbortGame() {
    // Leaving the end screens of a decided level is no abort.
    if (!resultHandled)
        if (const Torvane::Data::WavesLevelConfigData* level = Level())
            AnalyticsService::SendEvent(LevelEvent(level->LevelId, "aborted"));
    GameController::AbortGame();
}

void WaveGameController::GiveRewards(const std::vector<Config::BuildingType>& buildingRewards,
                                     const std::vector<Torvane::Data::UnitType>& unitRewards) {
    Warleaders::UserProgressController* progress = UserProgress();
    if (!progress) {
        Engine::Debug::LogError("WaveGameController '{}': no UserProgressController; the level's rewards are not given",
                                name());
        return;
    }
    for (Config::BuildingType type : buildingRewards) progress->GiveUserBuilding({type});
    for (Torvane::Data::UnitType type : unitRewards) progress->GiveUserUnit({type});
}

void WaveGameController::OnGameEndEventHandler(const GameEndEvent& gameEndEvent) {
    // Set before any other work, so a second end event, even one raised while this one is being
    // handled, cannot grant rewards twice or turn a win into a loss.
    if (resultHandled) return;  // one level, one result
    resultHandled = true;
    matchEnded = true;
    const Torvane::Data::WavesLevelConfigData* level = Level();
    if (!level) {
        Engine::Debug::LogError("WaveGameController '{}': the match ended without a wave level in the game context; "
                                "nothing is recorded",
                                name());
        StopGame();
        return;
    }
    const int id = level->LevelId;
    const bool won = gameEndEvent.clientWon;
    int experienceBefore = 0, nextLevelExperience = 0;
    bool newLevel = false;
    {
        // The win, its rewards and its experience are stored together: a run killed on the way
        // is before the win or after it, never half-way.
        Engine::PlayerPrefs::Batch batch;
        Services::CampaignDataService campaign;
        if (won) {
            // The old status has to be read before it is set to Played below, or no win would
            // count as the first. Winning a level again skips the rewards, the experience and the
            // award panel.
            if (campaign.GetLevelStatus(id) != LevelStatus::Played) {
                GiveRewards(level->RewardBuildings, level->RewardUnits);
                firstWin = true;
            }
            campaign.SetLevelStatus(id, LevelStatus::Played);
            // Only a Closed level is opened, so progress is not undone: the first win of level 3
            // opens level 4, while winning level 3 again leaves a level 4 that is already Played
            // as it is.
            if (campaign.GetLevelStatus(id + 1) == LevelStatus::Closed) campaign.SetLevelStatus(id + 1, LevelStatus::Open);
        }
        if (firstWin)
            if (Warleaders::UserProgressController* progress = UserProgress())
                if (auto warleader = progress->GetUserWarleader(Warleaders::WarleaderId::Warleader1)) {
                    // Both figures are taken before the experience is added, because the award
                    // panel shows the state before the win next to the amount gained. Without a
                    // warleader they stay 0 and newLevel stays false.
                    experienceBefore = warleader->Experience();
                    nextLevelExperience = warleader->NextLevelExperience();
                    progress->GiveWarleaderExperience(warleader->Id(), level->Experience, newLevel);
                }
    }
    AnalyticsService::SendEvent(LevelEvent(id, won ? "won" : "lose"));
    // Runs after the batch's scope has closed, so stopping the match is not part of the stored
    // group.
    StopGame();
    if (!firstWin) return;  // the end-of-match screen shows itself
    ShowAwards(*level, experienceBefore, nextLevelExperience, newLevel);
}

void WaveGameController::ShowAwards(const Torvane::Data::WavesLevelConfigData& level, int experienceBefore,
                                    int nextLevelExperience, bool newLevel) {
    UI::AwardsPanel::ViewModel model;
    model.PlayerWon = true;
    model.PVELevel = level.LevelId;
    model.WarleaderExperience = experienceBefore;
    model.WarleaderGivenExperience = level.Experience;
    model.WarleaderNextLevelExperience = nextLevelExperience;
    model.NewLevelAchieved = newLevel;
    model.BuildingsRewards = level.RewardBuildings;
    model.UnitsRewards = level.RewardUnits;
    if (Warleaders::UserProgressController* progress = UserProgress())
        if (auto warleader = progress->GetUserWarleader(Warleaders::WarleaderId::Warleader1)) {
            // Read after the experience was given, so this is the level reached, whereas the
            // experience figures passed in date from before the win.
            model.WarleaderLevel = warleader->Level();
            model.Race = warleader->Id() != Warleaders::WarleaderId::Warleader1 ? Race::Immortals : Race::Kingdom;
            if (const auto* config = warleader->Config()) {
                model.WarleaderSprite = config->Avatar;
                // Level n has its stats at index n - 1. On reaching level 3 the awards come from
                // comparing Levels[1] with Levels[2]. The bounds keep level 1 from reading index
                // -1 and a level beyond the table from reading past its end.
                const int at = warleader->Level();
                if (newLevel && at >= 2 && at <= static_cast<int>(config->Levels.size()))
                    model.WarleaderAwardsData = Warleaders::WarleaderLevelAwardProvider::GetAwardsFromLevelUp(
                        config->Levels[at - 2].Stats, config->Levels[at - 1].Stats);
            }
        }
    std::vector<Warleaders::AwardData> special;
    // Independent of the level's own rewards: level 8 adds the second race, level 4 adds PVP. On
    // other levels AwardsData keeps its default.
    if (level.LevelId == kSecondRaceLevel) special.push_back({Awards::AwardType::ImmortalsUnlocked, 0, 0.0f});
    if (level.LevelId == kDuelUnlockLevel) special.push_back({Awards::AwardType::PVPUnlocked, 0, 0.0f});
    if (!special.empty()) model.AwardsData = std::move(special);

    UI::AwardsPanel* panel = awardsPanel.Get();
    // Returning before the end screen is hidden keeps it visible; otherwise nothing would bring it
    // back.
    if (!panel) {
        Engine::Debug::LogError("WaveGameController '{}': awardsPanel is not set; the end-of-match screen shows at once",
                                name());
        return;
    }
    SetEndScreenShown(false);
    panel->Init(std::move(model));
    // Subscribed before Show, so a finish raised during Show is not missed. The flag prevents a
    // second subscription, which would run the handler twice.
    if (!listeningToPanel) panel->OnFinish.Subscribe(Engine::Delegate(this, &WaveGameController::OnAwardPanelFinish));
    listeningToPanel = true;
    panel->Show();
}

void WaveGameController::OnAwardPanelFinish() {
    const Torvane::Data::WavesLevelConfigData* level = Level();
    // 0 stands for no level and equals neither unlock constant, so no menu change follows.
    const int id = level ? level->LevelId : 0;
    if (UI::AwardsPanel* panel = awardsPanel.Get()) {
        panel->OnFinish.Unsubscribe(Engine::Delegate(this, &WaveGameController::OnAwardPanelFinish));
        panel->Close();
    }
    listeningToPanel = false;
    // The end screen returns in every case. After that, level 4 without the DuelTutorial key, or
    // level 8 without the WarleaderTutorial key, moves on to the main menu; with the key present
    // the player stays on the end screen.
    SetEndScreenShown(true);
    // The menu's tutorial of what this level opened runs in the main menu.
    if ((id == kDuelUnlockLevel && !Engine::PlayerPrefs::HasKey(PrefKeys::DuelTutorial)) ||
        (id == kSecondRaceLevel && !Engine::PlayerPrefs::HasKey(PrefKeys::WarleaderTutorial)))
        if (auto* states = State::AppStateController::I())
            states->ChangeState(std::make_unique<State::MainMenuState>());
}

void WaveGameController::SetEndScreenShown(bool shown) {
    if (Engine::GameObject* canvas = gameEndCanvas.Get())
        canvas->SetActive(shown);
    else
        Engine::Debug::LogError("WaveGameController '{}': gameEndCanvas is not set", name());
}

}  // namespace Torvane::Core
