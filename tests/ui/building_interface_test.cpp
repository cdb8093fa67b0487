// The crowns, the upgrade arrow and the building canvas on a real building: what the level
// label and the arrow show as the building is placed, upgraded and destroyed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"
#include "content/prefabs/battle_ui_prefab.h"
#include "engine/render/camera.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/core/prefab_registry.h"
#include "engine/animation/skeleton_graphic.h"
#include "ui/building_canvas.h"
#include "ui/building_level_label.h"
#include "ui/building_upgrade_arrow.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

// The same key registers the prefab and is set as the config's template, which is what ties the
// two together.
constexpr const char* kInterfacedBuilding = "BuildingInterfaceTest/Building";

// Swaps the building fixture's template for one that carries a real level label, canvas and
// upgrade arrow, so the tests watch the interface react to the building's own calls.
class BuildingInterfaceTest : public Testing::BuildingFixture {
protected:
    void SetUp() override {
        BuildingFixture::SetUp();
        PrefabRegistry::Register(Prefab(kInterfacedBuilding, [](GameObject& root) {
            // The label and arrow options are off because both are assembled by hand below.
            BuildBuilding(root, {.producer = true, .shadows = true, .label = false, .arrow = false});
            Building& building = *root.GetComponent<Building>();

            GameObject& labelObject = World::CreateGameObject("LevelLabel");
            labelObject.transform().SetParent(&root.transform(), false);
            labelObject.AddComponent<RectTransform>();
            auto& canvas = labelObject.AddComponent<Canvas>();
            canvas.renderMode = RenderMode::WorldSpace;
            labelObject.AddComponent<BuildingCanvas>().canvas = &canvas;
            GameObject& row = World::CreateGameObject("Crowns");
            row.AddComponent<RectTransform>().SetParent(&labelObject.transform(), false);
            auto& label = labelObject.AddComponent<UI::BuildingLevelLabel>();
            label.crownOn = Content::BattleUIPrefab::Crown(true);
            label.crownOff = Content::BattleUIPrefab::Crown(false);
            label.crownParrent = &row.transform();
            label.layoutGroup = &row.AddComponent<HorizontalLayoutGroup>();
            label.canvas = &canvas;
            // The building reaches its label only through this pointer, so it must be set here for
            // the crowns to follow placing, upgrading and destroying.
            building.levelLabel = &label;

            GameObject& arrowObject = World::CreateGameObject("Arrow");
            arrowObject.transform().SetParent(&root.transform(), false);
            GameObject& view = World::CreateGameObject("Graphic");
            view.transform().SetParent(&arrowObject.transform(), false);
            auto& graphic = view.AddComponent<SkeletonGraphic>();
            graphic.SetSkeletonData({{BuildingUpgradeArrow::kAnimation, 1.0f}});
            // The graphic starts hidden, while the object holding the arrow component stays active
            // and can switch it on later.
            view.SetActive(false);
            arrowObject.AddComponent<BuildingUpgradeArrow>().graphic = &graphic;
        }));
        // Set after the base set-up and before any test calls MakeBuilding, so buildings made by
        // the tests come from this prefab.
        config.templatePrefab = kInterfacedBuilding;
    }

    // The cast result is dereferenced unchecked, so this and ArrowOf hold only for buildings made
    // from the prefab above, whose label and arrow have these types.
    static UI::BuildingLevelLabel& LabelOf(Building& b) { return *dynamic_cast<UI::BuildingLevelLabel*>(b.levelLabel); }
    static BuildingUpgradeArrow& ArrowOf(Building& b) { return *dynamic_cast<BuildingUpgradeArrow*>(b.UpgradeArrow()); }
    static std::vector<std::string> Crowns(Building& b) {
        std::vector<std::string> names;
        // A crown with any name other than CrownOn is reported as off.
        for (const auto& crown : LabelOf(b).CrownsList()) names.push_back(crown->name == "CrownOn" ? "on" : "off");
        return names;
    }
};

TEST_F(BuildingInterfaceTest, ThePlacedBuildingShowsItsLevelInCrowns) {
    Building& building = MakeBuilding();
    // A new building is at level 1 of 3: the 3 - 1 = 2 dark crowns come first, then the lit one.
    EXPECT_EQ(Crowns(building), (std::vector<std::string>{"off", "off", "on"}));
    EXPECT_TRUE(LabelOf(building).canvas->enabled());

    SetUserGold(1000);
    ASSERT_TRUE(building.UpgradeBuilding(0));
    // Replaced crowns are removed only at the end of the frame, so without this step the child
    // count below would still include them.
    Step();
    EXPECT_EQ(Crowns(building), (std::vector<std::string>{"off", "on", "on"}));
    EXPECT_EQ(LabelOf(building).crownParrent->childCount(), 3);  // the old crowns are gone
}

TEST_F(BuildingInterfaceTest, TheArrowShowsWhileTheUserCanPayForAnUpgrade) {
    // The upgrade costs 120, so 119 and 120 test both sides of the boundary: one gold short hides
    // the arrow, the exact price shows it.
    SetUserGold(119);
    Building& building = MakeBuilding();
    BuildingUpgradeArrow& arrow = ArrowOf(building);
    EXPECT_FALSE(arrow.IsShown());
    SetUserGold(120);
    EXPECT_TRUE(arrow.IsShown());
    EXPECT_EQ(arrow.graphic->currentAnimation(0), BuildingUpgradeArrow::kAnimation);
    SetUserGold(119);
    EXPECT_FALSE(arrow.IsShown());
    SetUserGold(500);
    building.BlockUpdate(true);
    // Gold changes again after the block, so the arrow has a fresh reason to appear. It must stay
    // hidden although 501 covers the price of 120.
    SetUserGold(501);
    EXPECT_FALSE(arrow.IsShown());
}

TEST_F(BuildingInterfaceTest, ADestroyedBuildingPutsItsLabelAway) {
    Building& building = MakeBuilding();
    // The label is fetched before Destroy, and its canvas is checked in the same frame, with no
    // step in between.
    UI::BuildingLevelLabel& label = LabelOf(building);
    building.Destroy();
    EXPECT_FALSE(label.canvas->enabled());
}

TEST_F(BuildingInterfaceTest, TheBuildingCanvasFacesTheMainCamera) {
    // The tagged camera exists before the building is made, so the canvas can find it as the
    // building comes up.
    GameObject& eye = World::CreateGameObject("MainCamera");
    eye.tag = "MainCamera";
    Camera& camera = eye.AddComponent<Camera>();
    Building& building = MakeBuilding();
    // The search includes inactive children, so it finds the canvas whether or not its object is
    // shown.
    EXPECT_EQ(building.GetComponentInChildren<BuildingCanvas>(true)->WorldCamera(), &camera);
}

}  // namespace
