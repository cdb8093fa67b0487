/*
 * Tests the three building slots of the menu, from the stored choice to drag and drop and a change
 * of race. SetUp registers fake services that record what the set hands them, and creates five
 * Kingdom and four Immortals buildings. A test arranges stored indexes or fake data first and then
 * calls BuildMenu, which builds the slots and lets them fill. Drops and race choices arrive as
 * events on the shared bus, and a drop lands on the slot under the scripted mouse. Results are
 * read from the slots, the recording fakes and PlayerPrefs.
 */
#include "ui/in_game_buildings_set.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_added_to_set_event.h"
#include "core/events_bus/events/race_chosen_event.h"
#include "core/events_bus/events/set_building_removed_event.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/base_building_config.h"
#include "data/race_config.h"
#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/input.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/input/scripted_input_source.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "data/player_game_set.h"
#include "progression/user_progress_controller.h"
#include "progression/warleaders_config_loader.h"
#include "support/game_fixture.h"
#include "progression/i_race_service.h"
#include "ui/in_game_building_button.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

namespace Events = Core::EventsBus::Events;
using Core::EventsBus::EventBusController;
using Config::BaseBuildingConfig;

// The menu state has only a name; it gives the state controller something current while the slots
// are tested.
struct MenuState : Core::State::AppState {
    const char* Name() const override { return "MainMenu"; }
};

// The race service as the slots see it: the user's set and each race's standard buildings.
class FakeRaceService : public Behaviour, public IRaceService, public IStandartBuildingsProvider {
public:
    std::shared_ptr<PlayerGameSet> GetUserGameSet() const override { return userGameSet; }
    // Gates the slots: as long as this is false they stay empty. It starts as true, so most tests
    // do not have to wait.
    bool IsChanged() const override { return isChanged; }
    std::vector<BaseBuildingConfig*> GetStandartBuildings(Race race) const override {
        // Races other than Kingdom get the Immortals list, which is enough for the two races used
        // here.
        return race == Race::Kingdom ? kingdom : immortals;
    }

    std::shared_ptr<PlayerGameSet> userGameSet;
    bool isChanged = true;
    std::vector<BaseBuildingConfig*> kingdom;
    std::vector<BaseBuildingConfig*> immortals;
};

// Records calls instead of acting on them: one entry for each whole set handed over and one for
// each single replacement, with its slot index.
class FakeGameSetKeeper : public Behaviour, public IPlayerGameSetController {
public:
    void SetGameSet(std::shared_ptr<PlayerGameSet> set) override { gameSets.push_back(std::move(set)); }
    void ChangeBuilding(BaseBuildingConfig* config, std::size_t index) override {
        changes.push_back({config, static_cast<int>(index)});
    }

    std::vector<std::shared_ptr<PlayerGameSet>> gameSets;
    std::vector<std::pair<BaseBuildingConfig*, int>> changes;
};

class InGameBuildingsSetTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto* controller =
            &World::CreateGameObject("AppStateController").AddComponent<Core::State::AppStateController>();
        // A state is made current before the services are registered and the menu is built.
        controller->ChangeState(std::make_unique<MenuState>());
        progress.Innitialize(Warleaders::WarleadersConfigLoader::LoadShipped());
        races = &World::CreateGameObject("RaceService").AddComponent<FakeRaceService>();
        keeper = &World::CreateGameObject("PlayerGameSetController").AddComponent<FakeGameSetKeeper>();
        // One fake is registered under two interfaces, so the set finds its race service and its
        // list of standard buildings in the same object.
        controller->GlobalManagerHolder().AddManager<IRaceService>(races);
        controller->GlobalManagerHolder().AddManager<IStandartBuildingsProvider>(races);
        controller->GlobalManagerHolder().AddManager<IPlayerGameSetController>(keeper);
        controller->GlobalManagerHolder().AddManager(&progress);

        // Incomes follow the index, 10 to 14 for Kingdom and 20 to 23 for Immortals, so a slot's
        // text tells which building it shows.
        for (int i = 0; i < 5; ++i) kingdom.push_back(MakeBuilding("Kingdom" + std::to_string(i), 10 + i));
        for (int i = 0; i < 4; ++i) immortals.push_back(MakeBuilding("Immortals" + std::to_string(i), 20 + i));
        // The fake gets raw pointers; the fixture's unique_ptr vectors own the configs and must
        // stay alive while slots refer to them.
        for (auto& b : kingdom) races->kingdom.push_back(b.get());
        for (auto& b : immortals) races->immortals.push_back(b.get());
        // Starts as a Kingdom set without buildings. The menu is expected to fill it in, which the
        // first test checks on this same object.
        races->userGameSet = std::make_shared<PlayerGameSet>(Race::Kingdom, nullptr, nullptr);

        input = std::make_shared<ScriptedInputSource>();
        Input::SetSource(input);
        auto& bus = EventBusController::I().Bus();
        // Collects the buildings reported as pushed out of the set, in order.
        bus.Subscribe<SetBuildingRemovedEvent>(Delegate<void(const SetBuildingRemovedEvent&)>(
            this, [this](const SetBuildingRemovedEvent& e) { removed.push_back(e.buildingConfig); }));
    }

    // Builds a config with its own icons for both races. The sprites are registered only if
    // missing, because SetUp runs for every test with the same names.
    static std::unique_ptr<BaseBuildingConfig> MakeBuilding(const std::string& name, int income) {
        auto config = std::make_unique<BaseBuildingConfig>();
        config->SetAssetIdentity(name, "BaseBuildingConfig");
        config->buildingName = name;
        config->setIcon = "Test/SetIcon/" + name;
        config->immortalsSetIcon = "Test/SetIcon/" + name + "/Immortals";
        config->levelUpgradesTree.Config.GoldPerSecond = income;
        if (!SpriteRegistry::Contains(config->setIcon)) SpriteRegistry::Register({config->setIcon});
        if (!SpriteRegistry::Contains(config->immortalsSetIcon)) SpriteRegistry::Register({config->immortalsSetIcon});
        return config;
    }

    // Three slots side by side on an overlay canvas, 200 pixels wide each.
    void BuildMenu() {
        // The wiring happens inside the prefab function, so each slot has its image, text and set
        // before the first frame runs.
        World::Instantiate(Prefab("BuildingSet", [this](GameObject& root) {
            root.AddComponent<RectTransform>().StretchToParent();
            root.AddComponent<Canvas>();
            set = &root.AddComponent<InGameBuildingsSet>();
            for (int i = 0; i < 3; ++i) {
                GameObject& slotObject = World::CreateGameObject("Slot" + std::to_string(i));
                slotObject.transform().SetParent(&root.transform(), false);
                auto& image = slotObject.AddComponent<Image>();
                auto& rect = dynamic_cast<RectTransform&>(slotObject.transform());
                // Anchor and pivot both lie in the lower left corner, so positions are plain
                // screen pixels: slot 1 covers x from 200 to 400 and y from 0 to 200.
                rect.SetAnchors({0.0f, 0.0f});
                rect.pivot = {0.0f, 0.0f};
                rect.sizeDelta = {200.0f, 200.0f};
                rect.anchoredPosition = {200.0f * static_cast<float>(i), 0.0f};
                GameObject& textObject = World::CreateGameObject("Income");
                textObject.transform().SetParent(&slotObject.transform(), false);
                auto& slot = slotObject.AddComponent<InGameBuildingButton>();
                slot.buildingImage = &image;
                slot.incomeText = &textObject.AddComponent<Text>();
                slot.gameBuildingsSet = set;
                set->buildingButtons.emplace_back(&slot);
            }
        }));
        // Two frames are needed; after one the slots would not hold their buildings yet. Stored
        // indexes therefore have to be written before this call.
        Step(2);  // Start, then the slots take their buildings
    }

    InGameBuildingButton& SlotAt(int i) { return *set->buildingButtons.at(static_cast<std::size_t>(i)).Get(); }
    std::vector<BaseBuildingConfig*> Shown() {
        std::vector<BaseBuildingConfig*> configs;
        for (int i = 0; i < 3; ++i) configs.push_back(SlotAt(i).Config());
        return configs;
    }
    // Moves to the middle of a slot, for slot 1 to x = 200 * 1 + 100 = 300. The frame lets the
    // slot notice the pointer before something is dropped.
    void HoverSlot(int i) {
        input->MoveMouse({200.0f * static_cast<float>(i) + 100.0f, 100.0f});
        Step();
    }
    // Publishes the event that a finished drag would send. The target is the slot under the mouse
    // and not a value in the event: the same 0 is passed when slot 1 is replaced. Call HoverSlot
    // first, and run frames afterwards for the change to show.
    void Drop(BaseBuildingConfig& config) {
        Events::BuildingAddedToSetEvent event(config, 0);
        EventBusController::I().Bus().Publish(event);
    }
    // Writes the Kingdom key only; the race change test writes the Immortals key itself.
    static void Store(const char* text) { PlayerPrefs::SetString("KingdomBuildingIndexes", text); }

    Warleaders::UserProgressController progress;
    FakeRaceService* races = nullptr;
    FakeGameSetKeeper* keeper = nullptr;
    InGameBuildingsSet* set = nullptr;
    std::shared_ptr<ScriptedInputSource> input;
    std::vector<std::unique_ptr<BaseBuildingConfig>> kingdom;
    std::vector<std::unique_ptr<BaseBuildingConfig>> immortals;
    std::vector<BaseBuildingConfig*> removed;
};

