/*
 * Checks the spells panel and its buttons around one Meteor spell that costs 10 mana and cools
 * down for 2 seconds. The set-up creates the holder, the caster, the user and the panel, runs a
 * frame so the caster can pair assets with spells, and leaves it to each test to initialise the
 * panel. Two paths are kept apart: a press only reports the picked asset, while a cooldown starts
 * from a successful cast by the caster. Tests of the second path therefore call the caster
 * directly.
 */
#include "ui/spells_panel.h"

#include <vector>

#include <gtest/gtest.h>

#include "content/prefabs/battle_hud_prefab.h"
#include "data/spell_asset.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/core/world.h"
#include "player/player_stats.h"
#include "player/spell.h"
#include "player/spells_caster.h"
#include "player/spells_holder.h"
#include "player/user_controller.h"
#include "ui/hud_fixture.h"
#include "ui/spell_button.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

/// A spell that is cast wherever it is aimed while ready.
class TestSpell : public Spells::Spell {
public:
    TestSpell() : Spells::Spell(Data::SpellType::Meteor) {}
    // Refuses while cooling down and otherwise starts the cooldown itself. This gives the tests
    // both a cast that succeeds and one that fails, without needing a target.
    bool TryCast(Vector3, Torvane::Team) override {
        if (!ready) return false;
        StartCooldown();
        return true;
    }
};

class SpellsPanelTest : public Testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        GameObject& holderObject = World::CreateGameObject("SpellsHolder");
        GameObject& spellObject = World::CreateGameObject("Meteor");
        spellObject.transform().SetParent(&holderObject.transform(), false);
        spell = &spellObject.AddComponent<TestSpell>();
        spell->manaCost = 10;
        spell->cooldown = 2.0f;
        // Added only after the spell hangs below the holder object, so the holder can find it
        // among its children.
        holderObject.AddComponent<SpellsHolder>();

        meteor.Icon = "SpellMeteor";
        meteor.Spell = "Spell/Meteor";
        meteor.Race = Race::Immortals;
        meteor.SpellType = Data::SpellType::Meteor;
        caster = &World::CreateGameObject("SpellsCaster").AddComponent<SpellsCaster>();
        // The vector stores its own copy of the asset. Address checks therefore use the caster's
        // SpellAssets and not the meteor member.
        caster->spellAssets = {meteor};
        Content::BattleHudPrefab::RegisterSpellSprites(caster->spellAssets);

        GameObject& userObject = World::CreateGameObject("User");
        stats = &userObject.AddComponent<PlayerStats>();
        user = &userObject.AddComponent<UserController>();
        user->playerStats = stats;

        GameObject& canvasObject = World::Instantiate(Prefab("HudCanvas", [](GameObject& root) {
            root.AddComponent<RectTransform>().StretchToParent();
            root.AddComponent<Canvas>();
            GameObject& panelObject = World::CreateGameObject("SpellsPanel");
            panelObject.transform().SetParent(&root.transform(), false);
            Content::BattleHudPrefab::BuildSpellsPanel(panelObject);
        }));
        panel = canvasObject.GetComponentInChildren<UI::SpellsPanel>();
        // Each pick is recorded by address, so a test can check both how many there were and which
        // asset was meant.
        panel->OnSpellClicked().Subscribe(
            Delegate<void(const SpellAsset&)>(this, [this](const SpellAsset& asset) { clicked.push_back(&asset); }));
        Step();  // the caster matches its assets with the holder's spells
    }

    // Kept out of SetUp because one test changes the cooldown first and another hands the panel an
    // asset with no matching spell. The panel receives a pointer into the caster's own assets.
    void InitPanel() {
        panel->Init({&caster->SpellAssets()[0]}, user);
        Step();
    }
    UI::SpellButton& ButtonAt(std::size_t i) { return *panel->spellButtons.at(i).Get(); }

    TestSpell* spell = nullptr;
    SpellAsset meteor;
    SpellsCaster* caster = nullptr;
    PlayerStats* stats = nullptr;
    UserController* user = nullptr;
    UI::SpellsPanel* panel = nullptr;
    std::vector<const SpellAsset*> clicked;
};

TEST_F(SpellsPanelTest, OneSpellHidesTheSecondAndThirdButtonsAndShowsItsIcon) {
    // One asset is given to a panel of three buttons, so buttons 1 and 2 have nothing to show.
    InitPanel();
    EXPECT_TRUE(ButtonAt(0).gameObject().activeSelf());
    EXPECT_FALSE(ButtonAt(1).gameObject().activeSelf());
    EXPECT_FALSE(ButtonAt(2).gameObject().activeSelf());
    EXPECT_EQ(ButtonAt(0).SpellAsset(), &caster->SpellAssets()[0]);
    ASSERT_NE(ButtonAt(0).spellIcon->sprite, nullptr);
    EXPECT_EQ(ButtonAt(0).spellIcon->sprite->name, "SpellMeteor");
}

