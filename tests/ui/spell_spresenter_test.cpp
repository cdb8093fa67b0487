/*
 * Checks the display that shows the user's spells as icons with shape pictures. The set-up builds
 * a holder with one spell, a caster with assets of two races, a user with mana, and three
 * presenters, then announces the game sets on the event bus. That announcement makes the display
 * choose the assets of the user's race and fill the presenters. From then on each frame compares
 * the mana with the spell's cost and colours the pictures.
 */
#include "ui/spell_spresenter.h"

#include <gtest/gtest.h>

#include "content/prefabs/battle_hud_prefab.h"
#include "core/events_bus/event_bus_controller.h"
#include "data/events/game_set_ready_event.h"
#include "data/spell_asset.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/core/world.h"
#include "data/player_game_set.h"
#include "player/player_stats.h"
#include "player/spell.h"
#include "player/spells_caster.h"
#include "player/spells_holder.h"
#include "player/user_controller.h"
#include "ui/hud_fixture.h"
#include "ui/spell_presenter.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

// The minimum needed for a spell that can sit in the holder and carry a mana cost. Its cast
// reports success without doing anything, and these tests do not cast it.
class ArrowsDouble : public Spells::Spell {
public:
    ArrowsDouble() : Spells::Spell(Data::SpellType::Arrows) {}
    bool TryCast(Vector3, Torvane::Team) override { return true; }
};

class SpellSpresenterTest : public Testing::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        Content::BattleHudPrefab::RegisterSprites();
        GameObject& holderObject = World::CreateGameObject("SpellsHolder");
        GameObject& spellObject = World::CreateGameObject("Arrows");
        // The spell is placed under the holder object before the SpellsHolder component is added,
        // so it is already a child when that component starts.
        spellObject.transform().SetParent(&holderObject.transform(), false);
        spell = &spellObject.AddComponent<ArrowsDouble>();
        spell->manaCost = 10;
        holderObject.AddComponent<SpellsHolder>();

        SpellAsset volley{"Ring", "SpellVolley", "Spell/Volley", Race::Kingdom, Data::SpellType::Arrows};
        SpellAsset meteor{"Ring", "SpellMeteor", "Spell/Meteor", Race::Immortals, Data::SpellType::Meteor};
        caster = &World::CreateGameObject("SpellsCaster").AddComponent<SpellsCaster>();
        // The asset of the other race comes first, so a display that took the first asset without
        // looking at the race would show the wrong spell.
        caster->spellAssets = {meteor, volley};
        Content::BattleHudPrefab::RegisterSpellSprites(caster->spellAssets);

        GameObject& userObject = World::CreateGameObject("User");
        stats = &userObject.AddComponent<PlayerStats>();
        auto& user = userObject.AddComponent<UserController>();
        user.playerStats = stats;

        GameObject& displayObject = World::CreateGameObject("SpellDisplay");
        // Three presenters for a single matching spell leave two without one, which is what the
        // visibility test relies on.
        for (int i = 0; i < 3; ++i) {
            GameObject& presenterObject = World::CreateGameObject("Presenter");
            presenterObject.transform().SetParent(&displayObject.transform(), false);
            auto& presenter = presenterObject.AddComponent<UI::SpellPresenter>();
            presenter.spellIcon = &presenterObject.AddComponent<Image>();
            GameObject& shape = World::CreateGameObject("Shape");
            shape.transform().SetParent(&presenterObject.transform(), false);
            presenter.spellShapeIcon = &shape.AddComponent<Image>();
            // Gray is the colour the mana test expects while the spell cannot be paid for.
            presenter.disabledColor = Color::gray();
            presenters.push_back(&presenter);
        }
        display = &displayObject.AddComponent<UI::SpellSpresenter>();
        display->userController = &user;
        display->spellCaster = caster;
        for (UI::SpellPresenter* p : presenters) display->spellPresenters.emplace_back(p);
        // The display must have had its first frame before the event goes out, or it would not be
        // listening yet.
        Step();

        auto kingdom = std::make_shared<PlayerGameSet>(Race::Kingdom, nullptr, nullptr);
        auto immortals = std::make_shared<PlayerGameSet>(Race::Immortals, nullptr, nullptr);
        // The first set is the user's, so the Kingdom asset is expected below and the Immortals
        // one is left out. Both sets carry just a race here, with null for the other two
        // arguments.
        Core::EventsBus::EventBusController::I().Bus().Publish(
            Core::EventsBus::Events::GameSetReadyEvent(kingdom, immortals));
    }

    ArrowsDouble* spell = nullptr;
    SpellsCaster* caster = nullptr;
    PlayerStats* stats = nullptr;
    UI::SpellSpresenter* display = nullptr;
    std::vector<UI::SpellPresenter*> presenters;
};

TEST_F(SpellSpresenterTest, OneSpellHidesOnlyTheSecondPresenterAndShowsItsPictures) {
    // Stops the test on a wrong count, so that reading element 0 below stays within bounds.
    ASSERT_EQ(display->SpellAssets().size(), 1u);
    EXPECT_EQ(display->SpellAssets()[0]->Icon, "SpellVolley");
    EXPECT_TRUE(presenters[0]->gameObject().activeSelf());
    EXPECT_FALSE(presenters[1]->gameObject().activeSelf());
    // The third presenter stays active although no spell belongs to it: with one spell only the
    // second is hidden.
    EXPECT_TRUE(presenters[2]->gameObject().activeSelf());
    ASSERT_NE(presenters[0]->spellIcon->sprite, nullptr);
    EXPECT_EQ(presenters[0]->spellIcon->sprite->name, "SpellVolley");
    ASSERT_NE(presenters[0]->spellShapeIcon->sprite, nullptr);
    // The shape picture is found by the kind of spell, while the icon is found by the asset's own
    // name.
    EXPECT_EQ(presenters[0]->spellShapeIcon->sprite->name, "SpellShape/Arrows");
}

TEST_F(SpellSpresenterTest, ExactlyTheCostInWholeManaLightsTheSpell) {
    struct Case {
        float mana;
        bool active;
    };
    // The cost is 10 and mana counts in whole points: 9.9 counts as 9 and stays gray, while
    // exactly 10 is enough. Equality counts as affordable here.
    const Case cases[] = {{9.9f, false}, {10.0f, true}, {25.0f, true}};
    for (const Case& c : cases) {
        stats->mana = c.mana;
        // The colour is brought up to date by the frame, so each new mana value needs a step
        // before it is checked.
        Step();
        const Color expected = c.active ? Color::white() : Color::gray();
        EXPECT_EQ(presenters[0]->spellIcon->color, expected) << "mana " << c.mana;
        EXPECT_EQ(presenters[0]->spellShapeIcon->color, expected) << "mana " << c.mana;
    }
}

}  // namespace
