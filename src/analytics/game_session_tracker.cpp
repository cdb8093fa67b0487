/*
 * Adds up unscaled frame time and sends an analytics event as it passes each entry of a milestone
 * list. Going to the background writes the local time to the player preferences as JSON; coming
 * back reads it, tells the listeners how long the absence was, and restarts the timer and the
 * milestone index if it was too long. The stored text survives a restart of the program, so it is
 * parsed and range-checked before use, and a bad one only costs the report.
 */
#include "analytics/game_session_tracker.h"

#include <cstddef>

#include "analytics/analytics_service.h"
#include "engine/core/debug.h"
#include "engine/storage/json_utility.h"
#include "engine/core/local_time.h"
#include "engine/storage/player_prefs.h"
#include "engine/core/time.h"

namespace Torvane {

TORVANE_JSON_RECORD(GameSessionTracker::DateTimeCache, Year, Month, Day, Hours, Minutes)

void GameSessionTracker::Awake() {
    gameObject().DontDestroyOnLoad();
    ResetSessionTimer();
    for (std::size_t i = 0; i < timeMilestones.size(); ++i) {
        if (timeMilestones[i] <= 0 || (i > 0 && timeMilestones[i] <= timeMilestones[i - 1])) {
            // Milestones are reported in list order, so a later, smaller one would wait
            // behind the larger one before it.
            Engine::Debug::LogError(
                "GameSessionTracker on \"{}\": timeMilestones must be positive and ascending; entry {} is {}",
                gameObject().name, i, timeMilestones[i]);
            // One bad entry is enough to report; the list itself stays as it was set.
            break;
        }
    }
}

void GameSessionTracker::ResetSessionTimer() {
    nextSessionMilestoneIndex_ = 0;
    sessionTimer_ = 0.0f;
}

void GameSessionTracker::Update() {
    sessionTimer_ += Engine::Time::unscaledDeltaTime();
    // The cast is sound because the index is only ever set to 0 or incremented.
    const auto index = static_cast<std::size_t>(nextSessionMilestoneIndex_);
    if (index >= timeMilestones.size()) return;
    const int minutes = timeMilestones[index];
    // The comparison is strict: milestone 5 is sent on the first frame that takes the timer above
    // 300 seconds. The index then moves on, so a milestone is sent once per session.
    if (static_cast<double>(sessionTimer_) > minutes * 60.0) {
        AnalyticsService::SendEvent("Player_session _" + std::to_string(minutes) + "_minutes");
        ++nextSessionMilestoneIndex_;
    }
}

void GameSessionTracker::OnApplicationPause(bool paused) {
    if (paused)
        StoreBackgroundTime();
    else
        ReportTimeAway();
}

void GameSessionTracker::StoreBackgroundTime() {
    const Engine::LocalDateTime now = Engine::LocalTime::Now();
    const DateTimeCache cache{now.year, now.month, now.day, now.hour, now.minute};
    Engine::PlayerPrefs::SetString(playerPrefasDataKey, Engine::JsonUtility::ToJson(cache));
}

void GameSessionTracker::ReportTimeAway() {
    // Nothing is stored before the first trip to the background, so there is no absence to report
    // and the listeners are not called.
    if (!Engine::PlayerPrefs::HasKey(playerPrefasDataKey)) return;
    const std::string text = Engine::PlayerPrefs::GetString(playerPrefasDataKey);
    DateTimeCache cache;
    std::string error;
    if (!Engine::JsonUtility::TryFromJson(text, cache, &error)) {
        Engine::Debug::LogError("GameSessionTracker: the background time under preference key \"{}\" does not parse "
                                "({}); no time away is reported",
                                playerPrefasDataKey, error);
        return;
    }
    // Text can be well-formed JSON and still hold a month of 13, hence this second check after
    // parsing.
    const Engine::LocalDateTime stored{cache.Year, cache.Month, cache.Day, cache.Hours, cache.Minutes, 0};
    if (!stored.IsValid()) {
        Engine::Debug::LogError("GameSessionTracker: the background time under preference key \"{}\" is not a valid "
                                "date and time ({}); no time away is reported",
                                playerPrefasDataKey, text);
        return;
    }
    // The stored time has no seconds: leaving at 10:00:40 and returning at 10:05:10 counts from
    // 10:00:00 and gives about 5.17 minutes, which is above the default delay of 5.
    const double minutesAway = Engine::LocalTime::MinutesBetween(stored, Engine::LocalTime::Now());
    OnAppFocused.Invoke(minutesAway);
    if (minutesAway > static_cast<double>(sessionEndDelay)) ResetSessionTimer();
}

}  // namespace Torvane
