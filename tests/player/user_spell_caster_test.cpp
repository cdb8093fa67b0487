/*
 * Plays the whole path of a spell cast by hand: a panel button chooses the spell, the marker
 * follows the finger, and the release either casts and charges mana or drops the spell.
 * GameSetReady comes first in these tests, because the caster is locked and the panel empty until
 * then. The number given to the panel is a position in the race's spell list, so the same number
 * means a different spell for each race. The casts list and the mana show together whether a
 * release counted.
 */
#include "player/user_spell_caster.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "player/camera_mover.h"
#include "player/spell_fixture.h"

namespace Torvane {
namespace {

using Data::SpellType;
using Engine::Vector3;

class UserSpellCasterTest : public Testing::SpellFixture {
protected:
    // The x and z values differ, so a marker placed with the two swapped would fail the position
    // checks.
    static constexpr Vector3 kAim{2, 0, 1};

    /// Presses the spell button `index` of the panel with the finger at `aim`, then holds the
    /// finger there for a frame.
    void PressAndAim(std::size_t index, Vector3 aim = kAim) {
        // The finger goes down and a frame passes before the panel reports its press, so the
        // caster already sees a held finger when the spell is chosen.
        input->MouseDown(0, ScreenOf(aim));
        Step(1);
        panel->Press(index);  // the panel raises it at the press
        input->MoveMouse(ScreenOf(aim));
        Step(1);
    }
    void Release(Engine::Vector2 at) {
        // The move comes before the button goes up, so the release happens at the given point even
        // if the aim was elsewhere.
        input->MoveMouse(at);
        input->MouseUp(0);
        Step(2);
    }
    void Release(Vector3 at = kAim) { Release(ScreenOf(at)); }

