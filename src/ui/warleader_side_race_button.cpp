/*
 * A press goes out as an announcement on the bus, and the button changes its look only when the
 * choice comes back through OnRaceChanged.
 */
#include "ui/warleader_side_race_button.h"

#include "data/race_config.h"
#include "engine/ui/button.h"
#include "engine/core/input.h"
#include "engine/core/transform.h"

namespace Torvane {

void WarleaderSideRaceButton::Awake() {
    // Scaling starts from this stored size, not the current one, so repeated choices of the same
    // race do not make the button grow further.
    startSize = transform().localScale();
    if (Engine::Button* widget = button.Get())
        widget->OnClick.Subscribe(Engine::Delegate(this, &WarleaderSideRaceButton::OnPressed));
}

void WarleaderSideRaceButton::OnDestroy() {
    if (Engine::Button* widget = button.Get())
        widget->OnClick.Unsubscribe(Engine::Delegate(this, &WarleaderSideRaceButton::OnPressed));
    // This override replaces the base one, which drops the bus subscription, so it has to be
    // called here.
    WarleaderBaseRaceButton::OnDestroy();
}

void WarleaderSideRaceButton::Init(const RaceConfig* config, WarleaderRaceHolder* holder) {
    WarleaderBaseRaceButton::Init(config, holder);
    ShowForeground(config, false);
}

void WarleaderSideRaceButton::OnPressed() {
    if (Engine::Input::touchCount() > 1 || isActive || !Config()) return;
    Announce();
}

void WarleaderSideRaceButton::OnRaceChanged(const RaceChosenEvent& event) {
    const RaceConfig* mine = Config();
    // A button without a race is never active.
    isActive = mine && mine->Equals(event.UserRaceConfig());
    ShowForeground(mine, isActive);
    transform().SetLocalScale(isActive ? startSize * sizeMultiplier : startSize);
}

}  // namespace Torvane
