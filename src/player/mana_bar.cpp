/*
 * Two paths meet here: Update polls the mana each frame and sets the fill, while the OnManaFail
 * event swaps the sprites and starts a timed wait. The fill and the look are independent, so the
 * bar keeps refilling while it is red.
 */
#include "player/mana_bar.h"

#include "engine/core/debug.h"
#include "engine/ui/image.h"
#include "player/player_controller.h"
#include "player/player_stats.h"

namespace Torvane {

void ManaBar::Start() {
    PlayerController* controller = playerController.Get();
    PlayerStats* stats = controller ? controller->PlayerStats() : nullptr;
    if (!stats) {
        Engine::Debug::LogError("ManaBar '{}': playerController or its playerStats is not set; the bar stays empty",
                                name());
        return;
    }
    stats->OnManaFail.Subscribe(Engine::Delegate(this, &ManaBar::SetBadMana));
    // Remembers which stats were subscribed to, so OnDestroy unsubscribes from that same object
    // even if the controller has another by then, and skips it if it is gone.
    subscribedStats = Engine::Ref<PlayerStats>(stats);
}

void ManaBar::OnDestroy() {
    if (PlayerStats* stats = subscribedStats.Get())
        stats->OnManaFail.Unsubscribe(Engine::Delegate(this, &ManaBar::SetBadMana));
}

void ManaBar::Update() {
    Engine::Image* bar = progressBar.Get();
    const PlayerController* controller = playerController.Get();
    const PlayerStats* stats = controller ? controller->PlayerStats() : nullptr;
    // The references are read again each frame, so a controller set after Start still gets its
    // fill shown, but its failures are not listened for.
    if (!bar || !stats) return;
    // Before the stats are set up there is no cap, and 0/0 would be no fill at all.
    const int cap = stats->MaxMana();
    // The casts avoid integer division: 30 of 120 gives 0.25, not 0.
    bar->SetFillAmount(cap > 0 ? static_cast<float>(stats->Mana()) / static_cast<float>(cap) : 0.0f);
}

void ManaBar::SetBadMana() {
    SetLook(kNotEnoughLook);
    ++numerOfBadClicks;
    StartCoroutine(WaitBadLook());
}

void ManaBar::SetGoodMana() {
    SetLook(kNormalLook);
    // Drops the waits still pending, so none of them acts on the restored bar. WaitBadLook calls
    // this as its last step and has nothing left to run.
    StopAllCoroutines();
}

Engine::Routine ManaBar::WaitBadLook() {
    co_await Engine::WaitForSeconds(kBadLookTime);
    // Every failure starts a wait; failures counted while red buy one more wait.
    if (numerOfBadClicks > 1) {
        numerOfBadClicks = 1;
        StartCoroutine(WaitBadLook());
    } else {
        SetGoodMana();
    }
}

// The look indexes both sprite arrays, so it must be 0 or 1.
void ManaBar::SetLook(int look) {
    if (Engine::Image* bar = progressBar.Get()) bar->sprite = barSprites[look];
    if (Engine::Image* base = manaBase.Get()) base->sprite = baseSprites[look];
}

}  // namespace Torvane
