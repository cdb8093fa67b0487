/*
 * Plays whole building gestures, by drag, by two taps or by a mix, and checks what becomes of the
 * building in hand. Pressing the build button takes a building, the pointer then moves it over the
 * field, and the release either places it on the grid and pays or cancels it. Gold is taken at
 * placement and not when the building is picked up. The tests compare the placed list, the cancel
 * count, the gold and the held building, because every ending must leave these four in agreement.
 */
#include "player/cursor_builder.h"

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "player/battle_input_fixture.h"

namespace Torvane {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class CursorBuilderTest : public Testing::BattleInputFixture {
protected:
    /// The only building placed so far.
    Building& PlacedBuilding() {
        // The expectation does not stop the test, so at() is used for the access: with an empty
        // list it throws instead of reading past the end.
        EXPECT_EQ(placed.size(), 1u);
        return *placed.at(0)->Building();
    }

    /// x and z exactly on the grid; y on the ground (the ray's hit carries rounding).
    static void ExpectOnGrid(const Building& building, float x, float z) {
        const Vector3 p = building.transform().position();
        EXPECT_FLOAT_EQ(p.x, x);
        EXPECT_FLOAT_EQ(p.z, z);
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    }
};

// Ties are decided on the doubled value: 3.25 doubles to 6.5, goes to the even 6 and gives 3.0,
// while 3.75 doubles to 7.5, goes to 8 and gives 4.0. Away from a tie the nearest step wins, so
// 1.74 gives 1.5 and 1.76 gives 2.0.
TEST(CursorBuilderSnap, HitsSnapToTheHalfUnitGridTiesToEven) {
    struct Case {
        float hit;
        float expected;
    };
    const Case cases[] = {{3.25f, 3.0f}, {3.75f, 4.0f}, {-3.25f, -3.0f}, {-3.75f, -4.0f}, {0.25f, 0.0f},
                          {1.74f, 1.5f}, {1.76f, 2.0f}, {2.5f, 2.5f},    {-0.2f, 0.0f}};
    for (const Case& c : cases) {
        const Vector3 p = CursorBuilder::Snap({c.hit, 0.0f, c.hit}, 0.0f);
        EXPECT_FLOAT_EQ(p.x, c.expected) << "x " << c.hit;
        EXPECT_FLOAT_EQ(p.z, c.expected) << "z " << c.hit;
    }
    // Height is not snapped; the second argument is added to it, 0.2 + 1.5 = 1.7.
    EXPECT_FLOAT_EQ(CursorBuilder::Snap({0, 0.2f, 0}, 1.5f).y, 1.7f);
}

TEST_F(CursorBuilderTest, DragFromTheButtonOntoTheOwnHalfPlacesOnTheGridAndPays) {
    SetUserGold(250);
    DragFromButton({3.4f, 0, -6.6f});
    Run();

    Building& building = PlacedBuilding();
    // 3.4 is nearest to the grid step 3.5, and -6.6 to -6.5.
    ExpectOnGrid(building, 3.5f, -6.5f);
    EXPECT_TRUE(building.Behavior()->IsPlaced());
    EXPECT_EQ(building.gameObject().layer(), static_cast<int>(Torvane::Team::Team1));
    EXPECT_EQ(gold->UserGoldAmount(), 250 - kPrice);
    EXPECT_EQ(limits->BuildingsCount(Torvane::Team::Team1), 1);
    EXPECT_TRUE(Playing(AudioName::BuildSucsesfull));
    EXPECT_EQ(builder->Holding(), nullptr);
    EXPECT_FALSE(highlight->activeSelf());
    EXPECT_EQ(cancels, 0);
}

// Checks the state in the middle of the gesture: while a building is in hand the camera must not
// pan, since the same finger moves the building.
TEST_F(CursorBuilderTest, HoldingShowsTheAreaAndLocksTheCameraUntilPlaced) {
    SetUserGold(250);
    source->MouseDown(0, kButton);
    Run(1);
    ASSERT_NE(builder->Holding(), nullptr);
    EXPECT_TRUE(highlight->activeSelf());
    EXPECT_FALSE(mover->CanMove());
    EXPECT_TRUE(Playing(AudioName::TakeBuilding));

    source->MoveMouse(ScreenOf({2, 0, -5}));
    source->MouseUp(0);
    Run();
    EXPECT_EQ(placed.size(), 1u);
    EXPECT_TRUE(mover->CanMove());
}

TEST_F(CursorBuilderTest, TapTheButtonThenTapTheFieldPlacesThere) {
    SetUserGold(kPrice);
    source->Tap(kButton);
    Run();
    ASSERT_NE(builder->Holding(), nullptr) << "a tap on the button keeps the building in hand";
    EXPECT_TRUE(builder->IsBuildingByTapping());
    EXPECT_TRUE(placed.empty());
    // Picking up has cost nothing yet; the whole price is still there until the second tap places
    // the building.
    EXPECT_EQ(gold->UserGoldAmount(), kPrice);

    source->Tap(ScreenOf({-4.1f, 0, -9.9f}));
    Run();
    ExpectOnGrid(PlacedBuilding(), -4.0f, -10.0f);
    EXPECT_EQ(gold->UserGoldAmount(), 0) << "exactly the price in gold is enough";
    EXPECT_EQ(cancels, 0);
}

// The press on the field at x = 0 only moves the building. The release at 5.9 decides the spot,
// which snaps to 6.0.
TEST_F(CursorBuilderTest, TapTheButtonThenDragOnTheFieldPlacesWhereReleased) {
    SetUserGold(300);
    source->Tap(kButton);
    source->Drag(ScreenOf({0, 0, -4}), ScreenOf({5.9f, 0, -4}), 5);
    Run();
    ExpectOnGrid(PlacedBuilding(), 6.0f, -4.0f);
}

// The first tap also ends over the bar without cancelling, so it takes a second release there,
// with the pointer never having left, to put the building back.
TEST_F(CursorBuilderTest, ASecondTapOnTheBarWithoutLeavingItCancels) {
    SetUserGold(300);
    source->Tap(kButton);
    source->Tap(kBarBack);
    Run();
    EXPECT_EQ(builder->Holding(), nullptr);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(gold->UserGoldAmount(), 300);
    EXPECT_TRUE(Playing(AudioName::BuildFailure));
}

TEST_F(CursorBuilderTest, ReleasingOverTheInterfaceAfterLeavingItCancelsAndDestroysTheBuilding) {
    SetUserGold(300);
    source->MouseDown(0, kButton);
    Run(1);
    // Kept as a Ref because it reads as null once the object is destroyed, which a raw pointer
    // could not show.
    Engine::Ref<BuildingBehavior> held = builder->Holding();
    source->MoveMouse(ScreenOf({0, 0, -6}));
    source->MoveMouse(kBarBack);
    source->MouseUp(0);
    Run();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(gold->UserGoldAmount(), 300);
    EXPECT_EQ(held.Get(), nullptr) << "the cancelled building is destroyed";
    EXPECT_TRUE(mover->CanMove()) << "the camera is free again";
    EXPECT_FALSE(highlight->activeSelf());
}

TEST_F(CursorBuilderTest, ReleasingOnABuildingOrACastleCancelsAndPaysNothing) {
    SetUserGold(500);
    Standing(Torvane::Team::Team1, {6, 0, -6});
    ASSERT_NE(user->CreateCastle(castleConfig), nullptr);
    Step(2);
    // The first spot is half a unit from the standing building's centre, the second one unit from
    // the castle's on both axes, so the footprints overlap in both cases.
    const Vector3 occupied[] = {{6.5f, 0, -6}, kUserCastlePos + Vector3(1, 0, 1)};
    for (const Vector3& spot : occupied) {
        // Standing buildings are recorded here too, so the list is emptied before each attempt and
        // then holds only what that attempt placed.
        placed.clear();
        cancels = 0;
        DragFromButton(spot);
        Run();
        EXPECT_TRUE(placed.empty()) << spot.x << "," << spot.z;
        EXPECT_EQ(cancels, 1) << spot.x << "," << spot.z;
    }
    EXPECT_EQ(gold->UserGoldAmount(), 500);
    EXPECT_EQ(limits->BuildingsCount(Torvane::Team::Team1), 0) << "no placement was counted";
}

TEST_F(CursorBuilderTest, ATapStraightOntoAnOccupiedSpotCancelsOnceItsContactsAreKnown) {
    // The press moves the building onto the other one and the release follows at once: the
    // contacts of the new spot come only with the next fixed step.
    SetUserGold(500);
    Standing(Torvane::Team::Team1, {-6, 0, -8});
    source->Tap(kButton);
    Run();
    // Short frames: several pass between two fixed steps.
    source->Tap(ScreenOf({-6, 0, -8}));
    while (!source->idle()) Step(1, 0.001f);
    // Forty frames of 0.001 s add up to 0.04 s after the release, time for a fixed step to bring
    // the contacts. A builder that decided at the moment of release would have placed the building
    // on top of the other.
    Step(40, 0.001f);
    EXPECT_EQ(placed.size(), 1u) << "only the building that stood before";
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(gold->UserGoldAmount(), 500);
}

TEST_F(CursorBuilderTest, ReleasingBesideABuildingPlaces) {
    SetUserGold(500);
    Standing(Torvane::Team::Team1, {-6, 0, -8});
    placed.clear();
    // The centres are 2.5 units apart and each footprint reaches 1 unit from its centre, which
    // leaves a gap of 0.5.
    DragFromButton({-3.5f, 0, -8});  // footprints of 2 x 2 two units apart do not touch
    Run();
    EXPECT_EQ(placed.size(), 1u);
}

TEST_F(CursorBuilderTest, ARightClickWhileHoldingCancels) {
    SetUserGold(300);
    source->Tap(kButton);
    Run();
    ASSERT_NE(builder->Holding(), nullptr);
    source->MouseDown(1, ScreenOf({0, 0, -5}));
    source->MouseUp(1);
    Run();
    EXPECT_EQ(builder->Holding(), nullptr);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(gold->UserGoldAmount(), 300);
}

// One gold short of the price. The finger is still down when the building is taken away, so the
// rest of the gesture runs on with nothing in hand and must neither place nor cancel a second
// time.
TEST_F(CursorBuilderTest, AChoiceTheUserCannotPayForIsCancelledOnTheNextFrame) {
    SetUserGold(kPrice - 1);
    source->MouseDown(0, kButton);
    Run(0);
    Step(1);
    EXPECT_FALSE(highlight->activeSelf()) << "the area is not shown for a building the user cannot pay for";
    EXPECT_EQ(builder->Holding(), nullptr);
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(Playing(AudioName::BuildFailure));
    source->MoveMouse(ScreenOf({0, 0, -5}));
    source->MouseUp(0);
    Run();
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(gold->UserGoldAmount(), kPrice - 1);
}

TEST_F(CursorBuilderTest, EveryCopyCostsTheConfiguredCost) {
    SetUserGold(3 * kPrice);
    // The spots are 6 units apart, so no copy touches another and only the price limits the
    // number: three payments use up exactly three prices.
    const Vector3 spots[] = {{-6, 0, -5}, {0, 0, -5}, {6, 0, -5}};
    for (const Vector3& spot : spots) {
        DragFromButton(spot);
        Run();
    }
    EXPECT_EQ(placed.size(), 3u);
    EXPECT_EQ(gold->UserGoldAmount(), 0);
    EXPECT_EQ(limits->BuildingsCount(Torvane::Team::Team1), 3);
}

TEST_F(CursorBuilderTest, DraggedOntoTheEnemyHalfTheBuildingStaysAtTheEdgeOfTheOwnHalf) {
    SetUserGold(300);
    source->Tap(kButton);
    source->Drag(ScreenOf({0, 0, -4}), ScreenOf({0, 0, 6}), 10);
    Run();
    const Vector3 p = PlacedBuilding().transform().position();
    // The finger ends at z = 6 but the building may not cross z = 0. The check accepts anything
    // within one unit of that edge and does not fix the exact stop.
    EXPECT_LE(p.z, 0.0f);
    EXPECT_GE(p.z, -1.0f);
}

// The held building must be destroyed before the new one takes its place, otherwise it would be
// left on the field with nothing controlling it.
TEST_F(CursorBuilderTest, ANewChoiceWhileHoldingDiscardsTheHeldBuilding) {
    SetUserGold(300);
    source->Tap(kButton);
    Run();
    Engine::Ref<BuildingBehavior> first = builder->Holding();
    source->Tap(kButton);
    Run();
    EXPECT_EQ(first.Get(), nullptr);
    ASSERT_NE(builder->Holding(), nullptr);
    EXPECT_EQ(cancels, 0) << "discarding is no cancellation";
}

TEST_F(CursorBuilderTest, LockDiscardsTheHeldBuildingSilentlyAndBlocksUntilUnlock) {
    SetUserGold(300);
    source->Tap(kButton);
    Run();
    Engine::Ref<BuildingBehavior> held = builder->Holding();
    // Stopping the game reaches the builder through the user. Unlike a right click it raises no
    // cancel event, and starting again restores the full gesture with normal payment.
    user->StopGame();
    Step(1);
    EXPECT_TRUE(builder->Blocked());
    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_EQ(builder->Holding(), nullptr);
    EXPECT_EQ(cancels, 0);

    user->StartGame();
    DragFromButton({0, 0, -5});
    Run();
    EXPECT_EQ(placed.size(), 1u);
    EXPECT_EQ(gold->UserGoldAmount(), 300 - kPrice);
}

TEST_F(CursorBuilderTest, ABlockedBuilderDoesNotFollowThePointer) {
    SetUserGold(300);
    // Locks the builder alone while the user's game goes on, so its own block must be enough to
    // make the whole drag have no effect.
    builder->Lock();
    DragFromButton({0, 0, -5});
    Run();
    EXPECT_TRUE(placed.empty());
    EXPECT_EQ(gold->UserGoldAmount(), 300);
}

}  // namespace
}  // namespace Torvane
