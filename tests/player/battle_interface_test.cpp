// The user's side together with the battle interface it creates: what a person does on the
// real build bar and upgrade panel reaches the building cursor and the upgrade dialogue.
#include <gtest/gtest.h>

#include "content/prefabs/battle_ui_prefab.h"
#include "player/battle_input_fixture.h"
#include "player/building_upgrade_ability.h"
#include "progression/user_progress_controller.h"
#include "progression/warleaders_config_loader.h"
#include "ui/building_upgrade_button.h"
#include "ui/building_upgrade_panel.h"
#include "player/game_ui_behavior.h"
#include "player/game_ui_building_button.h"
#include "core/popup_manager.h"

namespace Torvane {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class BattleInterfaceTest : public Testing::BattleInputFixture {
protected:
    void SetUp() override {
        BattleInputFixture::SetUp();
        bar->SetActive(false);                             // the stand-in bar makes way for the real one
        config.buildingType = Config::BuildingType::Tent;  // opened from the start
        progress.Innitialize(Warleaders::WarleadersConfigLoader::LoadShipped());
        Core::State::AppStateController::I()->GlobalManagerHolder().AddManager(&progress);

        ability = &Engine::World::CreateGameObject("UpgradeAbility").AddComponent<Core::BuildingUpgradeAbility>();
        user->abilities.push_back(ability);
        user->gameUILayoutTemplate = Content::BattleUIPrefab::Create({user});
        user->Init(*context->GameSet().userGameSet, {&config});
        ASSERT_NE(user->gameUI.Get(), nullptr);
        user->gameUI->Show();
        user->StartGame();
        Step(3);  // the build button starts and shows its building at the end of a frame
    }

    static Vector2 CenterOf(Engine::Component& widget) {
        return static_cast<Engine::RectTransform&>(widget.transform()).GetWorldRect().center();
    }

    Warleaders::UserProgressController progress;
    Core::BuildingUpgradeAbility* ability = nullptr;
};

TEST_F(BattleInterfaceTest, PressingTheBuildButtonAndDraggingOntoTheFieldPlacesAndPays) {
    SetUserGold(250);
    ASSERT_EQ(user->gameUI->BuildingButtons().size(), 1u);
    source->Drag(CenterOf(*user->gameUI->BuildingButtons()[0].first.Get()), ScreenOf({2.2f, 0, -7.2f}), 8);
    Run();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_FLOAT_EQ(placed[0]->transform().position().x, 2.0f);
    EXPECT_FLOAT_EQ(placed[0]->transform().position().z, -7.0f);
    EXPECT_EQ(gold->UserGoldAmount(), 250 - kPrice);
}

TEST_F(BattleInterfaceTest, TappingTheBuildingOpensTheUpgradePanelWhoseSlotUpgradesIt) {
    Building& building = Standing(Torvane::Team::Team1, {4, 0, -6});
    SetUserGold(500);
    source->Tap(ScreenOf({4, 0, -6}));
    Run(2);
    ASSERT_TRUE(ability->UpgradePanelOpened());
    auto* popups = Registry().GetManager<UI::PopupManager>();
    ASSERT_NE(popups, nullptr);
    UI::BuildingUpgradePanel* panel = popups->GetPopup<UI::BuildingUpgradePanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    ASSERT_FALSE(panel->buildingUpgradeButtons.empty());

    source->Tap(CenterOf(*panel->buildingUpgradeButtons[0].Get()));
    Run(2);
    EXPECT_EQ(building.Lvl(), 2);
    EXPECT_EQ(gold->UserGoldAmount(), 500 - 120);
    EXPECT_TRUE(panel->gameObject().activeInHierarchy()) << "the panel stays open on the next level's choices";
}

}  // namespace
}  // namespace Torvane
