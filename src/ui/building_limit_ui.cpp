/*
 * Keeps a count-against-limit label current and shows a short message when the manager reports an
 * attempt at the maximum. Start finds the manager and subscribes two handlers, which OnDestroy
 * removes. The message object comes from the shared pool or is instantiated, and a coroutine later
 * hides it and hands it to the pool.
 */
#include "ui/building_limit_ui.h"

#include <string>

#include "buildings/buildings_limit_manager.h"
#include "core/manager_lookup.h"
#include "core/pool.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "ui/building_limit_popup.h"

namespace Torvane {

void BuildingLimitUI::Start() {
    buildingManager = Core::FindManager<BuildingsLimitManager>(
        Core::StateRegistry(),
        "BuildingLimitUI '{}': no BuildingsLimitManager in the battle's registry; the building limit is not shown",
        name());
    BuildingsLimitManager* manager = buildingManager.Get();
    if (!manager) return;
    // Filled once here, since the label would otherwise keep its initial text until the manager's
    // next event.
    UpdateLabel();
    manager->UserUpdateLabel.Subscribe(Engine::Delegate(this, &BuildingLimitUI::UpdateLabel));
    manager->UserTryWithMaximum.Subscribe(Engine::Delegate(this, &BuildingLimitUI::ShowPopup));
}

void BuildingLimitUI::OnDestroy() {
    if (BuildingsLimitManager* manager = buildingManager.Get()) {
        manager->UserUpdateLabel.Unsubscribe(Engine::Delegate(this, &BuildingLimitUI::UpdateLabel));
        manager->UserTryWithMaximum.Unsubscribe(Engine::Delegate(this, &BuildingLimitUI::ShowPopup));
    }
}

void BuildingLimitUI::UpdateLabel() {
    const BuildingsLimitManager* manager = buildingManager.Get();
    Engine::Text* label = limitText.Get();
    if (!manager || !label) return;
    label->SetText(std::to_string(manager->BuildingsCount(Team::Team1)) + "/" +
                   std::to_string(manager->BuildingLimitConfig().MaxBuildingsPerTeam()));
}

void BuildingLimitUI::ShowPopup() {
    // A message goes back to the pool only after its wait ends, so a second attempt within
    // kPopupTime may need another instance.
    BuildingLimitPopup* popup = Core::Pool::I().Get<BuildingLimitPopup>();
    if (!popup) {
        if (template_.empty()) {
            Engine::Debug::LogError("BuildingLimitUI '{}': template is not set; the limit message is not shown",
                                    name());
            return;
        }
        Engine::GameObject& object = Engine::World::Instantiate(template_, gameUITr.Get());
        popup = object.GetComponent<BuildingLimitPopup>();
        if (!popup) {
            Engine::Debug::LogError("BuildingLimitUI '{}': template \"{}\" makes no BuildingLimitPopup", name(),
                                    template_.name());
            // Without the component the object could be neither timed by HidePopup nor pooled, so
            // it is not kept.
            Engine::World::Destroy(object);
            return;
        }
    }
    // HidePopup pools messages inactive, so a reused one has to be switched on.
    popup->gameObject().SetActive(true);
    StartCoroutine(HidePopup(popup));
}

Engine::Routine BuildingLimitUI::HidePopup(Engine::Ref<BuildingLimitPopup> popup) {
    co_await Engine::WaitForSeconds(kPopupTime);
    // Resolved again after the wait, because the message may have been destroyed meanwhile.
    BuildingLimitPopup* shown = popup.Get();
    if (!shown) co_return;
    shown->gameObject().SetActive(false);
    Core::Pool::I().Put(shown);
}

}  // namespace Torvane
