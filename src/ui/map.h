#pragma once

#include <vector>

#include "engine/event.h"
#include "engine/ref.h"
#include "ui/level_icon_holder.h"
#include "ui/window.h"

namespace Torvane::UI {

class IWaveGameStarter;
class MapPoint;

/// The campaign map: a menu window with one point per wave level showing whether the level
/// is closed, open or played. Tapping an open or played point makes its level the game
/// context's current one and starts it; a closed point does nothing.
class Map : public Window {
public:
    static constexpr const char* kMissingIconsMessage = "Threre are more level types then Icons for them";

    std::vector<LevelIconHolder> levelIconHolders;  // editor, indexed by LevelType
    Engine::Event<MapPoint*> MapPointClicked;
    Engine::Ref<IWaveGameStarter> mainMenuLayout;  // editor: who starts the level

    /// The holder at index `type`. Throws std::invalid_argument (kMissingIconsMessage) when
    /// the list has none.
    const LevelIconHolder& GetLevelIconHolder(LevelType type) const;
    /// A closed point does nothing; otherwise MapPointClicked, the point's level becomes the
    /// current one, and the level is started.
    void OnMapPointClicked(MapPoint& point);
    /// Collects the points under the map and gives each the status its level has in the
    /// campaign record (once; later calls do nothing).
    void Init();
    /// Reads the campaign record again and gives every point its status.
    void Refresh();

    const std::vector<MapPoint*>& MapPoints() const { return mapPoints; }
    bool Innited() const { return innited; }

    void Start() override;
    void OnWindowOpen() override;

private:
    std::vector<MapPoint*> mapPoints;  // children of the map: its own tree
    bool innited = false;
};

}  // namespace Torvane::UI
