#pragma once

#include <functional>

#include "engine/core/ref.h"

namespace Torvane::Engine {
class GameObject;
}

namespace Torvane {
class NewTalantUI;
class RaceButton;
class TalantPoolManager;
class TalantsWindow;
class WarleaderWindow;
class Window;
class WindowManager;
}  // namespace Torvane

namespace Torvane::MainMenu {
class GameSearchWindow;
class MainMenuLayout;
}  // namespace Torvane::MainMenu

namespace Torvane::Content {

/// What MainMenuScene::Build made, for tests and the menu script.
struct MainMenuParts {
    Engine::Ref<MainMenu::MainMenuLayout> layout;
    Engine::Ref<WindowManager> windowManager;
    Engine::Ref<WarleaderWindow> warleaderWindow;
    Engine::Ref<TalantsWindow> talantsWindow;
    Engine::Ref<MainMenu::GameSearchWindow> searchWindow;
    Engine::Ref<Window> campaignMap;  // none while no builder is set
    Engine::Ref<TalantPoolManager> cardPool;
    Engine::Ref<NewTalantUI> newTalentPopup;
    Engine::Ref<RaceButton> raceButton;
};

/// The main menu's scene "MainMenu": the main screen (race toggle, duel and campaign modes,
/// the play button, the warleader and talent buttons, the duel score and the rating), the
/// warleader window with the building collection, the talent screen with its four card
/// slots, the opponent search, the new-talent popup, the menu music and the back key. Laid
/// out for 1280x720 and scaled to the screen like the battle interface.
class MainMenuScene {
public:
    static constexpr const char* kSceneName = "MainMenu";
    static constexpr int kSearchSeconds = 6;          // longest simulated opponent search
    static constexpr int kCardSeconds = 2 * 60 * 60;  // a talent card's countdown

    /// Builds the campaign map window under `windows` (the menu's canvas) for `layout`, whose
    /// StartWaveGame it calls once the game context holds the chosen level. Return the window,
    /// or null for none. The map is then one of the menu's windows and the campaign mode opens it.
    using CampaignMapBuilder =
        std::function<Window*(Engine::GameObject& windows, MainMenu::MainMenuLayout& layout)>;
    static void SetCampaignMapBuilder(CampaignMapBuilder builder);

    /// The start-up hooks of this build's front door: no tutorial scene yet, so a first start
    /// goes to the main menu.
    static void InstallServices();

    /// The scene builder (through the scene manager, from MainMenuState).
    static void Build();
    static const MainMenuParts& Parts();
};

}  // namespace Torvane::Content
