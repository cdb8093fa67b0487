#pragma once

#include "engine/behaviour.h"
#include "engine/pointer_handlers.h"
#include "engine/ref.h"
#include "progression/campaign_levels_data.h"
#include "ui/level_icon_holder.h"

namespace Torvane::Engine {
class GameObject;
class Image;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::UI {

class Map;

/// One level on the campaign map: its number and an icon for its status, taken from the
/// map's icon holder of its level type. A click goes to the map.
class MapPoint : public Engine::Behaviour, public Engine::IPointerClickHandler {
public:
    // Editor fields.
    int levelId = 0;
    Engine::Ref<Engine::GameObject> starsIcons;
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Map> map;
    UI::LevelType levelType = UI::LevelType::Pve;

    LevelStatus Status() const { return status; }
    int LevelId() const { return levelId; }

    /// Shows the icon of `newStatus` from the map's holder for the point's level type and hides
    /// the stars. Throws as Map::GetLevelIconHolder does.
    void SetStatus(LevelStatus newStatus);

    /// Shows the level id.
    void Start() override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;

private:
    LevelIconHolder iconHolder;
    LevelStatus status = LevelStatus::Closed;
};

}  // namespace Torvane::UI
