#pragma once

#include <memory>

#include "engine/ref.h"

namespace Torvane::Core::State {
class AppState;
}

namespace Torvane::Engine {
class GameObject;
}

namespace Torvane {
class WarleaderWindow;
class WindowManager;
}  // namespace Torvane

namespace Torvane::UI {
class Map;
}

namespace Torvane::Content {

class WaveGameStarter;

/// What CampaignMapScene::Build made, for tests.
struct CampaignMapParts {
    Engine::Ref<UI::Map> map;
    Engine::Ref<WarleaderWindow> warleaderWindow;
    Engine::Ref<WindowManager> windowManager;
    Engine::Ref<WaveGameStarter> starter;
};

/// The campaign map on a scene of its own, "CampaignMap", until the main menu holds it: one
/// point per wave level along a road, each with its number and the icon of its status (boss
/// levels, those whose waves bring the Skeleton King, have their own icons); tapping an open
/// or played point starts its level. A warleader button opens the warleader window once level
/// 8 is played.
class CampaignMapScene {
public:
    static constexpr const char* kSceneName = "CampaignMap";
    /// Entered from the command line (`--start campaign` with a window): the launch scene's
    /// persistent objects, then CampaignMapState.
    static constexpr const char* kLaunchSceneName = "CampaignLaunch";

    /// The map window under `root` (an overlay canvas of its own), started through `starter`.
    static UI::Map& BuildMap(Engine::GameObject& root, WaveGameStarter& starter);
    static void Build();
    static void BuildLaunch();
    static const CampaignMapParts& Parts();
    /// The state that loads the map's scene ("CampaignMapState"). The end screen's map button
    /// leads there while the main menu has no map of its own.
    static std::unique_ptr<Core::State::AppState> MakeState();
};

}  // namespace Torvane::Content
