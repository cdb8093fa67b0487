/*
 * Drives a countdown bar from the match's spawn clock. Start looks up the clock and caches the
 * full period and the marker's start and travel, or hides and disables the timer when something it
 * needs is missing. Update then reads the remaining time and sets the fill and the marker from it.
 */
#include "units/timer.h"

#include <cmath>

#include "core/manager_lookup.h"
#include "core/timer_config.h"
#include "engine/core/debug.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "data/team.h"
#include "units/unit_spawn_controller.h"

namespace Torvane::Core {

void Timer::Start() {
    UnitSpawnController* clock = FindManager<UnitSpawnController>(StateRegistry());
    if (!clock || !clock->GetTimerConfig() || !image) {
        Engine::Debug::LogError("Timer on \"{}\": {}; the countdown is hidden", gameObject().name,
                                !image ? "image is not set"
                                       : (!clock ? "no UnitSpawnController in the match's registry"
                                                 : "the UnitSpawnController has no timerConfig"));
        if (image) image->SetEnabled(false);
        SetEnabled(false);
        return;
    }
    spawnController = clock;
    maxTime = clock->GetTimerConfig()->spawnTime;
    if (gameObject().layer() == static_cast<int>(Torvane::Team::Team2)) {
        image->SetEnabled(false);
        SetEnabled(false);
        return;
    }
    if (marker) {
        const Engine::RectTransform* barRect = bar ? bar : dynamic_cast<Engine::RectTransform*>(&image->transform());
        const Engine::Vector2 size = barRect ? barRect->sizeDelta : Engine::Vector2();
        hasVf = true;
        beginPosition = marker->anchoredPosition;
        endPosition = Engine::Vector2(-size.x, -size.y);
        // A bar 200 wide and a marker starting at x -20 give a travel of 180.
        distance = std::abs(size.x + beginPosition.x);
    }
}

void Timer::Update() {
    const UnitSpawnController* clock = spawnController.Get();
    // The period is tested as a negation so that NaN is refused along with 0, before the division.
    if (!clock || !image || !(maxTime > 0.0f)) return;
    const float fill = 1.0f - clock->SpawnTimer() / maxTime;
    image->SetFillAmount(fill);
    // With 5 of 20 seconds left the fill is 0.75, and a marker with start -20 and travel 180
    // stands at -20 - 0.25 * 180 = -65; it reaches its start position when the bar is full.
    if (hasVf) marker->anchoredPosition = Engine::Vector2(beginPosition.x - (1.0f - fill) * distance, 0.0f);
}

}  // namespace Torvane::Core
