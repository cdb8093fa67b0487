/*
 * Shows the stored race at start, announces it at the end of that frame and then follows later
 * choices from the bus.
 */
#include "ui/warleader_race_button.h"

#include "core/pref_keys.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"

namespace Torvane {

void WarleaderRaceButton::Start() {
    if (raceConfig.empty()) {
        Engine::Debug::LogError("WarleaderRaceButton '{}': raceConfig is empty; no race is announced", name());
        return;
    }
    // Entry 1 needs a second race and a stored name other than "Kingdom"; with nothing stored,
    // entry 0 is taken.
    const bool second = raceConfig.size() > 1 && Engine::PlayerPrefs::HasKey(Core::PrefKeys::LastRace) &&
                        Engine::PlayerPrefs::GetString(Core::PrefKeys::LastRace) != "Kingdom";
    currentRaceConfig = raceConfig[second ? 1 : 0];
    ShowForeground(currentRaceConfig, true);
    StartCoroutine(AnnounceAtEndOfFrame());
}

Engine::Routine WarleaderRaceButton::AnnounceAtEndOfFrame() {
    co_await Engine::WaitForEndOfFrame();
    // Init must come first: it fills the event that Announce copies. The holder already set is
    // passed back unchanged.
    Init(currentRaceConfig, RaceHolder());
    Announce();
}

void WarleaderRaceButton::OnRaceChanged(const RaceChosenEvent& event) {
    if (!event.UserRaceConfig()) return;
    currentRaceConfig = event.UserRaceConfig();
    ShowForeground(currentRaceConfig, true);
}

}  // namespace Torvane
