/*
 * Runs one card slot through its states: free, waiting, counting, ready and free again. The pool
 * fills the slot through Init or InitFree; a press claims the pool's single working place and
 * starts the Countdown routine, and a press on a ready card asks for a talent and empties the
 * slot. The time left is held in `timeUntilOpened` and copied to the progress record by Store, but
 * only Save brings it to the file.
 */
#include "progression/talant_card.h"

#include <algorithm>

#include "core/state/app_state_controller.h"
#include "engine/ui/button.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "progression/player_data.h"
#include "progression/player_progress.h"
#include "progression/talant_pool_manager.h"
#include "progression/talants_generator.h"

namespace Torvane {

namespace {
void SetShown(const Engine::Ref<Engine::Text>& label, bool shown) {
    if (Engine::Text* text = label.Get()) text->gameObject().SetActive(shown);
}
}  // namespace

std::string TalantCard::IntToRealTimeString(int n) {
    std::string text;
    if (n >= SECONDS_IN_DAY) {
        text += std::to_string(n / SECONDS_IN_DAY) + "D ";
        n %= SECONDS_IN_DAY;
    }
    // Returns at once, dropping minutes and seconds: 7325 gives "2h ". The test is strict, so
    // exactly 3600 goes on to the minutes branch.
    if (n > 3600) return text + std::to_string(n / 3600) + "h ";
    if (n >= 60) {
        text += std::to_string(n / 60) + "m ";
        n %= 60;
    }
    return text + std::to_string(n) + "s";
}

Engine::GameObject& TalantCard::View() {
    Engine::GameObject* view = cardView.Get();
    return view ? *view : gameObject();
}

bool TalantCard::Shown() const {
    const Engine::GameObject* view = cardView.Get();
    return (view ? *view : gameObject()).activeInHierarchy();
}

// The global lookup serves a card whose pool is unset or already gone.
PlayerProgress* TalantCard::Progress() const {
    if (TalantPoolManager* pool = poolManager.Get()) return pool->Progress();
    auto* states = Core::State::AppStateController::I();
    return states ? states->GlobalManagerHolder().GetManager<PlayerProgress>() : nullptr;
}

void TalantCard::Awake() {
    // Every later scale is set from this value, so it has to be read before the card is first
    // enlarged.
    baseScale = View().transform().localScale();
    if (Engine::Button* widget = button.Get()) widget->OnClick.Subscribe(Engine::Delegate(this, &TalantCard::OnPressed));
}

void TalantCard::Start() {
    if (auto* states = Core::State::AppStateController::I())
        talantsGenerator = states->GlobalManagerHolder().GetManager<TalantsGenerator>();
}

void TalantCard::OnEnable() {
    TalantPoolManager* pool = poolManager.Get();
    // OnDisable emptied the handle, so a counting card gets a new routine that goes on from the
    // seconds left. Before the pool has filled the slot the time is 0 and nothing starts.
    if (!countdown && timeUntilOpened > 0 && pool && pool->WorkingIndex() == index) StartWorking();
}

// Routines stop with the object.
void TalantCard::OnDisable() { countdown = {}; }

void TalantCard::OnDestroy() {
    if (Engine::Button* widget = button.Get())
        widget->OnClick.Unsubscribe(Engine::Delegate(this, &TalantCard::OnPressed));
    if (index < 0) return;  // never shown a slot of the record
    Store();
    if (PlayerProgress* progress = Progress()) progress->Save();
}

void TalantCard::Store() {
    PlayerProgress* progress = Progress();
    if (!progress || index < 0 || index >= PlayerData::kCardSlots) return;
    progress->Data().CardsTimeToOpen[static_cast<std::size_t>(index)] = timeUntilOpened;
}

void TalantCard::Activate() {
    View().SetActive(true);
    SetShown(timeText, true);
    SetShown(attentionText, false);
}

void TalantCard::InitFree(int slot) {
    StopCoroutine(countdown);
    countdown = {};
    index = slot;
    timeUntilOpened = PlayerData::kNoCard;
    isReady = false;
    View().transform().SetLocalScale(baseScale);
    View().SetActive(false);
}

void TalantCard::Init(int time, int slot) {
    Activate();
    index = slot;
    if (time <= 0) {
        // Comes before SetState, which enlarges the card on the strength of `isReady`.
        ChangeStatus();
        SetState();
        return;
    }
    isReady = false;
    timeUntilOpened = time;
    ShowTime();
    SetState();
    TalantPoolManager* pool = poolManager.Get();
    if (pool && pool->WorkingIndex() == slot) StartWorking();
}

void TalantCard::ChangeStatus() {
    SetShown(timeText, false);
    SetShown(attentionText, true);
    isReady = true;
    // The mark is not 0, since that would read as an empty slot.
    timeUntilOpened = PlayerData::kCardReady;
    Store();
}

void TalantCard::ShowTime() {
    if (Engine::Text* text = timeText.Get()) text->SetText(IntToRealTimeString(timeUntilOpened));
}

void TalantCard::SetState() {
    TalantPoolManager* pool = poolManager.Get();
    const bool working = pool && pool->WorkingIndex() == index;
    // Set, not multiplied, so a card shown again is not enlarged twice.
    View().transform().SetLocalScale(working || isReady ? baseScale * kWorkingScale : baseScale);
}

void TalantCard::StartWorking() {
    // An existing handle is kept, so a repeated call cannot set two routines taking seconds off
    // one card.
    if (!countdown) countdown = StartCoroutine(Countdown());
    SetState();
}

Engine::Routine TalantCard::Countdown() {
    // A second off for every second of game time: counted, not waited for one at a time, so
    // that a long frame takes off all the seconds it lasted.
    float counted = 0.0f;
    while (timeUntilOpened > 0) {
        co_await Engine::NextFrame();
        counted += Engine::Time::deltaTime();
        if (counted < 1.0f) continue;
        // With 0.4 s carried over and a frame of 2.3 s, 2 seconds come off and 0.7 s is carried
        // on.
        const int whole = static_cast<int>(counted);
        counted -= static_cast<float>(whole);
        // Stops at 0: with 1 second left and 5 counted the result is 0, not -4.
        timeUntilOpened -= std::min(whole, timeUntilOpened);
        if (PlayerProgress* progress = Progress()) {
            // Time and `Ticks` change together; a new time beside old `Ticks` would let
            // InitExistingCard take the same seconds off again.
            Store();
            // The record always reads "this much left at that moment", even if the game is killed.
            progress->Data().Ticks = LocalTicksNow();
        }
        ShowTime();
    }
    // Lets StartWorking begin a routine for the next card in this slot. The pool's working index
    // stays on this slot until the card is opened.
    countdown = {};
    ChangeStatus();
}

void TalantCard::OnPressed() {
    if (!Shown() || timeUntilOpened == PlayerData::kNoCard) return;
    TalantPoolManager* pool = poolManager.Get();
    if (isReady) {
        if (TalantsGenerator* generator = talantsGenerator.Get())
            generator->StartGenerating();
        else
            Engine::Debug::LogError("TalantCard '{}': no TalantsGenerator; the card opens without a talent", name());
        Deactivate();
        if (pool) pool->ResetIndex();
        return;
    }
    if (!pool || pool->WorkingIndex() == index) return;
    // CanWork also claims: on true the pool already names this slot as working, which SetState
    // relies on.
    if (pool->CanWork(index)) StartWorking();
}

void TalantCard::Deactivate() {
    StopCoroutine(countdown);
    countdown = {};
    timeUntilOpened = PlayerData::kNoCard;
    isReady = false;
    Store();
    if (PlayerProgress* progress = Progress()) progress->Save();
    View().transform().SetLocalScale(baseScale);
    View().SetActive(false);
}

}  // namespace Torvane
