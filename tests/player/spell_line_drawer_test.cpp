/*
 * Plays simulated mouse strokes into the spell line drawer and checks which shape, if any, each
 * one becomes. A stroke counts only after GameSetReady, because the drawer is locked until then.
 * Results are read from shapes and published, which gain an entry for a recognised stroke, and
 * from the drawer's own state. Two tests move the mouse frame by frame instead of calling Draw, to
 * look at the sampling and the trail while the button is still down.
 */
#include "player/spell_line_drawer.h"

#include <functional>

#include <gtest/gtest.h>

#include "buildings/events/building_chosen_event.h"
#include "core/events_bus/events/build_cancel_event.h"
#include "core/events_bus/events/building_clicked_event.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "core/events_bus/events/building_placed_event.h"
#include "engine/core/screen.h"
#include "player/spell_stroke_fixture.h"

namespace Torvane {
namespace {

using Engine::Vector2;
using Testing::Stroke;

struct StrokeCase {
    const char* name;
    Stroke stroke;
    std::optional<SpellShapeType> shape;
};

class SpellLineDrawerTest : public Testing::SpellStrokeFixture {
protected:
    // Compares the counts before and after each stroke, so all cases can share one drawer and the
    // shapes left by earlier cases. A rejected stroke leaves `drawn` empty, which equals an
    // expected std::nullopt.
    void RunCases(const std::vector<StrokeCase>& cases) {
        for (const StrokeCase& c : cases) {
            const std::size_t before = shapes.size();
            Draw(c.stroke);
            std::optional<SpellShapeType> drawn;
            if (shapes.size() > before) drawn = shapes.back().type;
            EXPECT_EQ(shapes.size(), before + (c.shape ? 1 : 0)) << c.name;
            EXPECT_EQ(drawn, c.shape) << c.name;
            if (c.shape) {
                EXPECT_EQ(LastShape(), c.shape) << c.name << ": the drawer's last shape";
            }
        }
    }
    // A stroke up and to the left from `press`, long enough to be a line.
    static Stroke AwayFrom(Vector2 press) { return Line(press, press + Vector2{-150, 200}, 8); }
};

// The order matters for strokes that fit two detectors: two samples satisfy both the point and the
// line detector, and the drawer reports such a stroke as a point.
TEST_F(SpellLineDrawerTest, RegistersThePointThenTheVThenTheLine) {
    ASSERT_EQ(drawer->ShapesDetectors().size(), 3u);
    EXPECT_EQ(drawer->ShapesDetectors()[0]->ShapeType(), SpellShapeType::Point);
    EXPECT_EQ(drawer->ShapesDetectors()[1]->ShapeType(), SpellShapeType::V);
    EXPECT_EQ(drawer->ShapesDetectors()[2]->ShapeType(), SpellShapeType::Line);
}

TEST_F(SpellLineDrawerTest, DrawsNothingUntilTheGameSetsAreReady) {
    EXPECT_TRUE(drawer->Locked());
    Draw(Line({500, 400}, {900, 400}, 12));
    EXPECT_FALSE(drawer->LastShape());
    EXPECT_TRUE(published.empty());

    GameSetReady(Race::Immortals);
    EXPECT_FALSE(drawer->Locked());
    EXPECT_EQ(drawer->PlayerRace(), Race::Immortals);
    Draw(Line({500, 400}, {900, 400}, 12));
    EXPECT_EQ(LastShape(), SpellShapeType::Line);
}

// The widest wobble ends sqrt(8 * 8 + 4 * 4), about 8.9 pixels, from the press. The 12 pixel step
// is still a point, since the point detector takes one or two samples.
TEST_F(SpellLineDrawerTest, TapsAndTinyMovementsArePoints) {
    GameSetReady();
    RunCases({
        {"a tap", {{640, 400}}, SpellShapeType::Point},
        {"a tap held still", {{640, 400}, {640, 400}, {640, 400}}, SpellShapeType::Point},
        {"a wobble inside the sampling distance", {{640, 400}, {643, 402}, {646, 399}, {648, 404}},
         SpellShapeType::Point},
        {"one step past it", {{640, 400}, {652, 400}}, SpellShapeType::Point},
    });
}

// The line detector compares only the directions from the first sample to the middle and the last
// one. On screen, a 6 pixel shake of a middle sample some 250 pixels away changes its direction by
// about 6 / 250 = 0.024, well under the 0.09 that the detector's own tests accept.
TEST_F(SpellLineDrawerTest, StraightStrokesAreLinesEvenWhenShaky) {
    GameSetReady();
    RunCases({
        {"left to right", Line({450, 400}, {950, 400}, 16), SpellShapeType::Line},
        {"left to right, shaking 6 pixels", Line({450, 400}, {950, 400}, 16, 6), SpellShapeType::Line},
        {"right to left", Line({950, 300}, {450, 320}, 12, 4), SpellShapeType::Line},
        {"up to the right", Line({500, 250}, {800, 550}, 14, 5), SpellShapeType::Line},
        {"down to the right", Line({500, 550}, {800, 250}, 14, 5), SpellShapeType::Line},
        {"top to bottom", Line({640, 600}, {660, 250}, 14, 4), SpellShapeType::Line},
        {"bottom to top", Line({640, 250}, {640, 600}, 14), SpellShapeType::Line},
    });
}

// V takes the tip, the arm length, the opening and the tilt, with angles in degrees. The tip must
// stay between the two ends sideways, so the tilt has to stay below half the opening: 60 open and
// 25 tilted puts the arms 55 and 5 degrees from upright, on opposite sides.
TEST_F(SpellLineDrawerTest, VsAreRecognisedUpToAQuarterTurnOfTilt) {
    GameSetReady();
    RunCases({
        {"upright", V({640, 300}, 180, 60, 0), SpellShapeType::V},
        {"tilted left", V({640, 300}, 180, 60, 25), SpellShapeType::V},
        {"tilted right", V({640, 300}, 180, 60, -25), SpellShapeType::V},
        {"wide open", V({640, 300}, 160, 110, 0), SpellShapeType::V},
        {"narrow", V({640, 300}, 200, 20, 5), SpellShapeType::V},
        {"small but deep enough", V({640, 300}, 80, 50, 0), SpellShapeType::V},
    });
}

// Tilted by 50, a V that is 60 degrees open has both arms on the same side of the tip, 20 and 80
// degrees from upright, so the tip lies outside its ends. The almost flat one dips only 300 *
// cos(85), about 26 pixels, a bend slight enough for the line detector.
TEST_F(SpellLineDrawerTest, StrokesThatOnlyLookLikeAVAreNot) {
    GameSetReady();
    RunCases({
        // The lowest point is an end: neither a V nor, bent, a line.
        {"upside down", V({640, 500}, 180, 60, 180), std::nullopt},
        {"on its side", V({640, 400}, 180, 60, 90), std::nullopt},
        {"tilted past its arm", V({640, 300}, 180, 60, 50), std::nullopt},
        // Ends 16 pixels apart: under half a world unit at the drawing distance.
        {"ends too close", V({640, 300}, 150, 6, 0), std::nullopt},
        // The tip is under 1 world unit below the ends: as good as straight.
        {"almost flat", V({640, 300}, 300, 170, 0), SpellShapeType::Line},
    });
}

TEST_F(SpellLineDrawerTest, PressesThatBelongToBuildingsOrTheBuildBarDrawNothing) {
    GameSetReady();
    const Vector2 own = ScreenOf(MakeBuilding(Team::Team1, GroundUnder({640, 450})).transform().position());
    const Vector2 enemy = ScreenOf(MakeBuilding(Team::Team2, GroundUnder({900, 450})).transform().position());
    // The corner excludes its own edges: a press is refused when x is greater than a third of the
    // width and y is less than a fifth of the height, so a press exactly on either edge draws. The
    // case at x 300 needs a screen at least 900 pixels wide to be left of the corner.
    const float third = static_cast<float>(Engine::Screen::width() / 3);
    const float fifth = static_cast<float>(Engine::Screen::height() / 5);
    RunCases({
        {"on an own building", AwayFrom(own), std::nullopt},
        {"on an enemy building", AwayFrom(enemy), SpellShapeType::Line},
        {"on the interface", AwayFrom({640, 40}), std::nullopt},
        {"in the build bar's corner", AwayFrom({third + 1, fifth - 1}), std::nullopt},
        {"just left of it", AwayFrom({third, fifth - 1}), SpellShapeType::Line},
        {"just above it", AwayFrom({third + 1, fifth}), SpellShapeType::Line},
        {"under the first third", AwayFrom({300, fifth - 1}), SpellShapeType::Line},
    });
}

// The steps run in order on one drawer, and each starts from the state the previous one left, so
// moving or dropping a step changes what the later ones test.
TEST_F(SpellLineDrawerTest, NothingIsDrawnWhileABuildingIsInHandOrSelected) {
    GameSetReady();
    auto& bus = Core::EventsBus::EventBusController::I().Bus();
    // Stands at (300, 600), away from the stroke along y 400, so the press does not land on this
    // own building and only the events can stop the drawing.
    Building& building = MakeBuilding(Team::Team1, GroundUnder({300, 600}));
    struct Change {
        const char* name;
        std::function<void()> publish;
        bool draws;
    };
    const Change changes[] = {
        {"building in hand", [&] { bus.Publish(Testing::Events::BuildingChosenEvent(config)); }, false},
        {"placement cancelled", [&] { bus.Publish(Testing::Events::BuildCancelEvent()); }, true},
        {"building in hand again", [&] { bus.Publish(Testing::Events::BuildingChosenEvent(config)); }, false},
        {"building placed", [&] { bus.Publish(Testing::Events::BuildingPlacedEvent(*building.Behavior())); }, true},
        {"building selected", [&] { bus.Publish(Testing::Events::BuildingClickedEvent(*building.Behavior())); }, false},
        {"deselected", [&] { bus.Publish(Testing::Events::BuildingDeselectedEvent()); }, true},
    };
    for (const Change& step : changes) {
        step.publish();
        const std::size_t before = shapes.size();
        Draw(Line({450, 400}, {950, 400}, 12));
        EXPECT_EQ(shapes.size(), before + (step.draws ? 1 : 0)) << step.name;
        EXPECT_FALSE(drawer->IsDrawing()) << step.name;
    }
}

TEST_F(SpellLineDrawerTest, PassingOverTheInterfaceDiscardsTheStrokeSoFar) {
    GameSetReady();
    Stroke stroke = Line({400, 400}, {700, 400}, 8);
    stroke.push_back({700, 40});  // over the interface strip
    const Stroke after = Line({760, 300}, {1000, 300}, 6);
    stroke.insert(stroke.end(), after.begin(), after.end());
    Draw(stroke);

    ASSERT_EQ(LastShape(), SpellShapeType::Line);
    ASSERT_EQ(published.size(), 1u);
    // The size shows that the samples before the strip, and the one on it, are gone. The later
    // points lie 40 pixels or more apart, so the sampling drops none of them.
    ASSERT_EQ(published[0].size(), after.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        const Vector2 screen = ScreenOf(published[0][i]);
        EXPECT_NEAR(screen.x, after[i].x, 0.05f) << i;
        EXPECT_NEAR(screen.y, after[i].y, 0.05f) << i;
    }
}

TEST_F(SpellLineDrawerTest, ASlowFingerIsSampledOnceItHasMovedTheSamplingDistance) {
    GameSetReady();
    input->MouseDown(0, {600, 400});
    Step(1);
    EXPECT_EQ(drawer->ScreenPoints().size(), 1u);
    // Distance is measured from the last kept sample, not from the previous frame: 9 pixels is too
    // little, 18 is kept, 27 is only 9 past that, and 36 is 18 past it.
    const std::size_t expected[] = {1, 2, 2, 3, 3};  // after 9, 18, 27, 36 and 45 pixels
    for (int frame = 1; frame <= 5; ++frame) {
        input->MoveMouse({600.0f + 9.0f * static_cast<float>(frame), 400});
        Step(1);
        EXPECT_EQ(drawer->ScreenPoints().size(), expected[frame - 1]) << frame * 9 << " pixels";
    }
    EXPECT_EQ(drawer->ScreenPoints().back(), (Vector2{636, 400}));
    input->MouseUp(0);
    Step(1);
    EXPECT_TRUE(drawer->ScreenPoints().empty());
    // The release clears the screen points but keeps the world points, and it adds no sample for
    // the finger's last position at x 645.
    EXPECT_EQ(drawer->WorldPoints().size(), 3u);
}

TEST_F(SpellLineDrawerTest, TheTrailFollowsTheFingerWhileDrawingAndGoesAtTheRelease) {
    GameSetReady();
    EXPECT_FALSE(drawer->particlesTrail->activeSelf());
    input->MouseDown(0, {500, 400});
    Step(1);
    EXPECT_TRUE(drawer->IsDrawing());
    EXPECT_TRUE(trail->isPlaying());
    for (const Vector2 p : {Vector2{560, 420}, Vector2{640, 450}, Vector2{700, 430}}) {
        input->MoveMouse(p);
        Step(1);
        ASSERT_TRUE(drawer->particlesTrail->activeSelf());
        const Engine::Vector3 at = drawer->particlesTrail->transform().position();
        // The z given to ScreenToWorldPoint is the distance from the camera, so the trail moves on
        // a plane of fixed depth; projecting it back below confirms that depth.
        const Engine::Vector3 expected = camera->ScreenToWorldPoint({p.x, p.y, SpellLineDrawer::kProjectionDistance});
        EXPECT_NEAR(Engine::Vector3::Distance(at, expected), 0.0f, 1e-3f);
        EXPECT_NEAR(camera->WorldToScreenPoint(at).z, SpellLineDrawer::kProjectionDistance, 1e-3f);
    }
    input->MouseUp(0);
    Step(1);
    EXPECT_FALSE(drawer->IsDrawing());
    EXPECT_FALSE(drawer->particlesTrail->activeSelf());
    EXPECT_FALSE(trail->isPlaying());
}

TEST_F(SpellLineDrawerTest, ARecognisedStrokePublishesItsPointsAndItsCentre) {
    GameSetReady();
    const Stroke v = V({640, 300}, 180, 60, 0);
    Draw(v);
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(shapes[0].type, SpellShapeType::V);
    ASSERT_EQ(published[0].size(), v.size());
    Engine::Vector3 mean;
    for (const Engine::Vector3& p : published[0]) {
        EXPECT_NEAR(camera->WorldToScreenPoint(p).z, SpellLineDrawer::kProjectionDistance, 1e-3f);
        mean = mean + p / static_cast<float>(published[0].size());
    }
    EXPECT_NEAR(Engine::Vector3::Distance(shapes[0].worldCenter, mean), 0.0f, 1e-3f);
    EXPECT_NEAR(shapes[0].screenCenter.x, ScreenOf(mean).x, 1e-2f);
    EXPECT_NEAR(shapes[0].screenCenter.y, ScreenOf(mean).y, 1e-2f);

    Draw(V({640, 400}, 180, 60, 90));  // no shape: nothing is published
    EXPECT_EQ(published.size(), 1u);
    EXPECT_EQ(shapes.size(), 1u);
}

}  // namespace
}  // namespace Torvane
