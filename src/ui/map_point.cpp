/*
 * Shows one level's number and status icon and passes clicks on to the map. The map pushes the
 * status in through SetStatus and reads it back when a click arrives.
 */
#include "ui/map_point.h"

#include <string>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/text.h"
#include "ui/map.h"

namespace Torvane::UI {

void MapPoint::Start() {
    if (Engine::Text* label = levelText.Get()) label->SetText(std::to_string(levelId));
}

void MapPoint::SetStatus(LevelStatus newStatus) {
    // Stored before the map is checked, so Status() is right even when no icon can be shown.
    status = newStatus;
    const Map* owner = map.Get();
    if (!owner) {
        Engine::Debug::LogError("MapPoint '{}': no map is set; the status icon is not shown", name());
        return;
    }
    // Copied into the member, so the sprite pointer below refers to the point's own strings.
    iconHolder = owner->GetLevelIconHolder(levelType);
    // The closed icon is the fallback for a status that is neither Open nor Played.
    const std::string* sprite = &iconHolder.ClosedLevelIcon;
    if (status == LevelStatus::Open) sprite = &iconHolder.OpenLevelIcon;
    if (status == LevelStatus::Played) sprite = &iconHolder.PlayedLevelIcon;
    if (Engine::Image* image = icon.Get()) image->sprite = Engine::SpriteRegistry::Find(*sprite);
    if (Engine::GameObject* stars = starsIcons.Get()) stars->SetActive(false);
}

void MapPoint::OnPointerClick(Engine::PointerEventData&) {
    if (Map* owner = map.Get())
        owner->OnMapPointClicked(*this);
    else
        Engine::Debug::LogError("MapPoint '{}': clicked without a map", name());
}

}  // namespace Torvane::UI
