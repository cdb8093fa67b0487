/*
 * Carries a level id from the list to a press: the layout sets the id and the back reference, and
 * a click passes the id to StartLevel.
 */
#include "ui/wave_level_button.h"

#include <string>

#include "engine/button.h"
#include "engine/debug.h"
#include "engine/text.h"
#include "ui/waves_levels_layout.h"

namespace Torvane::UI {

void WaveLevelButton::SetLevelId(int id) {
    levelId = id;
    // The id is kept even when there is no label to show it.
    if (Engine::Text* label = levelLabel.Get()) label->SetText(std::to_string(id));
}

void WaveLevelButton::Start() {
    if (Engine::Button* widget = button.Get()) {
        widget->OnClick.Subscribe(Engine::Delegate(this, &WaveLevelButton::OnClick));
        listening = true;
    } else {
        Engine::Debug::LogError("WaveLevelButton '{}': no button; level {} cannot be chosen", name(), levelId);
    }
}

void WaveLevelButton::OnDestroy() {
    // Start sets the flag only after subscribing, so a button that never listened has nothing to
    // undo.
    if (!listening) return;
    if (Engine::Button* widget = button.Get()) widget->OnClick.Unsubscribe(Engine::Delegate(this, &WaveLevelButton::OnClick));
}

void WaveLevelButton::OnClick() {
    if (WavesLevelsLayout* list = wavesLevelsLayout.Get()) list->StartLevel(levelId);
}

}  // namespace Torvane::UI
