/*
 * Keeps the campaign map's points in step with the campaign record and starts the level of a
 * clicked point. Start collects the points once through Init, and each later opening only
 * refreshes them. A click arrives from MapPoint, is announced through MapPointClicked, and then
 * travels through the game context to the starter.
 */
#include "ui/map.h"

#include <stdexcept>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "match/game_context.h"
#include "progression/campaign_data_service.h"
#include "ui/i_wave_game_starter.h"
#include "ui/map_point.h"

namespace Torvane::UI {

const LevelIconHolder& Map::GetLevelIconHolder(LevelType type) const {
    const auto index = static_cast<std::size_t>(type);
    // The type is the index itself: with two holders, 0 and 1 are valid and 2 throws.
    if (static_cast<int>(type) < 0 || index >= levelIconHolders.size()) throw std::invalid_argument(kMissingIconsMessage);
    return levelIconHolders[index];
}

void Map::Start() { Init(); }

void Map::OnWindowOpen() {
    Window::OnWindowOpen();
    // The record may have changed since the map was last shown.
    if (innited) Refresh();
}

void Map::Init() {
    // Start may come after an explicit Init, so a second call must not collect the points again.
    if (innited) return;
    innited = true;
    mapPoints = GetComponentsInChildren<MapPoint>(true);
    Refresh();
}

void Map::Refresh() {
    const Core::Services::CampaignDataService campaign;
    for (MapPoint* point : mapPoints) {
        if (std::optional<LevelStatus> status = campaign.GetLevelStatus(point->LevelId())) {
            point->SetStatus(*status);
        } else {
            // A point without a level cannot be played.
            Engine::Debug::LogError("Map '{}': point '{}' names level {}, which the campaign record does not have",
                                    name(), point->name(), point->LevelId());
            point->SetStatus(LevelStatus::Closed);
        }
    }
}

void Map::OnMapPointClicked(MapPoint& point) {
    if (point.Status() == LevelStatus::Closed) return;
    // Raised before the level is looked up, so listeners hear of the click even when the level
    // then cannot be started.
    MapPointClicked.Invoke(&point);
    GameContext* context = GameContext::I();
    if (!context) {
        Engine::Debug::LogError("Map '{}': no game context; level {} cannot be started", name(), point.LevelId());
        return;
    }
    const Data::WavesLevelConfigData* level = nullptr;
    // The first document with a matching LevelId wins if there are duplicates.
    for (const Data::WavesLevelConfigData& candidate : context->WaveLevelsData())
        if (candidate.LevelId == point.LevelId()) {
            level = &candidate;
            break;
        }
    if (!level) {
        Engine::Debug::LogError("Map '{}': no wave level document with LevelId {}; it cannot be started", name(),
                                point.LevelId());
        return;
    }
    // Must precede StartWaveGame, which takes no argument and relies on the level in the context.
    context->SetWaveConfigLevel(*level);
    if (IWaveGameStarter* starter = mainMenuLayout.Get())
        starter->StartWaveGame();
    else
        Engine::Debug::LogError("Map '{}': mainMenuLayout is not set; level {} is chosen but not started", name(),
                                point.LevelId());
}

}  // namespace Torvane::UI
