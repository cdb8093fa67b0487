/*
 * Ties one race to a button with a picture and a name, and reports clicks together with the race.
 * Init stores the race and shows the disabled picture, and a click switches to the enabled one.
 * Returning to the disabled picture is left to the caller of ShowDisabled.
 */
#include "ui/main_menu_race_button.h"

#include "audio/audio_manager.h"
#include "core/state/app_state_controller.h"
#include "data/race_config.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace Torvane::MainMenu {

void RaceButton::Awake() {
    if (Engine::Button* button = btn.Get()) button->OnClick.Subscribe(Engine::Delegate(this, &RaceButton::OnClicked));
}

void RaceButton::Start() {
    if (auto* states = Core::State::AppStateController::I())
        audioManager = states->GlobalManagerHolder().GetManager<AudioManager>();
}

void RaceButton::OnDestroy() {
    if (Engine::Button* button = btn.Get()) button->OnClick.Unsubscribe(Engine::Delegate(this, &RaceButton::OnClicked));
}

void RaceButton::Init(const RaceConfig* raceConfig) {
    // Stored before ShowDisabled, which reads it. A null race empties the name but leaves the
    // picture as it was.
    config = raceConfig;
    if (Engine::Text* label = txt.Get()) label->SetText(config ? config->RaceName() : "");
    ShowDisabled();
}

void RaceButton::ShowDisabled() {
    if (Engine::Image* image = foreGroungImg.Get(); image && config)
        image->sprite = Engine::SpriteRegistry::Find(config->DisForeGroundSprite());
}

void RaceButton::ShowEnabled() {
    if (Engine::Image* image = foreGroungImg.Get(); image && config)
        image->sprite = Engine::SpriteRegistry::Find(config->EnForeGroundSprite());
}

void RaceButton::OnClicked() {
    if (AudioManager* audio = audioManager.Get()) audio->Play(AudioName::Click);
    // Listeners run before ShowEnabled, so one that disables every entry, this one included, still
    // leaves the clicked entry enabled.
    Click.Invoke(config);
    ShowEnabled();
}

}  // namespace Torvane::MainMenu
