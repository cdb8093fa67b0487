/*
 * Tests the crown row of a level label on its own, without a building. The fixture wires a label
 * to a canvas, a row and two crown templates; the tests then set levels and compare the recorded
 * crowns with the row's actual children. The two can differ within a frame, because replaced
 * crowns leave the record at once but stay in the row until the frame ends.
 */
#include "ui/building_level_label.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/prefabs/battle_ui_prefab.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class BuildingLevelLabelTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject& root = World::CreateGameObject("LevelLabel");
        root.AddComponent<RectTransform>();
        canvas = &root.AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        GameObject& row = World::CreateGameObject("Crowns");
        row.AddComponent<RectTransform>().SetParent(&root.transform(), false);
        label = &root.AddComponent<UI::BuildingLevelLabel>();
        // Both templates must be set before the first level is, since the label builds its row
        // from them.
        label->crownOn = Content::BattleUIPrefab::Crown(true);
        label->crownOff = Content::BattleUIPrefab::Crown(false);
        label->crownParrent = &row.transform();
        label->layoutGroup = &row.AddComponent<HorizontalLayoutGroup>();
        label->canvas = canvas;
    }

    // "off" and "on" in the order the crowns stand, from the crowns recorded.
    std::vector<std::string> Crowns() const {
        std::vector<std::string> names;
        for (const auto& crown : label->CrownsList()) names.push_back(crown->name == "CrownOn" ? "on" : "off");
        return names;
    }

    Canvas* canvas = nullptr;
    UI::BuildingLevelLabel* label = nullptr;
};

TEST_F(BuildingLevelLabelTest, ALevelTwoBuildingOfThreeShowsOneDarkCrownThenTwoLitOnes) {
    // Level 2 of 3 gives 3 - 2 = 1 dark crown, followed by 2 lit ones.
    label->InstanceCrowns(2, 3);
    EXPECT_EQ(Crowns(), (std::vector<std::string>{"off", "on", "on"}));
    ASSERT_EQ(label->crownParrent->childCount(), 3);
    EXPECT_EQ(label->crownParrent->GetChild(0)->gameObject().name, "CrownOff");
    EXPECT_EQ(label->crownParrent->GetChild(2)->gameObject().name, "CrownOn");
}

TEST_F(BuildingLevelLabelTest, TheLeftPaddingCentresThreeToFiveCrowns) {
    struct Case {
        int maxLevel;
        int padding;
    };
    // No case expects 99, so the first one passes only if the label writes the padding itself.
    label->layoutGroup->padding.left = 99;
    // The order matters, because counts outside three to five inherit the padding before them: 2
    // and 1 keep the 5 set by 3, and 6 keeps the -17 set by the second 4.
    for (const Case c : {Case{5, -35}, Case{4, -17}, Case{3, 5}, Case{2, 5}, Case{1, 5}, Case{4, -17}, Case{6, -17}}) {
        SCOPED_TRACE(c.maxLevel);
        label->SetLevel(1, c.maxLevel);
        EXPECT_EQ(label->layoutGroup->padding.left, c.padding);  // other counts keep the last padding
        EXPECT_EQ(label->CrownsList().size(), static_cast<std::size_t>(c.maxLevel));
    }
}

TEST_F(BuildingLevelLabelTest, SetLevelReplacesTheCrownsAndTheOldOnesGoAtTheEndOfTheFrame) {
    label->SetLevel(1, 3);
    // No step comes between the two calls, so the row briefly holds both sets; after the step
    // below only the last 3 crowns remain, not 6.
    label->SetLevel(3, 3);
    EXPECT_EQ(Crowns(), (std::vector<std::string>{"on", "on", "on"}));
    Step();
    EXPECT_EQ(label->crownParrent->childCount(), 3);
}

TEST_F(BuildingLevelLabelTest, ALevelPastTheFirstBranchsDepthShowsOnlyLitCrowns) {
    // A deeper second branch climbs past the levels counted along the first one.
    label->InstanceCrowns(4, 3);
    EXPECT_EQ(Crowns(), (std::vector<std::string>{"on", "on", "on", "on"}));
}

TEST_F(BuildingLevelLabelTest, SelectAndDeselectSwitchTheCanvas) {
    label->Deselect();
    EXPECT_FALSE(canvas->enabled());
    label->Select();
    EXPECT_TRUE(canvas->enabled());
    // Show is called while the canvas is on, so the check proves that it switches the canvas off
    // itself.
    label->Show(false);
    EXPECT_FALSE(canvas->enabled());
}

}  // namespace
