/*
 * Switches a mode button between its normal and selected look, with a lock check ahead of each
 * change. Start records the unselected size that ChangeState later scales from, so Start has to
 * run first. Both go through BlockIfLocked, which leaves a locked button with its overlay shown
 * and its label hidden.
 */
#include "ui/pvp_button.h"

#include "engine/ui/button.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progression/campaign_unlocks.h"

namespace Torvane::MainMenu {

namespace {
Engine::RectTransform* RectOf(Engine::Component& component) { return Engine::RectTransform::Of(&component.transform()); }
}  // namespace

Engine::Image* PVPButton::Face() const {
    if (Engine::Image* own = image.Get()) return own;
    return Button ? Button->gameObject().GetComponent<Engine::Image>() : nullptr;
}

void PVPButton::Start() {
    if (Engine::Image* face = Face())
        if (Engine::RectTransform* rect = RectOf(*face)) normalSizeDelta = rect->sizeDelta;
    if (!BlockIfLocked())
        if (Engine::GameObject* overlay = unlockObject.Get()) overlay->SetActive(false);
}

// Without an overlay the unlock state is not even asked for, so such a button never blocks.
bool PVPButton::Blocked() const { return unlockObject && !Services::CampaignUnlocks::DuelUnlocked(); }

bool PVPButton::BlockIfLocked() {
    if (!Blocked()) return false;
    unlockObject->SetActive(true);
    if (Engine::Text* text = label.Get()) text->gameObject().SetActive(false);
    if (Engine::Button* button = Button.Get()) button->SetInteractable(false);
    return true;
}

void PVPButton::ChangeState(bool selected) {
    if (BlockIfLocked()) return;
    if (Engine::GameObject* overlay = unlockObject.Get()) overlay->SetActive(false);
    if (Engine::Text* text = label.Get()) text->gameObject().SetActive(true);
    Engine::Image* face = Face();
    if (!face) return;
    face->sprite = sprites[selected ? 1 : 0];
    // Sized from the stored value and not from the current one, so selecting twice does not grow
    // it: a width of 100 gives 120 each time.
    if (Engine::RectTransform* rect = RectOf(*face))
        rect->sizeDelta = selected ? normalSizeDelta * kSelectedScale : normalSizeDelta;
}

void MainPlayButton::SetActive() {
    if (Engine::Image* face = image.Get()) face->sprite = activeSprite;
}

}  // namespace Torvane::MainMenu
