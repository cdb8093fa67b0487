/*
 * Builds the awards panel from its prefab and checks its wiring, its tap area and its sprite
 * registration. Sprites live in a static registry, so the fixture clears it on both sides of each
 * test; without that, one test's sprites could satisfy another's checks.
 */
#include "content/prefabs/awards_panel_prefab.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/screen.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"
#include "ui/awards_panel.h"
#include "progression/awards_view_config.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class AwardsPanelPrefabTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SpriteRegistry::Clear();
    }
    void TearDown() override {
        SpriteRegistry::Clear();
        GameFixture::TearDown();
    }
};

}  // namespace

TEST_F(AwardsPanelPrefabTest, BuildsAnInactiveOverlayWithEveryWidgetWired) {
    auto config = Awards::AwardsViewConfig::LoadShipped();
    GameObject& root = World::Instantiate(Content::AwardsPanelPrefab::Create(config));
    EXPECT_FALSE(root.activeSelf());
    auto* panel = root.GetComponent<UI::AwardsPanel>();
    ASSERT_NE(panel, nullptr);
    auto* canvas = root.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(panel->awardsViewConfig, config);
    // Collected as booleans because the references have different types.
    for (bool wired : {panel->warleaderIcon.IsAlive(), panel->lightImage.IsAlive(), panel->awardIcon.IsAlive(),
                       panel->victoryImage.IsAlive(), panel->defeatImage.IsAlive(), panel->progressBarImage.IsAlive(),
                       panel->newLevelLabel.IsAlive(), panel->text.IsAlive(), panel->experienceLabel.IsAlive(),
                       panel->warleaderLevelLabel.IsAlive(), panel->avatarAnimator.IsAlive(),
                       panel->progressBar.IsAlive()})
        EXPECT_TRUE(wired);
    EXPECT_EQ(panel->progressBarImage->type, ImageType::Filled);
    EXPECT_NE(panel->kingdomColor, panel->immortalsColor);
    // The registry was cleared in SetUp, so the sprite has to come from building the panel.
    EXPECT_TRUE(SpriteRegistry::Contains("WarleaderKingdom"));
}

TEST_F(AwardsPanelPrefabTest, TapAreaTakesThePointerAnywhereOnTheScreen) {
    // The tap area needs no awards data, so the prefab is built with a null config.
    GameObject& root = World::Instantiate(Content::AwardsPanelPrefab::Create(nullptr));
    // The prefab starts inactive, so it has to be switched on before a raycast can hit it.
    root.SetActive(true);
    Step();
    // Two opposite corners, one unit inside the edges, and a point between them.
    for (Vector2 point : {Vector2{1.0f, 1.0f}, Vector2{640.0f, 360.0f},
                          Vector2{static_cast<float>(Screen::width()) - 1.0f, static_cast<float>(Screen::height()) - 1.0f}}) {
        SCOPED_TRACE(point.x);
        RaycastResult hit = EventSystem::RaycastTop(point);
        ASSERT_TRUE(hit.isValid());
        EXPECT_EQ(hit.gameObject->name, "TapArea");
    }
}

TEST_F(AwardsPanelPrefabTest, RegisteringTwiceKeepsTheFirstSprites) {
    Content::AwardsPanelPrefab::RegisterSprites();
    auto first = SpriteRegistry::Find("AwardMaxMana");
    const std::size_t count = SpriteRegistry::All().size();
    Content::AwardsPanelPrefab::RegisterSprites();
    EXPECT_EQ(SpriteRegistry::All().size(), count);
    // The same pointer, not just an equal count: a second registration that replaced sprites would
    // leave the count unchanged.
    EXPECT_EQ(SpriteRegistry::Find("AwardMaxMana"), first);
}
