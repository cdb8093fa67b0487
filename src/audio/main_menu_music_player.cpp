/*
 * Plays the menu music as a chain in which a coroutine waits out the current theme and then starts
 * another. Awake begins the sound and the coroutine; Start registers the player in the application
 * state and hands the state services a callback that ends the chain. That callback stops only the
 * coroutines, so a theme already playing is not cut off by it.
 */
#include "audio/main_menu_music_player.h"

#include "audio/audio_manager.h"
#include "core/manager_lookup.h"
#include "core/state/app_state_controller.h"
#include "core/state/state_services.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"

namespace Torvane {

void MainMenuMusicPlayer::Awake() {
    AudioManager* manager = Core::FindManager<AudioManager>(
        Core::GlobalRegistry(), "MainMenuMusicPlayer on \"{}\": no AudioManager in the global registry; no menu music",
        name());
    if (!manager) return;
    audioManager = manager;
    currentTheme = AudioName::MenuTheme1;
    manager->Play(currentTheme);
    StartCoroutine(ChangeTheme());
}

void MainMenuMusicPlayer::Start() {
    Core::State::AppStateController* controller = Core::State::AppStateController::I();
    Core::State::AppState* state = controller ? controller->CurrentState() : nullptr;
    if (state) {
        state->GetManagerHolder().AddManager(this);
    } else {
        Engine::Debug::LogError("MainMenuMusicPlayer on \"{}\": no current application state to register in", name());
    }
    // The callback is stored outside this object and may be called after the player is gone.
    // Capturing the Ref instead of a bare this turns such a call into a no-op.
    Engine::Ref<MainMenuMusicPlayer> self(this);
    Core::State::StateServices::Current().stopMenuMusicRoutines = [self] {
        if (MainMenuMusicPlayer* player = self.Get()) player->StopAllCoroutines();
    };
}

Engine::Routine MainMenuMusicPlayer::ChangeTheme() {
    for (;;) {
        AudioManager* manager = audioManager.Get();
        if (!manager) co_return;
        const float length = manager->GetLength(currentTheme);
        if (length <= 0.0f) {
            // Waiting no time would start a theme every frame.
            Engine::Debug::LogError("MainMenuMusicPlayer: theme {} has no length; the menu music stops here",
                                    ToString(currentTheme));
            co_return;
        }
        co_await Engine::WaitForSeconds(length);
        manager = audioManager.Get();
        if (!manager) co_return;
        // A draw of 0 gives MenuTheme2 and anything else MenuTheme3, so MenuTheme1 is heard only
        // as the opening.
        currentTheme = Engine::Random::Range(0, 2) == 0 ? AudioName::MenuTheme2 : AudioName::MenuTheme3;
        manager->Play(currentTheme);
    }
}

}  // namespace Torvane
