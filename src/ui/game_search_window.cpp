/*
 * Plays a pretend search: Init draws a random wait and starts a coroutine that advances the clock
 * each frame and raises a flag once the wait is over. The outcome is left in two flags for the
 * caller to read.
 */
#include "ui/game_search_window.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "engine/core/time.h"

namespace Torvane::MainMenu {

std::string GameSearchWindow::TimeToString(float t) {
    // Rounds below a minute but truncates from there on: 8.5 gives "00:08", 75.9 gives "01:15".
    if (t < static_cast<float>(SECONDS_IN_MINUTE)) {
        const int rounded = static_cast<int>(std::nearbyint(t));  // halves to even
        return fmt::format("{}{}", t < 9.5f ? "00:0" : "00:", rounded);
    }
    const int s = static_cast<int>(t);
    const int minutes = s / SECONDS_IN_MINUTE;
    const int rest = s % SECONDS_IN_MINUTE;
    return fmt::format("{}{}{}{}", s >= 600 ? "" : "0", minutes, rest > 9 ? ":" : ":0", rest);
}

void GameSearchWindow::Awake() {
    if (Engine::Button* button = cancelButton.Get())
        button->OnClick.Subscribe(Engine::Delegate(this, &GameSearchWindow::OnCancel));
}

void GameSearchWindow::OnDestroy() {
    if (Engine::Button* button = cancelButton.Get())
        button->OnClick.Unsubscribe(Engine::Delegate(this, &GameSearchWindow::OnCancel));
}

void GameSearchWindow::Init() {
    opponentFound = false;
    isCancelled = false;
    if (Engine::Text* text = currentTimeText.Get()) text->SetText("00:00");
    seconds = 0.0f;
    randomWaitTime = Engine::Random::value() * static_cast<float>(maxSecondsToStart);
    // A cycle left from an earlier Init would also add to the same clock and make it run at double
    // speed.
    StopCoroutine(cycle);
    cycle = StartCoroutine(Cycle());
}

Engine::Routine GameSearchWindow::Cycle() {
    co_await Engine::WaitForEndOfFrame();
    // Runs while the window is open: closing it switches its object off, which stops this.
    for (;;) {
        co_await Engine::NextFrame();
        seconds += Engine::Time::deltaTime();
        if (Engine::Text* text = currentTimeText.Get()) text->SetText(TimeToString(seconds));
        // Only marks the result; the clock goes on counting until the window closes.
        if (seconds >= randomWaitTime) opponentFound = true;
    }
}

void GameSearchWindow::OnCancel() {
    // Set before Close, so code run by the closing already sees the cancellation.
    isCancelled = true;
    Close();
}

}  // namespace Torvane::MainMenu
