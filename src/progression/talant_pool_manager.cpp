/*
 * Decides which card slot may count down and keeps the cards and the progress record in step.
 * Start reads the record into the cards and credits the counting one with the time away. After
 * that, cards claim and free the single working place through CanWork and ResetIndex, and each
 * match end fills the first free slot. StoreState writes everything back on quit and destruction.
 * The counting card's stored time has meaning only together with `Ticks`, the moment it was taken.
 */
#include "progression/talant_pool_manager.h"

#include <algorithm>

#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_end_event.h"
#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"
#include "progression/player_data.h"
#include "progression/player_progress.h"
#include "progression/talant_card.h"

namespace Torvane {

using Core::EventsBus::EventBusController;
using Core::EventsBus::Events::GameEndEvent;

PlayerProgress* TalantPoolManager::Progress() const { return playerProgress.Get(); }

void TalantPoolManager::Awake() {
    auto* states = Core::State::AppStateController::I();
    if (states && states->CurrentState())
        states->CurrentState()->GetManagerHolder().AddManager(this);
    else
        Engine::Debug::LogError("TalantPoolManager '{}': no current application state to register in", name());
}

void TalantPoolManager::Start() {
    if (!playerProgress)
        if (auto* states = Core::State::AppStateController::I())
            playerProgress = states->GlobalManagerHolder().GetManager<PlayerProgress>();
    PlayerProgress* progress = playerProgress.Get();
    if (!progress) {
        Engine::Debug::LogError("TalantPoolManager '{}': no PlayerProgress; the card slots stay empty", name());
        return;
    }
    started = true;
    EventBusController::I().Bus().Subscribe<GameEndEvent>(Engine::Delegate(this, &TalantPoolManager::OnGameEnd));
    progress->SetCardPool(this);
    // Read before the cards are filled, because TalantCard::Init compares its slot with this index
    // to decide whether to count.
    workingIndex = progress->Data().OpeningIndex;
    // Every slot: a free slot between two cards must not hide the cards after it.
    const int slots = std::min({maxOcupied, static_cast<int>(talantCards.size()), PlayerData::kCardSlots});
    for (int i = 0; i < slots; ++i) InitExistingCard(i);
    // Moved to now only after the loop; any earlier, GetSecondsPaseed would find no time away to
    // credit.
    progress->Data().Ticks = LocalTicksNow();
}

int TalantPoolManager::GetSecondsPaseed() const {
    const PlayerProgress* progress = playerProgress.Get();
    return progress ? SecondsBetweenTicks(progress->Data().Ticks, LocalTicksNow()) : 0;
}

void TalantPoolManager::InitExistingCard(int index) {
    PlayerProgress* progress = playerProgress.Get();
    TalantCard* card = index >= 0 && index < static_cast<int>(talantCards.size())
                           ? talantCards[static_cast<std::size_t>(index)].Get()
                           : nullptr;
    if (!progress || !card || index >= PlayerData::kCardSlots) return;
    int& stored = progress->Data().CardsTimeToOpen[static_cast<std::size_t>(index)];
    if (stored == PlayerData::kCardReady) {
        card->Init(0, index);
        return;
    }
    // A negative value other than the ready mark counts as a free slot too.
    if (stored <= PlayerData::kNoCard) {
        card->InitFree(index);
        return;
    }
    // Only the counting card gains the time the game was away.
    if (index == progress->Data().OpeningIndex) {
        // With 100 stored, 40 seconds away leave 60, and 500 away leave 0. That 0 must become the
        // ready mark, or the finished card would read as a free slot.
        stored -= std::min(stored, GetSecondsPaseed());
        if (stored == 0) stored = PlayerData::kCardReady;
    }
    card->Init(stored, index);
}

void TalantPoolManager::InitNewCard() {
    PlayerProgress* progress = playerProgress.Get();
    if (!progress) return;
    progress->Data().Ticks = LocalTicksNow();
    maxOcupied = static_cast<int>(talantCards.size());
    for (std::size_t slot = 0; slot < talantCards.size() && slot < PlayerData::kCardSlots; ++slot) {
        TalantCard* card = talantCards[slot].Get();
        // The card's own time decides, not the record. With every slot taken the loop runs out and
        // no card is dealt.
        if (!card || card->TimeUntilOpened() != PlayerData::kNoCard) continue;
        card->Init(standartTime, static_cast<int>(slot));
        // Read back from the card, because Init turns a time of 0 or less into the ready mark.
        progress->Data().CardsTimeToOpen[slot] = card->TimeUntilOpened();
        progress->Save();
        return;
    }
}

bool TalantPoolManager::CanWork(int index) {
    // -1 means that no slot is working. The slot that already holds the place is granted it again.
    if (workingIndex != -1 && workingIndex != index) return false;
    workingIndex = index;
    if (PlayerProgress* progress = playerProgress.Get()) {
        progress->Data().OpeningIndex = index;
        // The countdown begins now; with an older moment here, the next Start could also take off
        // time the card lay unpressed.
        progress->Data().Ticks = LocalTicksNow();
        progress->Save();
    }
    return true;
}

void TalantPoolManager::ResetIndex() {
    workingIndex = -1;
    if (PlayerProgress* progress = playerProgress.Get()) {
        progress->Data().OpeningIndex = -1;
        progress->Save();
    }
}

void TalantPoolManager::OnGameEnd(const GameEndEvent&) { InitNewCard(); }

void TalantPoolManager::StoreState() {
    PlayerProgress* progress = playerProgress.Get();
    // Before Start has read the record, the pool's values were not loaded from it and must not
    // overwrite it.
    if (!progress || !started) return;
    // A card already gone is skipped; its own OnDestroy stores its time.
    for (const auto& ref : talantCards)
        if (TalantCard* card = ref.Get(); card && card->Index() >= 0 && card->Index() < PlayerData::kCardSlots)
            progress->Data().CardsTimeToOpen[static_cast<std::size_t>(card->Index())] = card->TimeUntilOpened();
    progress->Data().Ticks = LocalTicksNow();
    progress->Data().OpeningIndex = workingIndex;
    progress->Save();
}

void TalantPoolManager::OnApplicationQuit() { StoreState(); }

void TalantPoolManager::OnDestroy() {
    if (!started) return;
    StoreState();
    EventBusController::I().Bus().Unsubscribe<GameEndEvent>(Engine::Delegate(this, &TalantPoolManager::OnGameEnd));
    // Hands dealing back to PlayerProgress, which leaves it to a pool while one is set.
    if (PlayerProgress* progress = playerProgress.Get()) progress->SetCardPool(nullptr);
}

}  // namespace Torvane