TEST_F(InGameBuildingsSetTest, WithNothingStoredTheSlotsHoldTheRacesFirstThreeBuildings) {
    BuildMenu();
    const std::vector<BaseBuildingConfig*> firstThree{kingdom[0].get(), kingdom[1].get(), kingdom[2].get()};
    EXPECT_EQ(Shown(), firstThree);
    EXPECT_EQ(set->InGameBuildingSet(), firstThree);
    // The same three buildings must reach the slots, the set and the user's game set, so the match
    // would start with what the menu shows.
    EXPECT_EQ(races->userGameSet->IngameBuildingSet(), firstThree);
    ASSERT_EQ(keeper->gameSets.size(), 1u);
    EXPECT_EQ(keeper->gameSets[0], races->userGameSet);
    // Slot 1 holds Kingdom1, whose income is 10 + 1 = 11.
    EXPECT_EQ(SlotAt(1).incomeText->text(), "+11");
    EXPECT_EQ(SlotAt(1).buildingImage->sprite, SpriteRegistry::Find("Test/SetIcon/Kingdom1"));
}

TEST_F(InGameBuildingsSetTest, TheStoredChoiceIsShownInTheStandardListsOrder) {
    // Stored as 3, 0, 2 but shown as 0, 2, 3: the stored list says which buildings are chosen, not
    // in which slot they sit.
    Store(R"({"indexes":[3,0,2]})");
    BuildMenu();
    EXPECT_EQ(Shown(), (std::vector<BaseBuildingConfig*>{kingdom[0].get(), kingdom[2].get(), kingdom[3].get()}));
}

TEST_F(InGameBuildingsSetTest, TheSlotsWaitUntilTheRaceServiceHasRebuiltTheMenusSet) {
    // Set before the menu is built. Seven frames pass without a building, then a single frame
    // after the flag changes is enough to fill the slots.
    races->isChanged = false;
    BuildMenu();
    Step(5);
    EXPECT_EQ(SlotAt(0).Config(), nullptr);
    races->isChanged = true;
    Step();
    EXPECT_EQ(SlotAt(0).Config(), kingdom[0].get());
}

TEST_F(InGameBuildingsSetTest, ABuildingDroppedOnASlotReplacesItsBuildingAndIsStored) {
    BuildMenu();
    // Forgets whatever was reported while the slots were first filled, so only the drop counts
    // below.
    removed.clear();
    HoverSlot(1);
    Drop(*kingdom[4]);
    Step(2);

    EXPECT_EQ(Shown(), (std::vector<BaseBuildingConfig*>{kingdom[0].get(), kingdom[4].get(), kingdom[2].get()}));
    EXPECT_EQ(set->InGameBuildingSet()[1], kingdom[4].get());
    ASSERT_EQ(keeper->changes.size(), 1u);
    EXPECT_EQ(keeper->changes[0], std::make_pair(kingdom[4].get(), 1));
    // The building that was in slot 1 is reported as removed, not the one that was dropped.
    EXPECT_EQ(removed, (std::vector<BaseBuildingConfig*>{kingdom[1].get()}));
    // Rewritten in slot order from the buildings' places in the standard list: slot 1 now holds
    // number 4.
    EXPECT_EQ(PlayerPrefs::GetString("KingdomBuildingIndexes"), R"({"indexes":[0,4,2]})");
    EXPECT_EQ(set->ActiveBuildingButton(), nullptr);  // let go at the end of the frame
    EXPECT_FALSE(SlotAt(1).WasActive());
}

