/*
 * Builds the warleader window as a tree of objects and hands the pieces the menu needs back as
 * references. BuildWarleaderWindow makes the hidden window body first, then the headings and
 * buttons, the race picker, the battle set and last the collection; BuildSlots and BuildCollection
 * write their part straight into the parts it returns. No collection card is built here: the
 * collection is only given a prefab whose builder, BuildCard, lays out a card on the root it
 * receives. The rest is wiring between components, where the order of list entries carries
 * meaning.
 */
#include "content/prefabs/menu_warleader_window.h"

#include <string>

#include "content/prefabs/menu_widgets.h"
#include "content/prefabs/ui_parts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/core/game_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/all_building_button.h"
#include "ui/all_building_set.h"
#include "ui/in_game_building_button.h"
#include "ui/in_game_buildings_set.h"
#include "ui/warleader_race_button.h"
#include "ui/warleader_race_holder.h"
#include "ui/warleader_side_race_button.h"
#include "ui/warleader_window.h"

namespace Torvane::Content {

namespace {

using Engine::GameObject;
using Engine::Vector2;
using namespace MenuWidgets;

constexpr Vector2 kCardSize{120.0f, 140.0f};
constexpr Vector2 kSlotSize{140.0f, 156.0f};

// Runs once for each root the prefab is built on, so it must set every reference the card
// component holds. The frame is made before the icon and the income, so that it lies behind them.
void BuildCard(GameObject& root) {
    UiParts::Place(root, {0.0f, 1.0f}, kCardSize);
    auto& card = root.AddComponent<AllBuildingButton>();
    card.canvasGroup = &root.AddComponent<Engine::CanvasGroup>();
    Engine::Image& frame = UiParts::AddImage(root, "Frame", kSlot, {0.5f, 0.5f}, kCardSize, {}, true);
    card.buildingImage = &UiParts::AddImage(root, "Icon", "", {0.5f, 0.6f}, {90.0f, 90.0f});
    card.incomeText = &Label(root, "Income", "", 22, {0.5f, 0.12f}, {110.0f, 28.0f}, {}, kGold);
    // The icon is not listed, so switching these children off leaves the building's picture in
    // place.
    card.childrenToDisable = {Engine::Ref<GameObject>(&frame.gameObject()),
                              Engine::Ref<GameObject>(&card.incomeText->gameObject())};
}

// Each call adds one side button with its race to the holder, so the order of the calls decides
// the indices.
void BuildSideButton(GameObject& parent, const char* name, const RaceConfig* race, const char* caption, float x,
                     WarleaderRaceHolder& holder) {
    GameObject& object = Placed(parent, name, {0.5f, 0.5f}, {150.0f, 150.0f}, {x, 0.0f});
    auto& side = object.AddComponent<WarleaderSideRaceButton>();
    side.buttonImage = &UiParts::ImageOn(object, "", true);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.targetGraphic = side.buttonImage.Get();
    side.button = &button;
    Label(object, "Caption", caption, 24, {0.5f, 0.0f}, {220.0f, 32.0f}, {0.0f, -22.0f});
    // The two lists are parallel: the button at index i stands for the config at index i. Always
    // push to both.
    holder.raceButtons.emplace_back(&side);
    holder.raceConfigs.push_back(race);
}

void BuildSlots(GameObject& window, WarleaderWindowParts& parts) {
    Label(window, "BattleSetTitle", "BATTLE SET", 26, {0.5f, 0.0f}, {500.0f, 34.0f}, {0.0f, 378.0f}, kGold);
    // Three slots of 140 and two gaps of 20 make the width of 460.
    GameObject& row = Placed(window, "BattleSet", {0.5f, 0.0f}, {3 * kSlotSize.x + 40.0f, kSlotSize.y},
                             {0.0f, 278.0f});
    auto& set = row.AddComponent<InGameBuildingsSet>();
    for (int i = 0; i < 3; ++i) {
        // The step from slot to slot is 140 + 20, so slots 0, 1 and 2 sit at x = -160, 0 and 160.
        GameObject& slotObject = Placed(row, ("Slot" + std::to_string(i)).c_str(), {0.5f, 0.5f}, kSlotSize,
                                        {(i - 1) * (kSlotSize.x + 20.0f), 0.0f});
        UiParts::ImageOn(slotObject, kPanel, true);  // the slot is hovered while a card is over it
        auto& slot = slotObject.AddComponent<InGameBuildingButton>();
        slot.buildingImage = &UiParts::AddImage(slotObject, "Icon", "", {0.5f, 0.58f}, {100.0f, 100.0f});
        slot.incomeText = &Label(slotObject, "Income", "", 22, {0.5f, 0.12f}, {130.0f, 28.0f}, {}, kGold);
        // Slot and set refer to each other, and the set lists its slots from left to right.
        slot.gameBuildingsSet = &set;
        set.buildingButtons.emplace_back(&slot);
    }
    parts.buildingsSet = &set;
}

void BuildCollection(GameObject& window, WarleaderWindowParts& parts) {
    Label(window, "CollectionTitle", "COLLECTION: drag a card onto a slot of the set", 24, {0.5f, 0.0f},
          {800.0f, 32.0f}, {0.0f, 178.0f}, kDim);
    // The cards' grandparent: a dragged card moves here, above everything else of the window.
    GameObject& layer = Stretched(window, "DragLayer");
    // With cards 120 wide and 12 apart, eight take 1044 of the 1100 units; a ninth would need
    // 1176.
    GameObject& row = Placed(layer, "Collection", {0.5f, 0.0f}, {1100.0f, kCardSize.y}, {0.0f, 90.0f});
    auto& layout = row.AddComponent<Engine::HorizontalLayoutGroup>();
    layout.spacing = 12.0f;
    layout.childAlignment = Engine::TextAnchor::MiddleCenter;
    auto& collection = row.AddComponent<AllBuildingSet>();
    collection.buttonTemplate = CollectionCardTemplate();
    parts.collection = &collection;
}

}  // namespace

Engine::Prefab CollectionCardTemplate() { return Engine::Prefab("Menu/CollectionCard", &BuildCard); }

WarleaderWindowParts BuildWarleaderWindow(GameObject& parent, const RaceConfig* kingdom, const RaceConfig* immortals) {
    WarleaderWindowParts parts;
    GameObject& object = UiParts::Child(parent, "WarleaderWindow");
    auto& window = object.AddComponent<WarleaderWindow>();
    // From here on the window is invisible and lets presses through; whoever opens it has to
    // change this group.
    window.canvasGroup = &FadingWindowBody(object);
    parts.window = &window;

    Label(object, "Title", "WARLEADER", 48, {0.5f, 1.0f}, {600.0f, 64.0f}, {0.0f, -50.0f}, kGold);
    Label(object, "Hint", "Choose your race and the three buildings you take into battle", 24, {0.5f, 1.0f},
          {1000.0f, 32.0f}, {0.0f, -100.0f}, kDim);
    parts.backButton = &TextButton(object, "BackButton", kRound, "<", 40, {0.0f, 1.0f}, {80.0f, 80.0f}, {70.0f, -60.0f});
    // The part named arrowButton is the button that reads DONE.
    parts.arrowButton =
        &TextButton(object, "DoneButton", kButton, "DONE", 30, {1.0f, 1.0f}, {180.0f, 80.0f}, {-120.0f, -60.0f});

    // Vertical offsets count from the window's bottom edge: collection 90, its title 178, slots
    // 278, their title 378, races 510. Moving one band means checking its neighbours.
    GameObject& races = Placed(object, "Races", {0.5f, 0.0f}, {900.0f, 200.0f}, {0.0f, 510.0f});
    auto& holder = races.AddComponent<WarleaderRaceHolder>();
    BuildSideButton(races, "KingdomButton", kingdom, "Kingdom", -320.0f, holder);
    BuildSideButton(races, "ImmortalsButton", immortals, "Immortals", 320.0f, holder);
    GameObject& chosen = Placed(races, "ChosenRace", {0.5f, 0.5f}, {180.0f, 180.0f});
    auto& big = chosen.AddComponent<WarleaderRaceButton>();
    big.buttonImage = &UiParts::ImageOn(chosen, "", false);
    // Same order as the holder's lists: index 0 is the kingdom, index 1 the immortals.
    big.raceConfig = {kingdom, immortals};
    parts.raceButton = &big;

    BuildSlots(object, parts);
    // Stays last, because the drag layer must come after the slots among the window's children for
    // a dragged card to show over them.
    BuildCollection(object, parts);
    return parts;
}

}  // namespace Torvane::Content