    // Reduces the assets to their types and keeps their order, so one comparison checks both the
    // content and the order of the panel.
    static std::vector<SpellType> Types(const std::vector<const SpellAsset*>& assets) {
        std::vector<SpellType> types;
        for (const SpellAsset* asset : assets) types.push_back(asset->SpellType);
        return types;
    }
};

TEST_F(UserSpellCasterTest, LockedUntilTheGameSetsAreReadyThenThePanelGetsTheUsersRaceSpellsInOrder) {
    EXPECT_TRUE(userCaster->Locked());
    EXPECT_EQ(panel->inits, 0);
    GameSetReady(Race::Kingdom);
    EXPECT_FALSE(userCaster->Locked());
    EXPECT_EQ(userCaster->PlayerRace(), Race::Kingdom);
    EXPECT_EQ(Types(panel->given), (std::vector<SpellType>{SpellType::Arrows, SpellType::Lightninging, SpellType::Defense}));
    EXPECT_EQ(panel->userController, user);

    // A second game set replaces the spells on the panel instead of adding to them: three are
    // expected again, not six.
    GameSetReady(Race::Immortals);
    EXPECT_EQ(Types(panel->given), (std::vector<SpellType>{SpellType::Meteor, SpellType::Ice, SpellType::Coruption}));
}

TEST_F(UserSpellCasterTest, WithEnoughManaTheMarkerFollowsTheFingerAndTheReleaseCastsAndCharges) {
    GameSetReady(Race::Kingdom);
    // Just above the cost of 10, so the cast is allowed and 0.2 is left afterwards.
    stats->mana = 10.2f;
    PressAndAim(0);
    ASSERT_NE(userCaster->CurrentSpell(), nullptr);
    EXPECT_TRUE(PointerShown());
    EXPECT_NEAR(pointer->transform().position().x, kAim.x, 1e-3f);
    EXPECT_NEAR(pointer->transform().position().z, kAim.z, 1e-3f);
    // The marker's field of view is 20 degrees for each unit of spell radius; Arrows has radius 3,
    // which gives 60.
    EXPECT_FLOAT_EQ(pointer->projector->fieldOfView(), 20.0f * 3.0f);
    EXPECT_EQ(pointer->projector->material().GetTexture("_ShadowTex"), "SpellMarkerRing");
    EXPECT_TRUE(casts.empty());

    Release();
    EXPECT_EQ(casts, std::vector<SpellType>{SpellType::Arrows});
    EXPECT_NEAR(stats->mana, 0.2f, 1e-4f);
    EXPECT_FALSE(Arrows().Ready());
    EXPECT_FALSE(PointerShown());
    EXPECT_EQ(userCaster->CurrentSpell(), nullptr);
}

TEST_F(UserSpellCasterTest, WithTooLittleManaTheSpellCannotBeAimedAndNothingIsCharged) {
    GameSetReady(Race::Kingdom);
    // Half a point below the cost of 10. The refusal comes while aiming, before any release, and
    // the release that follows must not cast either.
    stats->mana = 9.5f;
    PressAndAim(0);
    EXPECT_FALSE(PointerShown());
    EXPECT_GE(Messages(Core::UserSpellCaster::kNotEnoughManaText), 1);
    Release();
    EXPECT_TRUE(casts.empty());
    EXPECT_FLOAT_EQ(stats->mana, 9.5f);
    EXPECT_TRUE(Arrows().Ready());
    EXPECT_EQ(userCaster->CurrentSpell(), nullptr);
}

TEST_F(UserSpellCasterTest, ReleasingOverTheInterfaceCastsNothing) {
    GameSetReady(Race::Kingdom);
    stats->mana = 50.0f;
    PressAndAim(0);
    // Half the strip's height lies inside the interface strip, so the finger leaves the field
    // before it is lifted.
    Release(Engine::Vector2{640.0f, kUiStripHeight / 2});
    EXPECT_TRUE(casts.empty());
    EXPECT_FLOAT_EQ(stats->mana, 50.0f);
    EXPECT_TRUE(Arrows().Ready());
    EXPECT_FALSE(PointerShown());
    EXPECT_EQ(userCaster->CurrentSpell(), nullptr);
}

TEST_F(UserSpellCasterTest, ReleasingOverNothingCastsNothing) {
    GameSetReady(Race::Kingdom);
    stats->mana = 50.0f;
    PressAndAim(2);
    // The ground is switched off only after the aiming, so the spell is chosen as usual and it is
    // the release that finds nothing under the finger.
    Engine::World::Find("Ground")->SetActive(false);
    Release();
    EXPECT_TRUE(casts.empty());
    EXPECT_FLOAT_EQ(stats->mana, 50.0f);
    EXPECT_TRUE(Defense().Ready());
    EXPECT_EQ(userCaster->CurrentSpell(), nullptr);
}

TEST_F(UserSpellCasterTest, ASecondCastDuringTheCooldownFailsAndChargesNothing) {
    GameSetReady(Race::Kingdom);
    stats->mana = 25.0f;
    PressAndAim(1);
    Release();
    ASSERT_EQ(casts.size(), 1u);
    EXPECT_FLOAT_EQ(stats->mana, 15.0f);
    // After the first cast 15 mana is left, enough for another at 10, so it is the cooldown that
    // stops this one.
    PressAndAim(1);
    Release();
    EXPECT_EQ(casts.size(), 1u);
    EXPECT_FLOAT_EQ(stats->mana, 15.0f);
    EXPECT_EQ(Messages(Core::UserSpellCaster::kColdBoltMissText), 0);
}

TEST_F(UserSpellCasterTest, AColdBoltOverEmptyGroundSaysSoAndChargesNothing) {
    GameSetReady(Race::Immortals);
    stats->mana = 50.0f;
    PressAndAim(1);
    Release();
    // The sound plays although the bolt found no target; only the cast report and the charge are
    // held back.
    EXPECT_TRUE(Playing(AudioName::IceSound));
    EXPECT_TRUE(casts.empty());
    EXPECT_FLOAT_EQ(stats->mana, 50.0f);
    EXPECT_EQ(Messages(Core::UserSpellCaster::kColdBoltMissText), 1);
}

TEST_F(UserSpellCasterTest, AColdBoltOverAnEnemyBuildingIsCast) {
    GameSetReady(Race::Immortals);
    Building& building = MakeBuilding(Team::Team2, {4, 0, 4});
    stats->mana = 50.0f;
    // The aim is half a unit beside the building's centre, so the bolt need not be aimed exactly
    // at it. The cast takes the mana from 50 to 40 and blocks the building's spawning.
    PressAndAim(1, {4.5f, 0, 4});
    Release(Vector3{4.5f, 0, 4});
    EXPECT_EQ(casts, std::vector<SpellType>{SpellType::Ice});
    EXPECT_FLOAT_EQ(stats->mana, 40.0f);
    EXPECT_TRUE(building.SpawnBlocked());
}

TEST_F(UserSpellCasterTest, TheCameraStandsStillWhileASpellIsAimed) {
    auto& mover = Engine::World::CreateGameObject("CameraMover").AddComponent<CameraMover>();
    userCaster->cameraMover = mover;
    GameSetReady(Race::Kingdom);
    stats->mana = 50.0f;
    PressAndAim(0);
    EXPECT_FALSE(mover.CanMove());
    Release();
    EXPECT_TRUE(mover.CanMove());
}

TEST_F(UserSpellCasterTest, WhileLockedTheMarkerIsHiddenAndAReleaseCastsNothing) {
    GameSetReady(Race::Kingdom);
    stats->mana = 50.0f;
    PressAndAim(0);
    ASSERT_TRUE(PointerShown());
    // The lock comes in the middle of aiming. The marker goes at the next frame, and the release
    // that follows must find nothing to cast.
    userCaster->Lock();
    Step(1);
    EXPECT_FALSE(PointerShown());
    Release();
    EXPECT_TRUE(casts.empty());
    EXPECT_FLOAT_EQ(stats->mana, 50.0f);
}

TEST_F(UserSpellCasterTest, AButtonWhoseSpellIsMissingIsNotChosen) {
    GameSetReady(Race::Kingdom);
    // The spell object is destroyed after the panel was filled, so the button is still there but
    // leads to no spell.
    Engine::World::DestroyImmediate(&Arrows().gameObject());
    panel->Press(0);
    EXPECT_EQ(userCaster->CurrentSpell(), nullptr);
}

}  // namespace
}  // namespace Torvane
