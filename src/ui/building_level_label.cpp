#include "ui/building_level_label.h"

#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/core/world.h"

namespace Torvane::UI {

void BuildingLevelLabel::ClearParrent() {
    for (const auto& ref : crownsList) {
        if (Engine::GameObject* crown = ref.Get()) {
            // Off at once: the layout of the next crowns runs before the deferred destroy.
            crown->SetActive(false);
            Engine::World::Destroy(crown);
        }
    }
    crownsList.clear();
}

void BuildingLevelLabel::InstanceCrowns(int level, int maxLvl) {
    if (Engine::HorizontalLayoutGroup* layout = layoutGroup.Get()) {
        // Crowns are wider than the label: the padding keeps the row centred over the building.
        switch (maxLvl) {
            case 5: layout->padding.left = -35; break;
            case 4: layout->padding.left = -17; break;
            case 3: layout->padding.left = 5; break;
            default: break;
        }
    }
    // A branch deeper than the first one climbs past maxLvl: only lit crowns then.
    AddCrowns(crownOff, "crownOff", maxLvl - level);
    AddCrowns(crownOn, "crownOn", level);
    if (Engine::HorizontalLayoutGroup* layout = layoutGroup.Get()) layout->SetLayout();
}

void BuildingLevelLabel::SetLevel(int level, int maxLvl) {
    ClearParrent();
    InstanceCrowns(level, maxLvl);
}

void BuildingLevelLabel::Show(bool status) {
    if (Engine::Canvas* target = canvas.Get()) target->SetEnabled(status);
}

void BuildingLevelLabel::AddCrowns(const Engine::Prefab& crown, const char* field, int count) {
    if (count <= 0) return;
    if (crown.empty()) {
        Engine::Debug::LogError("BuildingLevelLabel '{}': {} is not set; its crowns are not shown", name(), field);
        return;
    }
    for (int i = 0; i < count; ++i)
        crownsList.emplace_back(&Engine::World::Instantiate(crown, crownParrent.Get()));
}

}  // namespace Torvane::UI
