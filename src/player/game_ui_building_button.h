#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace Torvane::Engine {
class Button;
class Image;
class Text;
}  // namespace Torvane::Engine

namespace Torvane::Config {
class BaseBuildingConfig;
}

namespace Torvane::Core::EventsBus::Events {
class BuildingPlacedEvent;
class GameContinueEvent;
class GamePauseEvent;
class UserGoldChangedEvent;
}  // namespace Torvane::Core::EventsBus::Events

namespace Torvane {
class GoldManager;
}

namespace Torvane::GameUI {

/// A build button of the battle's build bar: icon, name and price of one building, tinted
/// red while the user cannot pay. A press on it raises Click at once, so the building can be
/// dragged straight onto the field; the release over it raises Click again.
class BuildingButton : public Engine::Behaviour,
                       public Engine::IPointerEnterHandler,
                       public Engine::IPointerExitHandler,
                       public Engine::IPointerDownHandler {
public:
    static constexpr Engine::Color kNotEnoughIconColor{0.7607843f, 0.227451f, 0.1058824f, 1.0f};
    static constexpr Engine::Color kNotEnoughPriceColor{1.0f, 0.2f, 0.1f, 1.0f};

    Engine::Event<BuildingButton&> Click;

    Engine::Ref<Engine::Button> btn;
    Engine::Ref<Engine::Image> img;
    Engine::Ref<Engine::Text> priceText;
    Engine::Ref<Engine::Image> priceFrame;
    Engine::Ref<Engine::Image> frame;
    Engine::Ref<Engine::Text> nameText;

    Engine::Button* Button() const { return btn.Get(); }
    const Config::BaseBuildingConfig* BuildingConfig() const { return buildingConfig; }
    int CurrentPrice() const { return currentPrice; }
    bool IsBuilding() const { return isBuilding; }
    bool GameIsPaused() const { return gameIsPaused; }

    /// Listens for placements, the user's gold and pause; takes the widget's clicks.
    void Start() override;
    /// A press of the primary button while the pointer is over the button chooses it.
    void Update() override;
    void OnDestroy() override;

    /// Shows the building at the end of this frame (at once when the button is inactive):
    /// price, name, icon for the user's race, and the tint for the user's gold.
    void Init(Config::BaseBuildingConfig& config);
    /// Raises Click unless the game is paused.
    void OnClick();
    /// Destroys the button's object.
    void Destroy();

    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnPointerDown(Engine::PointerEventData& eventData) override;

private:
    Engine::Routine InitAtEndOfFrame(Config::BaseBuildingConfig* config);
    void Apply(Config::BaseBuildingConfig& config);
    void RefreshPrice();
    void SetPayable(bool payable);
    GoldManager* FindGoldManager();
    int PriceOf(const Config::BaseBuildingConfig& config) const;

    void OnBuildingPlaced(const Core::EventsBus::Events::BuildingPlacedEvent& event);
    void OnUserGoldChanged(const Core::EventsBus::Events::UserGoldChangedEvent& event);
    void OnGamePause(const Core::EventsBus::Events::GamePauseEvent& event);
    void OnGameContinue(const Core::EventsBus::Events::GameContinueEvent& event);

    Config::BaseBuildingConfig* buildingConfig = nullptr;  // an asset: lives for the whole run
    bool isBuilding = false;
    int currentPrice = 0;
    Engine::Ref<GoldManager> goldManager;
    bool gameIsPaused = false;
    bool subscribed = false;
};

}  // namespace Torvane::GameUI
