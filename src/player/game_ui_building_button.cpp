/*
 * Shows one building with its price and raises Click when the user picks it. Init leads to Apply,
 * which stores the building and its price and sets the labels, the tint and the icon. After that
 * the bus keeps the button current: a placement computes the price anew, while a gold change only
 * compares the new amount with the stored price. Picks arrive by two routes, the widget's own
 * click and the mouse press polled in Update, and both pass through OnClick, where a pause stops
 * them.
 */
#include "player/game_ui_building_button.h"

#include <charconv>
#include <string_view>

#include "buildings/building_markup_cost_manager.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_placed_event.h"
#include "core/events_bus/events/game_continue_event.h"
#include "core/events_bus/events/game_pause_event.h"
#include "core/events_bus/events/user_gold_changed_event.h"
#include "core/manager_lookup.h"
#include "data/base_building_config.h"
#include "data/game_set.h"
#include "data/i_game_context.h"
#include "data/player_game_set.h"
#include "engine/ui/button.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/input.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "player/gold_manager.h"
#include "progression/i_race_service.h"

namespace Torvane::GameUI {

namespace {

namespace Events = Core::EventsBus::Events;
using Core::EventsBus::EventBusController;

// Sixteen characters hold any 32-bit int, the longest being -2147483648 with eleven, so the error
// code is not checked. to_chars writes no terminator; the length comes from the end pointer, so
// 250 gives a view of three characters.
void SetLabelNumber(Engine::Text& label, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    label.SetText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// The race service holds the user's set in the menus and the battle alike; without one (a
// battle started without the menus) the game context's set is the user's.
Race UserRace() {
    // A service that has no set yet falls through to the game context, just like a missing
    // service. If neither knows the race, the result is None and Apply keeps the common icon.
    if (auto* races = Core::FindManager<IRaceService>(Core::GlobalRegistry()))
        if (auto set = races->GetUserGameSet()) return set->Race();
    if (const IGameContext* context = IGameContext::Current())
        if (const auto& set = context->GameSet().userGameSet) return set->Race();
    return Race::None;
}

}  // namespace

void BuildingButton::Start() {
    auto& bus = EventBusController::I().Bus();
    bus.Subscribe<Events::BuildingPlacedEvent>(Engine::Delegate(this, &BuildingButton::OnBuildingPlaced));
    bus.Subscribe<Events::UserGoldChangedEvent>(Engine::Delegate(this, &BuildingButton::OnUserGoldChanged));
    bus.Subscribe<Events::GamePauseEvent>(Engine::Delegate(this, &BuildingButton::OnGamePause));
    bus.Subscribe<Events::GameContinueEvent>(Engine::Delegate(this, &BuildingButton::OnGameContinue));
    subscribed = true;
    if (Engine::Button* widget = btn.Get())
        widget->OnClick.Subscribe(Engine::Delegate(this, &BuildingButton::OnClick));
    else
        Engine::Debug::LogError("BuildingButton '{}': btn is not set; only presses choose the building", name());
}

void BuildingButton::Update() {
    // GetMouseButtonDown holds only in the frame of the press, so holding the button down raises
    // one Click and not one per frame. The widget's click is a separate call to OnClick.
    if (isBuilding && Engine::Input::GetMouseButtonDown(0)) OnClick();
}

void BuildingButton::OnDestroy() {
    // Empties the widget's whole listener list, not just this object's entry, so nothing else
    // should rely on a subscription there outliving this button.
    if (Engine::Button* widget = btn.Get()) widget->OnClick.Clear();
    if (!subscribed) return;
    auto& bus = EventBusController::I().Bus();
    bus.Unsubscribe<Events::BuildingPlacedEvent>(Engine::Delegate(this, &BuildingButton::OnBuildingPlaced));
    bus.Unsubscribe<Events::UserGoldChangedEvent>(Engine::Delegate(this, &BuildingButton::OnUserGoldChanged));
    bus.Unsubscribe<Events::GamePauseEvent>(Engine::Delegate(this, &BuildingButton::OnGamePause));
    bus.Unsubscribe<Events::GameContinueEvent>(Engine::Delegate(this, &BuildingButton::OnGameContinue));
}

void BuildingButton::Init(Config::BaseBuildingConfig& config) {
    // An active button waits for the end of the frame in a coroutine. Until then buildingConfig
    // and currentPrice keep their former values, which on a new button are null and 0.
    if (gameObject().activeInHierarchy())
        StartCoroutine(InitAtEndOfFrame(&config));
    else
        Apply(config);
}

// Takes a pointer because the routine outlives the call to Init; the building has to stay alive
// until the frame ends.
Engine::Routine BuildingButton::InitAtEndOfFrame(Config::BaseBuildingConfig* config) {
    co_await Engine::WaitForEndOfFrame();
    Apply(*config);
}

void BuildingButton::Apply(Config::BaseBuildingConfig& config) {
    buildingConfig = &config;
    currentPrice = PriceOf(config);
    if (Engine::Text* label = priceText.Get()) SetLabelNumber(*label, currentPrice);
    // Having exactly the price is enough: 100 gold pays for a price of 100. Without a gold manager
    // the tint stays as it is.
    if (GoldManager* gold = FindGoldManager()) SetPayable(gold->UserGoldAmount() >= currentPrice);
    if (Engine::Text* label = nameText.Get()) label->SetText(config.Name());

    Engine::Image* icon = img.Get();
    // A building without an icon name keeps whatever sprite the image already shows.
    if (!icon || config.Icon().empty()) return;
    const std::string* spriteName = &config.Icon();
    // The second icon needs both a name in the building's data and a user of that race; testing
    // the name first spares the race lookup for buildings that have none.
    if (!config.ImmortalsIcon().empty() && UserRace() == Race::Immortals) spriteName = &config.ImmortalsIcon();
    if (auto sprite = Engine::SpriteRegistry::Find(*spriteName))
        icon->sprite = std::move(sprite);
    else
        Engine::Debug::LogError("BuildingButton '{}': building \"{}\" names the icon sprite \"{}\", which is not "
                                "registered",
                                name(), config.assetName(), *spriteName);
}

void BuildingButton::OnClick() {
    // The check sits here rather than in Update so that the widget's clicks obey the pause as
    // well.
    if (gameIsPaused) return;
    Click.Invoke(*this);
}

void BuildingButton::Destroy() { Engine::World::Destroy(gameObject()); }

void BuildingButton::OnPointerEnter(Engine::PointerEventData&) { isBuilding = true; }

void BuildingButton::OnPointerExit(Engine::PointerEventData&) { isBuilding = false; }

// A press counts as being over the button even if no enter came before it; the next exit clears
// the flag.
void BuildingButton::OnPointerDown(Engine::PointerEventData&) { isBuilding = true; }

void BuildingButton::RefreshPrice() {
    // A placement can be announced before the first Apply, when there is no building to price yet.
    if (!buildingConfig) return;
    currentPrice = PriceOf(*buildingConfig);
    if (Engine::Text* label = priceText.Get()) SetLabelNumber(*label, currentPrice);
    if (GoldManager* gold = FindGoldManager()) SetPayable(gold->UserGoldAmount() >= currentPrice);
}

void BuildingButton::SetPayable(bool payable) {
    if (Engine::Image* icon = img.Get()) icon->color = payable ? Engine::Color::white() : kNotEnoughIconColor;
    if (Engine::Text* label = priceText.Get())
        label->color = payable ? Engine::Color::white() : kNotEnoughPriceColor;
}

GoldManager* BuildingButton::FindGoldManager() {
    // The manager is kept after the first successful lookup. A failed one leaves the reference
    // empty, so the next call searches again.
    if (GoldManager* gold = goldManager.Get()) return gold;
    goldManager = Core::FindManager<GoldManager>(
        Core::StateRegistry(), "BuildingButton '{}': no GoldManager in the battle's registry; the price is not tinted",
        name());
    return goldManager.Get();
}

// What the cursor will charge: the cost plus the user's mark-up (0 today).
int BuildingButton::PriceOf(const Config::BaseBuildingConfig& config) const {
    const BuildingMarkupCostManager* markup = BuildingMarkupCostManager::Instance();
    // A cost of 100 with a mark-up of 20 shows 120; without a mark-up manager it shows 100.
    return config.Cost() + (markup ? markup->WestMarkupCost() : 0);
}

void BuildingButton::OnBuildingPlaced(const Events::BuildingPlacedEvent&) {
    // An inactive button is skipped and keeps its last price.
    if (gameObject().activeInHierarchy()) RefreshPrice();
}

void BuildingButton::OnUserGoldChanged(const Events::UserGoldChangedEvent& event) {
    // Uses the amount carried by the event and the stored price, so this frequent event needs no
    // manager lookup and no new price.
    SetPayable(event.CurrentUserGold >= currentPrice);
}

void BuildingButton::OnGamePause(const Events::GamePauseEvent&) { gameIsPaused = true; }

void BuildingButton::OnGameContinue(const Events::GameContinueEvent&) { gameIsPaused = false; }

}  // namespace Torvane::GameUI
