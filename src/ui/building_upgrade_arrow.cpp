/*
 * Plays a looping arrow animation kept in step across arrows: a static event reaches each
 * subscribed arrow, and the one about to appear raises it. Awake subscribes and OnDestroy
 * unsubscribes, so the event holds no handler of a destroyed arrow.
 */
#include "ui/building_upgrade_arrow.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/animation/skeleton_graphic.h"

namespace Torvane {

void BuildingUpgradeArrow::Awake() {
    OnArrowEnabled.Subscribe(Engine::Delegate(this, &BuildingUpgradeArrow::ArrowEnabled));
    if (!graphic.Get()) Engine::Debug::LogError("BuildingUpgradeArrow '{}': graphic is not set", name());
}

void BuildingUpgradeArrow::OnDestroy() {
    OnArrowEnabled.Unsubscribe(Engine::Delegate(this, &BuildingUpgradeArrow::ArrowEnabled));
}

bool BuildingUpgradeArrow::IsShown() const {
    const Engine::SkeletonGraphic* view = graphic.Get();
    return view && view->gameObject().activeSelf();
}

void BuildingUpgradeArrow::Show(bool status) {
    Engine::SkeletonGraphic* view = graphic.Get();
    if (!view) return;
    // Only a change from hidden to shown raises the event; repeated Show(true) calls leave the
    // animations running.
    if (status && !IsShown()) OnArrowEnabled.Invoke();
    view->gameObject().SetActive(status);
}

void BuildingUpgradeArrow::ArrowEnabled() {
    if (Engine::SkeletonGraphic* view = graphic.Get()) view->SetAnimation(0, kAnimation, true);
}

}  // namespace Torvane
