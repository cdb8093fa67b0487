/*
 * Runs the battle music as an endless chain. Awake starts the opening jingle and the first theme,
 * then a coroutine waits out the length of the current theme and starts the next one. currentTheme
 * links the two: it must already name the playing theme when the coroutine starts, because that
 * theme's length sets the first wait. GameEndEvent arrives over the event bus and ends both the
 * sound and the chain.
 */
#include "audio/battle_team_music_player.h"

#include "audio/audio_manager.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/manager_lookup.h"
#include "core/state/app_state_controller.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"

namespace Torvane {

void BattleTeamMusicPlayer::Awake() {
    Core::State::AppStateController* controller = Core::State::AppStateController::I();
    // A missing state is only logged. The music goes on, as it depends on the global registry
    // alone.
    if (Core::State::AppState* state = controller ? controller->CurrentState() : nullptr) {
        state->GetManagerHolder().AddManager(this);
    } else {
        Engine::Debug::LogError("BattleTeamMusicPlayer on \"{}\": no current application state to register in",
                                name());
    }
    AudioManager* manager = Core::FindManager<AudioManager>(
        Core::GlobalRegistry(),
        "BattleTeamMusicPlayer on \"{}\": no AudioManager in the global registry; no battle music", name());
    if (!manager) return;
    audioManager = manager;
    manager->Play(AudioName::BattleBegins);
    currentTheme = AudioName::BattleTheme1;
    Core::EventsBus::EventBusController::I().Bus().Subscribe<Core::EventsBus::Events::GameEndEvent>(
        Engine::Delegate(this, &BattleTeamMusicPlayer::HandleGameEnd));
    manager->Play(currentTheme);
    StartCoroutine(ChangeTheme());
}

void BattleTeamMusicPlayer::OnDestroy() {
    Core::EventsBus::EventBusController::I().Bus().Unsubscribe<Core::EventsBus::Events::GameEndEvent>(
        Engine::Delegate(this, &BattleTeamMusicPlayer::HandleGameEnd));
}

void BattleTeamMusicPlayer::HandleGameEnd(const Core::EventsBus::Events::GameEndEvent&) { OnGameEnd(); }

void BattleTeamMusicPlayer::OnGameEnd() {
    if (AudioManager* manager = audioManager.Get()) manager->StopAllThemes();
    // Silencing the themes is not enough: the waiting coroutine would wake later and start another
    // one.
    StopAllCoroutines();
}

Engine::Routine BattleTeamMusicPlayer::ChangeTheme() {
    for (;;) {
        AudioManager* manager = audioManager.Get();
        if (!manager) co_return;
        const float length = manager->GetLength(currentTheme);
        if (length <= 0.0f) {
            // Waiting no time would start a theme every frame.
            Engine::Debug::LogError("BattleTeamMusicPlayer: theme {} has no length; the battle music stops here",
                                    ToString(currentTheme));
            co_return;
        }
        co_await Engine::WaitForSeconds(length);
        // The manager may have gone during the wait, so the pointer from before it is not reused.
        manager = audioManager.Get();
        if (!manager) co_return;
        // Needs the three battle themes to be consecutive enum values: an offset of 0 repeats
        // BattleTheme1, and 2 gives the third theme.
        currentTheme = static_cast<AudioName>(static_cast<int>(AudioName::BattleTheme1) + Engine::Random::Range(0, 3));
        manager->Play(currentTheme);
    }
}

}  // namespace Torvane
