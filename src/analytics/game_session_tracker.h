#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

namespace Torvane {

/// Measures play sessions: reports "Player_session _<minutes>_minutes" when the session's
/// play time passes each milestone, stores the moment the application goes to the
/// background, and on its return tells OnAppFocused how many minutes it was away. An
/// absence longer than sessionEndDelay starts a new session. Lives on a persistent object
/// (it marks its object to survive scene loads).
///
/// Going to the background and returning are the engine's OnApplicationPause(true/false).
/// Play time counts unscaled frame time: a paused match (time scale 0) is still a session.
class GameSessionTracker : public Engine::Behaviour {
public:
    /// The stored moment of going to the background: local time, truncated to the minute.
    struct DateTimeCache {
        int Year = 0;
        int Month = 0;
        int Day = 0;
        int Hours = 0;
        int Minutes = 0;
    };

    /// Raised on return from the background with the minutes spent away (seconds as a
    /// fraction, measured from the stored minute).
    static inline Engine::Event<double> OnAppFocused;

    float sessionEndDelay = 5.0f;                            // minutes away that end a session
    std::vector<int> timeMilestones{1, 5, 10, 20, 30, 60};   // minutes of play, ascending
    std::string playerPrefasDataKey = "SessionPauseTime";    // preference key of the DateTimeCache

    /// Milestone index and session timer back to 0.
    void ResetSessionTimer();

    float sessionTimer() const { return sessionTimer_; }
    int nextSessionMilestoneIndex() const { return nextSessionMilestoneIndex_; }

    void Awake() override;
    /// At most one milestone per frame.
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void StoreBackgroundTime();
    void ReportTimeAway();

    float sessionTimer_ = 0.0f;           // seconds of play in the current session
    int nextSessionMilestoneIndex_ = 0;   // the next milestone to report
};

}  // namespace Torvane
