/*
 * Drives SpellController from scripted mouse input to a finished hit. With a spell assigned,
 * pressing over the ground brings up the marker, and letting go casts at that spot and raises
 * OnSpellCasted. The damage lands later, so the test runs past the spell's delay before it reads
 * hit points.
 */
#include "player/spell_controller.h"

#include <gtest/gtest.h>

#include "player/spell_fixture.h"

namespace Torvane {
namespace {

using Engine::Vector3;

class SpellControllerTest : public Testing::SpellFixture {};

TEST_F(SpellControllerTest, WithASpellSetTheMarkerFloatsOverTheGroundAndTheReleaseCastsOnTheComputer) {
    auto& controller = Engine::World::CreateGameObject("SpellController").AddComponent<SpellController>();
    controller.layerMask = Engine::LayerMask::GetMask("Map");
    controller.spellPointer = pointer;
    int casted = 0;
    controller.OnSpellCasted.Subscribe(Engine::Delegate<void()>(this, [&casted] { ++casted; }));
    EXPECT_EQ(Registry().GetManager<SpellController>(), &controller);

    Unit& enemy = MakeUnit(Team::Team2, {2, 0, 1});
    // Both units share one spot inside the radius, so their team alone can account for the
    // different result.
    Unit& own = MakeUnit(Team::Team1, {2, 0, 1});
    controller.spell = Arrows();
    input->MouseDown(0, ScreenOf({2, 0, 1}));
    Step(1);
    EXPECT_TRUE(PointerShown());
    EXPECT_NEAR(pointer->transform().position().y, SpellController::kPointerHeight, 1e-3f);
    input->MouseUp(0);
    Step(1);
    EXPECT_EQ(casted, 1);
    // The Arrows record has a delay of 1 s and a damage of 30, so after 1.1 s the enemy has 100 -
    // 30 = 70.
    Run(1.1f);
    EXPECT_FLOAT_EQ(Hp(enemy), 70.0f);
    EXPECT_FLOAT_EQ(Hp(own), 100.0f);
}

}  // namespace
}  // namespace Torvane
