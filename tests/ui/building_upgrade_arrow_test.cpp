/*
 * Checks how upgrade arrows appear, restart and stop listening. MakeArrow builds an arrow over a
 * hidden child graphic, the tests switch it with Show and advance frames with Step, and TrackTime
 * reads how far animation track 0 has run. The event OnArrowEnabled is static, so it is shared by
 * the arrows, and its listener count outlives a single arrow.
 */
#include "ui/building_upgrade_arrow.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane;
using namespace Torvane::Engine;

namespace {

class BuildingUpgradeArrowTest : public Testing::EngineFixture {
protected:
    BuildingUpgradeArrow& MakeArrow(const char* name) {
        GameObject& root = World::CreateGameObject(name);
        GameObject& view = World::CreateGameObject("Graphic");
        view.transform().SetParent(&root.transform(), false);
        auto& graphic = view.AddComponent<SkeletonGraphic>();
        graphic.SetSkeletonData({{"animation", 1.0f}});
        // Hidden before the arrow component is added, so a new arrow reports IsShown() as false
        // until Show(true).
        view.SetActive(false);
        auto& arrow = root.AddComponent<BuildingUpgradeArrow>();
        arrow.graphic = &graphic;
        return arrow;
    }
    // Needs a playing track: GetCurrent(0) is dereferenced unchecked, so call it only after the
    // arrow has been shown.
    static float TrackTime(const BuildingUpgradeArrow& arrow) { return arrow.graphic->GetCurrent(0)->trackTime; }
};

TEST_F(BuildingUpgradeArrowTest, ShowingAnArrowPlaysItsLoopingAnimation) {
    BuildingUpgradeArrow& arrow = MakeArrow("Arrow");
    EXPECT_FALSE(arrow.IsShown());
    arrow.Show(true);
    EXPECT_TRUE(arrow.IsShown());
    ASSERT_NE(arrow.graphic->GetCurrent(0), nullptr);
    EXPECT_EQ(arrow.graphic->currentAnimation(0), "animation");
    EXPECT_TRUE(arrow.graphic->GetCurrent(0)->loop);
    arrow.Show(false);
    EXPECT_FALSE(arrow.IsShown());
}

TEST_F(BuildingUpgradeArrowTest, WhenOneArrowAppearsEveryVisibleArrowStartsOver) {
    BuildingUpgradeArrow& first = MakeArrow("First");
    BuildingUpgradeArrow& second = MakeArrow("Second");
    first.Show(true);
    Step(30);
    // Proves that the first clock has moved; otherwise the zero expected after the second arrow
    // appears would prove nothing.
    ASSERT_GT(TrackTime(first), 0.4f);

    second.Show(true);
    EXPECT_EQ(TrackTime(first), 0.0f);
    EXPECT_EQ(TrackTime(second), 0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(TrackTime(first), TrackTime(second));  // they pulse together
}

TEST_F(BuildingUpgradeArrowTest, ShowingAVisibleArrowAgainRestartsNothing) {
    BuildingUpgradeArrow& first = MakeArrow("First");
    BuildingUpgradeArrow& second = MakeArrow("Second");
    first.Show(true);
    second.Show(true);
    Step(10);
    const float before = TrackTime(first);
    // The arrow is already visible, so this is no new appearance. A restart here would throw the
    // first arrow back from its ten frames to 0.
    second.Show(true);
    EXPECT_EQ(TrackTime(first), before);
}

TEST_F(BuildingUpgradeArrowTest, ADestroyedArrowNoLongerListens) {
    BuildingUpgradeArrow& first = MakeArrow("First");
    // Measured against a count taken here instead of a fixed number, since the static event may
    // hold other listeners.
    const std::size_t listeners = BuildingUpgradeArrow::OnArrowEnabled.Count();
    World::DestroyImmediate(&first.gameObject());
    EXPECT_EQ(BuildingUpgradeArrow::OnArrowEnabled.Count(), listeners - 1);
    MakeArrow("Second").Show(true);  // reaches no dead arrow
}

}  // namespace