TEST_F(InGameBuildingsSetTest, DroppingABuildingAlreadyInTheSetOnAnotherSlotChangesNothing) {
    BuildMenu();
    // Kingdom2 already sits in slot 2, so accepting it in slot 0 would put the same building in
    // the set twice.
    HoverSlot(0);
    Drop(*kingdom[2]);
    Step(2);
    EXPECT_EQ(Shown(), (std::vector<BaseBuildingConfig*>{kingdom[0].get(), kingdom[1].get(), kingdom[2].get()}));
    EXPECT_TRUE(keeper->changes.empty());
    // A refused drop must not write either; the key did not exist before and still does not.
    EXPECT_FALSE(PlayerPrefs::HasKey("KingdomBuildingIndexes"));
}

TEST_F(InGameBuildingsSetTest, ADropAwayFromTheSlotsChangesNothing) {
    BuildMenu();
    // The slots end at x = 600 and y = 200, so this point lies outside all three.
    input->MoveMouse({1000.0f, 600.0f});
    Step();
    Drop(*kingdom[4]);
    Step(2);
    EXPECT_EQ(Shown(), (std::vector<BaseBuildingConfig*>{kingdom[0].get(), kingdom[1].get(), kingdom[2].get()}));
    EXPECT_TRUE(keeper->changes.empty());
}

TEST_F(InGameBuildingsSetTest, ChoosingAnotherRaceRefillsTheSlotsWithItsStoredSet) {
    // Stored under its own key, so each race keeps its own choice. The indexes count within the
    // Immortals list, which makes the expected buildings numbers 1, 2 and 3.
    PlayerPrefs::SetString("ImmortalsBuildingIndexes", R"({"indexes":[1,2,3]})");
    BuildMenu();
    RaceConfig race;
    race.race = Race::Immortals;
    RaceChosenEvent event;
    event.SetUserConfig(&race);
    EventBusController::I().Bus().Publish(event);
    Step(2);

    EXPECT_EQ(Shown(), (std::vector<BaseBuildingConfig*>{immortals[1].get(), immortals[2].get(), immortals[3].get()}));
    // The first entry is the Kingdom set handed over when the menu opened; the race change adds a
    // second set instead of altering that one.
    ASSERT_EQ(keeper->gameSets.size(), 2u);
    const auto& chosen = keeper->gameSets[1];
    EXPECT_EQ(chosen->Race(), Race::Immortals);
    EXPECT_EQ(chosen, set->GetPlayerGameSet());
    // The warleader comes from the progress object filled in SetUp, and for Immortals it is
    // expected to be Warleader2.
    EXPECT_EQ(chosen->Warleader(), progress.GetUserWarleader(Warleaders::WarleaderId::Warleader2));
    EXPECT_EQ(chosen->IngameBuildingSet(), set->InGameBuildingSet());
}

TEST_F(InGameBuildingsSetTest, AnImmortalsUserSeesTheImmortalsSetIcons) {
    // Replaced before BuildMenu, because the race of the user's set decides both the list and the
    // icon variant when the slots fill.
    races->userGameSet = std::make_shared<PlayerGameSet>(Race::Immortals, nullptr, nullptr);
    BuildMenu();
    EXPECT_EQ(SlotAt(0).buildingImage->sprite, SpriteRegistry::Find("Test/SetIcon/Immortals0/Immortals"));
}

}  // namespace

namespace {

TEST_F(InGameBuildingsSetTest, AStoredIndexTheListNoLongerHasLeavesItsSlotEmptyAndTheSetUnstored) {
    // The Kingdom list has five entries, 0 to 4, so 9 matches nothing. The slot stays empty and is
    // not filled with a substitute.
    Store(R"({"indexes":[0,1,9]})");
    BuildMenu();
    EXPECT_EQ(Shown(), (std::vector<BaseBuildingConfig*>{kingdom[0].get(), kingdom[1].get(), nullptr}));
    EXPECT_EQ(SlotAt(2).incomeText->text(), "");

    // Starts capturing after the menu is built, so the error found below comes from the drop.
    LogCapture capture;
    HoverSlot(0);
    Drop(*kingdom[4]);  // would need three buildings to be stored
    Step(2);
    EXPECT_EQ(SlotAt(0).Config(), kingdom[4].get());
    EXPECT_TRUE(capture.HasError("not stored"));
    // The drop shows in the slot, but the two buildings now held are not enough to store, so the
    // earlier text must remain untouched.
    EXPECT_EQ(PlayerPrefs::GetString("KingdomBuildingIndexes"), R"({"indexes":[0,1,9]})");
}

}  // namespace
