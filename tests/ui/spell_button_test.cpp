// The spell buttons as a person uses them: press a button, aim over the battlefield, let go;
// the button then shows the spell recharging.
#include "ui/spell_button.h"

#include <gtest/gtest.h>

#include "content/prefabs/battle_hud_prefab.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "player/spell_fixture.h"
#include "ui/spells_panel.h"

namespace Torvane {
namespace {

using Engine::Vector3;

// Adds a HUD panel and a caster of its own to the spell fixture, so that a touch on a button
// travels through the panel and the caster to a real spell.
class SpellButtonTest : public Testing::SpellFixture {
protected:
    static constexpr Vector3 kAim{2, 0, 1};

    void SetUp() override {
        SpellFixture::SetUp();
        Engine::GameObject& hud = Engine::World::Instantiate(Engine::Prefab("Hud", [](Engine::GameObject& root) {
            root.AddComponent<Engine::RectTransform>().StretchToParent();
            root.AddComponent<Engine::Canvas>().sortingOrder = 20;
            Engine::GameObject& panelObject = Engine::World::CreateGameObject("SpellsPanel");
            panelObject.transform().SetParent(&root.transform(), false);
            Content::BattleHudPrefab::BuildSpellsPanel(panelObject);
        }));
        hudPanel = hud.GetComponentInChildren<UI::SpellsPanel>();

        Engine::GameObject& casterObject = Engine::World::CreateGameObject("HudSpellCaster");
        // The object stays inactive until all its references are set, so the caster does not come
        // alive with empty fields.
        casterObject.SetActive(false);
        auto& hudCaster = casterObject.AddComponent<Core::UserSpellCaster>();
        hudCaster.spellsCaster = caster;
        hudCaster.userController = user;
        hudCaster.spellsPanel = Engine::Ref<UI::ISpellsPanel>(hudPanel);
        hudCaster.spellRariusPointer = pointer;
        hudCaster.raycastMask = Engine::LayerMask::GetMask("Map");
        hudCaster.popUpText = PopUpPrefab();
        casterObject.SetActive(true);
        // This frame comes before the game set is announced, so the new panel and caster are
        // already running when the announcement arrives.
        Step(1);
        GameSetReady(Race::Kingdom);
    }

    // An index past the last button throws from at() and fails the test, where plain indexing
    // would read out of bounds.
    UI::SpellButton& Button(std::size_t i) { return *hudPanel->spellButtons.at(i).Get(); }
    static Engine::Vector2 CenterOf(const UI::SpellButton& button) {
        return dynamic_cast<const Engine::RectTransform&>(button.transform()).GetWorldRect().center();
    }
    /// Presses button `i`, moves the finger to `aim` and lets go there.
    void CastWith(std::size_t i, Engine::Vector2 releaseAt) {
        input->MouseDown(0, CenterOf(Button(i)));
        // Press, move and release each get their own frame, so the input is seen as three separate
        // stages and not as one jump.
        Step(1);
        input->MoveMouse(releaseAt);
        Step(1);
        input->MouseUp(0);
        Step(1);
    }

    UI::SpellsPanel* hudPanel = nullptr;
};

TEST_F(SpellButtonTest, TheRaceSpellsFillTheButtonsInOrder) {
    EXPECT_EQ(Button(0).SpellAsset()->SpellType, Data::SpellType::Arrows);
    EXPECT_EQ(Button(1).SpellAsset()->SpellType, Data::SpellType::Lightninging);
    EXPECT_EQ(Button(2).SpellAsset()->SpellType, Data::SpellType::Defense);
}

TEST_F(SpellButtonTest, ACastByTouchStartsThePressedButtonsCooldown) {
    // 30 mana is enough for the cast. The drop to 20 below shows that the spell cost 10 and was
    // paid once.
    stats->mana = 30.0f;
    CastWith(1, ScreenOf(kAim));
    ASSERT_EQ(casts, std::vector<Data::SpellType>{Data::SpellType::Lightninging});
    EXPECT_FLOAT_EQ(stats->mana, 20.0f);
    EXPECT_FALSE(Button(1).IsReady());
    EXPECT_TRUE(Button(0).IsReady());
    EXPECT_TRUE(Button(2).IsReady());
    // Only a few frames of the five seconds have passed, so the image is still almost empty.
    EXPECT_LT(Button(1).cooldownImage->fillAmount(), 0.05f);

    Step(150, 1.0f / 60.0f);  // half of the five seconds
    EXPECT_NEAR(Button(1).cooldownImage->fillAmount(), 0.5f, 0.03f);
    EXPECT_FALSE(Button(1).IsReady());

    // Together with the 150 frames above this makes 305, about 5.08 seconds, just past the
    // cooldown.
    Step(155, 1.0f / 60.0f);
    EXPECT_TRUE(Button(1).IsReady());
    EXPECT_FLOAT_EQ(Button(1).cooldownImage->fillAmount(), 1.0f);
    EXPECT_TRUE(Lightning().Ready());  // the button and the spell are ready together
}

TEST_F(SpellButtonTest, LettingGoOverThePanelCastsNothingAndStartsNoCooldown) {
    stats->mana = 30.0f;
    // The finger is released on the button it pressed. Mana is plentiful, so only the place of the
    // release can be what stops the cast.
    CastWith(0, CenterOf(Button(0)));
    EXPECT_TRUE(casts.empty());
    EXPECT_TRUE(Button(0).IsReady());
    EXPECT_FLOAT_EQ(Button(0).cooldownImage->fillAmount(), 1.0f);
}

TEST_F(SpellButtonTest, WithTooLittleManaThePressCastsNothingAndTheButtonReadsShort) {
    stats->mana = 9.5f;
    // The release is over the battlefield, where a cast would otherwise go through, so the lack of
    // mana is the only obstacle.
    CastWith(0, ScreenOf(kAim));
    EXPECT_TRUE(casts.empty());
    // Too little mana is shown by the icon's tint alone. Readiness speaks only of the cooldown.
    EXPECT_TRUE(Button(0).IsReady());
    EXPECT_EQ(Button(0).spellIcon->color, UI::SpellsPanel::kNotEnoughManaColor);
}

}  // namespace
}  // namespace Torvane