TEST_F(SpellsPanelTest, TheButtonReadsAvailableOnlyWithMoreThanTheCostInWholeMana) {
    InitPanel();
    struct Case {
        float mana;
        bool available;
    };
    // The mana left of the decimal point must be greater than the cost of 10, not equal to it.
    // 10.9 counts as 10 and still reads short, and 11 is the first value that passes.
    const Case cases[] = {{9.5f, false}, {10.0f, false}, {10.9f, false}, {11.0f, true}, {40.0f, true}};
    for (const Case& c : cases) {
        stats->mana = c.mana;
        Step();
        const Color tint = ButtonAt(0).spellIcon->color;
        EXPECT_EQ(tint, c.available ? Color::white() : UI::SpellsPanel::kNotEnoughManaColor) << "mana " << c.mana;
    }
}

TEST_F(SpellsPanelTest, APressPicksTheSpellAtOnceAndTheReleaseAddsNothing) {
    InitPanel();
    // Press and release are sent apart to show that the pick happens on the way down. A panel
    // reacting to the full click would still have an empty list here.
    Press(ButtonAt(0));
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], &caster->SpellAssets()[0]);
    Release();
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(SpellsPanelTest, ANonInteractableButtonPicksNothing) {
    InitPanel();
    ButtonAt(0).SetIteractable(false);
    EXPECT_FALSE(ButtonAt(0).Button()->interactable());
    Tap(ButtonAt(0));
    EXPECT_TRUE(clicked.empty());
    // The same tap works once the button is switched back on, which shows that the flag was what
    // blocked the first one.
    ButtonAt(0).SetIteractable(true);
    Tap(ButtonAt(0));
    EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(SpellsPanelTest, ACastFillsTheCooldownImageOverTheSpellsCooldown) {
    InitPanel();
    UI::SpellButton& button = ButtonAt(0);
    EXPECT_TRUE(button.IsReady());
    // The cast goes past the panel, straight to the caster, and the button must still notice it.
    // The empty braces give a default aim point, which this spell ignores.
    ASSERT_TRUE(caster->TryCastSpell({}, caster->SpellAssets()[0]));
    EXPECT_FALSE(button.IsReady());
    EXPECT_FLOAT_EQ(button.cooldownImage->fillAmount(), 0.0f);

    Step(60, 1.0f / 60.0f);  // one of the two seconds
    EXPECT_NEAR(button.cooldownImage->fillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(button.IsReady());

    // 60 and 61 frames make 121, about 2.02 seconds, just over the cooldown of 2.
    Step(61, 1.0f / 60.0f);
    EXPECT_TRUE(button.IsReady());
    EXPECT_FLOAT_EQ(button.cooldownImage->fillAmount(), 1.0f);
    EXPECT_TRUE(spell->Ready());
}

TEST_F(SpellsPanelTest, AFailedCastOrAPressAloneStartsNoCooldown) {
    InitPanel();
    UI::SpellButton& button = ButtonAt(0);
    Tap(button);  // picked, never cast
    EXPECT_TRUE(button.IsReady());
    ASSERT_TRUE(caster->TryCastSpell({}, caster->SpellAssets()[0]));
    // 90 frames are 1.5 of the 2 seconds, so the image stands at about three quarters when the
    // second cast is refused.
    Step(90, 1.0f / 60.0f);
    const float fill = button.cooldownImage->fillAmount();
    EXPECT_FALSE(caster->TryCastSpell({}, caster->SpellAssets()[0]));  // still cooling down
    // The fill has to stay where it was, since a refused cast that restarted the cooldown would
    // send it back to 0.
    EXPECT_FLOAT_EQ(button.cooldownImage->fillAmount(), fill);
}

TEST_F(SpellsPanelTest, ASpellWithoutCooldownIsReadyAgainAtOnce) {
    // With a cooldown of 0 there is no time to fill the image over, so it must come out full and
    // not stay at the 0 a cast normally starts from.
    spell->cooldown = 0.0f;
    InitPanel();
    ASSERT_TRUE(caster->TryCastSpell({}, caster->SpellAssets()[0]));
    Step();
    EXPECT_TRUE(ButtonAt(0).IsReady());
    EXPECT_FLOAT_EQ(ButtonAt(0).cooldownImage->fillAmount(), 1.0f);
}

TEST_F(SpellsPanelTest, ButtonsWithoutASpellInTheBattleStayUntinted) {
    // A copy with another spell type has no partner in the holder. The panel is given its address,
    // so the copy must outlive the frame below.
    SpellAsset unknown = meteor;
    unknown.SpellType = Data::SpellType::Defense;  // the holder has none
    panel->Init({&unknown}, user);
    // At zero mana a button with a known cost would be tinted. With no spell behind it there is no
    // cost to compare, so the icon stays white.
    stats->mana = 0.0f;
    Step();
    EXPECT_EQ(ButtonAt(0).spellIcon->color, Color::white());
    EXPECT_EQ(ButtonAt(0).Spell(), nullptr);
}

}  // namespace
