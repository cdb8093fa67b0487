/*
 * Keeps the player's progress record in memory, changes the rating and the cards when a match
 * ends, and saves the record along the way. Awake registers the object and loads the record; Start
 * then looks up the other managers and listens for GameEndEvent, renewing that subscription after
 * each scene load. OnGameEnd adjusts the rating and, when no card pool is set, deals a card
 * through DealCard. The setters, quitting and destruction save as well.
 */
#include "progression/player_progress.h"

#include <algorithm>
#include <utility>

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_end_event.h"
#include "core/save_manager.h"
#include "core/scene_manager.h"
#include "core/state/app_state_controller.h"
#include "engine/core/application.h"
#include "engine/core/debug.h"
#include "progression/talant_pool_manager.h"
#include "progression/talants_generator.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::GameEndEvent;

void PlayerProgress::Awake() {
    if (auto* states = Core::State::AppStateController::I()) {
        states->GlobalManagerHolder().AddManager(this);
        registered = true;
    } else {
        Engine::Debug::LogError("PlayerProgress: no AppStateController to register with");
    }
    Load();
}

void PlayerProgress::Load() {
    const std::string appVersion = Engine::Application::version();
    // A file that does not parse is moved aside by the save manager and reads as none.
    if (std::optional<PlayerData> stored = SaveManager::Load<PlayerData>(playerProgressFileName)) {
        data = std::move(*stored);
        bool changed = data.Normalise();
        if (changed)
            Engine::Debug::LogError("PlayerProgress: \"{}\" had lists of the wrong length; completed with defaults",
                                    playerProgressFileName);
        if (data.version != appVersion) {
            // Talents, cards and the rating were earned; a new version of the game keeps them.
            Engine::Debug::Log("PlayerProgress: \"{}\" was written by version \"{}\"; kept for version \"{}\"",
                               playerProgressFileName, data.version, appVersion);
            data.version = appVersion;
            changed = true;
        }
        // A record that needed no repair and has the current version is not written back.
        if (changed) Save();
        return;
    }
    data = PlayerData::New(appVersion);
    if (TalantsGenerator* talents = generator.Get()) talents->ResetConfigs();
    Save();
}

void PlayerProgress::Start() {
    auto* states = Core::State::AppStateController::I();
    if (states) {
        generator = states->GlobalManagerHolder().GetManager<TalantsGenerator>();
        if (!sceneManager) sceneManager = states->GlobalManagerHolder().GetManager<SceneManager>();
    }
    ListenForGameEnd();
    if (SceneManager* scenes = sceneManager.Get())
        scenes->OnSceneLoaded.Subscribe(Engine::Delegate(this, &PlayerProgress::OnSceneLoaded));
    else
        Engine::Debug::LogError("PlayerProgress: no scene manager; match ends are heard in the first scene only");
}

// Removing the delegate before adding it leaves one subscription whether or not the bus still
// holds the earlier one. With two, a single match end would change the rating twice.
void PlayerProgress::ListenForGameEnd() {
    auto& bus = EventBusController::I().Bus();
    bus.Unsubscribe<GameEndEvent>(Engine::Delegate(this, &PlayerProgress::OnGameEnd));
    bus.Subscribe<GameEndEvent>(Engine::Delegate(this, &PlayerProgress::OnGameEnd));
}

void PlayerProgress::OnSceneLoaded(const std::string&) { ListenForGameEnd(); }

void PlayerProgress::OnApplicationQuit() { Save(); }

// Both subscriptions are bound to this object, so they are removed before it goes away.
void PlayerProgress::OnDestroy() {
    Save();
    if (SceneManager* scenes = sceneManager.Get())
        scenes->OnSceneLoaded.Unsubscribe(Engine::Delegate(this, &PlayerProgress::OnSceneLoaded));
    EventBusController::I().Bus().Unsubscribe<GameEndEvent>(Engine::Delegate(this, &PlayerProgress::OnGameEnd));
}

bool PlayerProgress::Save() { return SaveManager::Save(playerProgressFileName, data); }

// The list is stored as given, since Normalise runs only in Load. Callers must pass one level per
// unit kind, in the order of the kinds; the same goes for the weights in SetWeigths.
void PlayerProgress::SetTalants(std::vector<int> levels) {
    data.TalantLevels = std::move(levels);
    Save();
}

void PlayerProgress::SetWeigths(std::vector<int> weights) {
    data.Weights = std::move(weights);
    Save();
}

void PlayerProgress::OnGameEnd(const GameEndEvent& gameEndEvent) {
    // A loss takes at most what is there, so the rating stops at 0: with a delta of 30, a rating
    // of 20 drops to 0, not to -10.
    if (gameEndEvent.clientWon)
        data.Rating += ratingDelta;
    else
        data.Rating -= std::min(ratingDelta, data.Rating);
    // A pool on screen deals the card itself, on its own countdown.
    if (!cardPool) DealCard(newCardSeconds);
    // DealCard saves by itself; this call is what stores the new rating when a pool is set and
    // DealCard is skipped.
    Save();
}

// Brings the running countdown up to date, then puts a card into the first free slot. The result
// is false when no slot is free, but the updated countdown is saved either way.
bool PlayerProgress::DealCard(int seconds) {
    const std::int64_t now = LocalTicksNow();
    const int counting = data.OpeningIndex;
    // The index is checked before it is used, and only a positive time is a running countdown: 0
    // marks a free slot and -1 a ready card.
    if (counting >= 0 && counting < PlayerData::kCardSlots && data.CardsTimeToOpen[counting] > 0) {
        int& left = data.CardsTimeToOpen[counting];
        // With 100 seconds left, 30 elapsed seconds leave 70, while 500 leave 0. The next line
        // turns that 0 into kCardReady, because a 0 in the slot would mean that it is free and the
        // card would be lost.
        left -= std::min(left, SecondsBetweenTicks(data.Ticks, now));
        if (left <= 0) left = PlayerData::kCardReady;
    }
    // This has to follow the subtraction, which needs the previous time. Without it the same
    // seconds would be taken off again at the next deal.
    data.Ticks = now;
    for (int& slot : data.CardsTimeToOpen) {
        if (slot != PlayerData::kNoCard) continue;
        // A duration of 0 or less gives a card that is ready at once; storing the 0 itself would
        // leave the slot free. OpeningIndex is not touched, so dealing a card does not start its
        // countdown.
        slot = seconds > 0 ? seconds : PlayerData::kCardReady;
        Save();
        return true;
    }
    Save();
    return false;
}

// While a pool is set, OnGameEnd leaves dealing to it; passing null hands the dealing back to this
// object.
void PlayerProgress::SetCardPool(TalantPoolManager* pool) { cardPool = pool; }

}  // namespace Torvane
