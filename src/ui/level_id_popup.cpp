/*
 * Puts a level number on screen as digit sprites and lets it fade. Show sets full alpha and starts
 * a timed close, while Update lowers the alpha on its own, so the number is invisible some two
 * seconds before Close runs.
 */
#include "ui/level_id_popup.h"

#include <algorithm>
#include <cstdlib>

#include "engine/canvas_group.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/time.h"

namespace Torvane::UI {

void LevelIdPopup::ShowDigit(const Engine::Ref<Engine::Image>& image, int digit) {
    Engine::Image* target = image.Get();
    if (!target) return;
    target->sprite = Engine::SpriteRegistry::Find(digitIcons[static_cast<std::size_t>(digit)]);
    target->gameObject().SetActive(true);
}

void LevelIdPopup::SetLevelLabel(int level) {
    // In C++ the remainder of a negative number is negative, so -7 would otherwise index
    // digitIcons out of range.
    level = std::abs(level);
    if (level > 9) {
        // Level 27 gives 7 to the second image and 2 to the first.
        ShowDigit(secondDigitImage, level % 10);
        ShowDigit(firstDigitImage, (level / 10) % 10);
        return;
    }
    ShowDigit(firstDigitImage, level % 10);
    if (Engine::Image* second = secondDigitImage.Get()) second->gameObject().SetActive(false);
}

void LevelIdPopup::Show() {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1.0f;
    Popup::Show();
    // A close still pending from an earlier Show would cut the new showing short.
    if (closing) StopCoroutine(closing);
    closing = StartCoroutine(CloseLater());
}

Engine::Routine LevelIdPopup::CloseLater() {
    co_await Engine::WaitForSeconds(kShowSeconds);
    Close();
}

void LevelIdPopup::Update() {
    if (Engine::CanvasGroup* group = canvasGroup.Get())
        group->alpha = std::max(0.0f, group->alpha - Engine::Time::deltaTime() / kFadeSeconds);
}

}  // namespace Torvane::UI
