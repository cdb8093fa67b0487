#pragma once

#include <vector>

#include "buildings/i_building_level_label.h"
#include "engine/core/behaviour.h"
#include "engine/core/prefab.h"
#include "engine/core/ref.h"

namespace Torvane::Engine {
class Canvas;
class GameObject;
class HorizontalLayoutGroup;
class Transform;
}  // namespace Torvane::Engine

namespace Torvane::UI {

/// The crowns over a building: dark ones for the levels still to climb, then lit ones for
/// the levels reached. Shown while the building stands placed.
class BuildingLevelLabel : public Engine::Behaviour, public IBuildingLevelLabel {
public:
    int maxCrowns = 0;  // not read
    Engine::Prefab crownOff;
    Engine::Prefab crownOn;
    Engine::Prefab bigCrown;  // not read
    Engine::Ref<Engine::Transform> crownParrent;
    Engine::Ref<Engine::HorizontalLayoutGroup> layoutGroup;
    Engine::Ref<Engine::GameObject> bigCrownBackHolder;  // not read
    Engine::Ref<Engine::Canvas> canvas;

    const std::vector<Engine::Ref<Engine::GameObject>>& CrownsList() const { return crownsList; }

    void ClearParrent() override;
    /// (maxLvl - level) dark crowns, then `level` lit ones; 3 to 5 crowns are centred by the
    /// layout's left padding. A level above maxLvl shows `level` lit crowns only.
    void InstanceCrowns(int level, int maxLvl) override;
    /// ClearParrent, then InstanceCrowns.
    void SetLevel(int level, int maxLvl);
    /// The canvas on or off.
    void Show(bool status) override;

private:
    void AddCrowns(const Engine::Prefab& crown, const char* field, int count);

    std::vector<Engine::Ref<Engine::GameObject>> crownsList;
};

}  // namespace Torvane::UI
