/*
 * Exercises the navigation world through Nav(): building a mesh, sampling points on it, planning
 * paths, carving obstacles and resetting to defaults. Sampling and path queries find nothing until
 * a build succeeds, so a test either builds first or checks that very refusal. Obstacles live
 * beside the mesh: one added after a build changes paths once FlushObstacles has run, while one
 * added before is carved by the build itself. Refused calls are checked twice, by the error they
 * log and by the earlier state they leave in place.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/navigation/navigation_fixture.h"
#include "engine/navigation/navigation_world.h"

using namespace Torvane::Engine;
using Torvane::Testing::NavigationFixture;

namespace {

// Adds up the straight legs between neighbouring corners. Starting at 1 makes an empty or
// one-corner path 0 long. Corners (-10,0,0), (0,0,6.5), (10,0,0) give about 23.85.
float PathLength(const std::vector<Vector3>& corners) {
    float sum = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) sum += Vector3::Distance(corners[i - 1], corners[i]);
    return sum;
}

class NavigationWorldTest : public NavigationFixture {};

// A good mesh is built first, so each refused build has something it could lose.
TEST_F(NavigationWorldTest, BadSettingsAreRefusedAndKeepTheOldMesh) {
    BuildField();
    // The spoil member is a plain function pointer, so the lambdas in the table cannot capture
    // anything.
    struct Case {
        const char* what;
        void (*spoil)(NavMeshBuildSettings&);
        const char* message;
    };
    // Each row breaks one setting of an otherwise valid set, so the expected message can only be
    // about that setting. The tile sizes 8 and 300 lie on either side of the allowed 16..255.
    const Case cases[] = {
        {"empty field", [](NavMeshBuildSettings& s) { s.max.x = s.min.x; }, "max must lie beyond min"},
        {"nan corner", [](NavMeshBuildSettings& s) { s.min.z = std::nanf(""); }, "finite"},
        {"zero cell", [](NavMeshBuildSettings& s) { s.cellSize = 0.0f; }, "cellSize"},
        {"tiny tiles", [](NavMeshBuildSettings& s) { s.tileSize = 8; }, "tileSize must be 16..255, got 8"},
        {"huge tiles", [](NavMeshBuildSettings& s) { s.tileSize = 300; }, "tileSize"},
        {"no obstacles", [](NavMeshBuildSettings& s) { s.maxObstacles = 0; }, "maxObstacles"},
        {"no agents", [](NavMeshBuildSettings& s) { s.maxAgents = 0; }, "maxAgents"},
        {"too many tiles", [](NavMeshBuildSettings& s) { s.max.x = 1e6f; }, "tiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case, or the damage of earlier rows would pile up and hide which one is
        // refused.
        NavMeshBuildSettings s = Field();
        c.spoil(s);
        LogCapture log;
        EXPECT_FALSE(Nav().Build(s));
        EXPECT_TRUE(log.HasError("NavigationWorld::Build")) << c.what;
        EXPECT_TRUE(log.HasError(c.message)) << c.what;
        Vector3 onMesh;
        EXPECT_TRUE(Nav().isBuilt());
        // isBuilt() alone could stay true over an emptied mesh; a successful sample shows that the
        // old one still answers.
        EXPECT_TRUE(Nav().SamplePosition({0, 0, 0}, 1.0f, onMesh));
    }
}

TEST_F(NavigationWorldTest, BadStaticObstacleIsRefused) {
    LogCapture log;
    NavStaticObstacle bad = Wall(2.0f);
    bad.halfExtents.x = -1.0f;
    // The count is zero-based: the valid wall is obstacle 0 and the bad one is obstacle 1. One bad
    // entry refuses the whole build, and with no earlier mesh the world stays unbuilt.
    EXPECT_FALSE(Nav().Build(Field(), {Wall(1.0f), bad}));
    EXPECT_TRUE(log.HasError("static obstacle 1"));
    EXPECT_FALSE(Nav().isBuilt());
}

TEST_F(NavigationWorldTest, SamplePositionFindsTheMeshOrAnswersNone) {
    Vector3 onMesh;
    EXPECT_FALSE(Nav().SamplePosition({0, 0, 0}, 1.0f, onMesh)) << "no mesh yet";
    BuildField({Wall(3.0f)});
    // The query floats 0.3 above the ground, so the result must drop in y while x and z stay put.
    EXPECT_TRUE(Nav().SamplePosition({5, 0.3f, 2}, 1.0f, onMesh));
    EXPECT_NEAR(onMesh.x, 5.0f, 0.01f);
    EXPECT_NEAR(onMesh.z, 2.0f, 0.01f);
    EXPECT_NEAR(onMesh.y, 0.0f, 0.05f) << "the mesh lies on the ground";
    EXPECT_FALSE(Nav().SamplePosition({50, 0, 0}, 2.0f, onMesh)) << "beyond the field";
    // Inside the wall the nearest mesh lies beyond the wall and the agent radius.
    EXPECT_FALSE(Nav().SamplePosition({0, 0, 0}, 0.5f, onMesh));
    ASSERT_TRUE(Nav().SamplePosition({0.2f, 0, 0}, 2.0f, onMesh));
    // Half the wall's thickness plus the agent radius, less 0.31 of slack, makes 0.69. The
    // absolute value accepts either side of the wall.
    EXPECT_GE(std::abs(onMesh.x), 0.5f + 0.5f - 0.31f);
    // Comparisons with NaN are false, so a plain range check on the radius could let it through.
    EXPECT_FALSE(Nav().SamplePosition({0, 0, 0}, std::numeric_limits<float>::quiet_NaN(), onMesh));
}

TEST_F(NavigationWorldTest, PathGoesAroundAStaticWall) {
    BuildField({Wall(6.0f)});
    std::vector<Vector3> corners;
    ASSERT_EQ(Nav().CalculatePath({-10, 0, 0}, {10, 0, 0}, corners), NavPathStatus::Complete);
    // Two corners would be a straight line through the wall; a detour needs at least one turn
    // between the ends.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(corners.front().x, -10.0f, 0.01f);
    EXPECT_NEAR(corners.back().x, 10.0f, 0.01f);
    // Around the end of the wall: at least 2 * sqrt(10^2 + 6.5^2).
    EXPECT_GT(PathLength(corners), 23.5f);
    for (const Vector3& c : corners) {
        // Only corners beside the wall are held to this; the two end points at x -10 and 10 are
        // skipped.
        if (std::abs(c.x) < 1.0f) {
            EXPECT_GT(std::abs(c.z), 6.0f);
        }
    }
}

TEST_F(NavigationWorldTest, PathsOffTheMeshAreInvalid) {
    // Filled with a junk corner on purpose, so that the empty check proves a failed query clears
    // the output.
    std::vector<Vector3> corners{{1, 2, 3}};
    EXPECT_EQ(Nav().CalculatePath({-10, 0, 0}, {10, 0, 0}, corners), NavPathStatus::Invalid) << "no mesh";
    EXPECT_TRUE(corners.empty());
    BuildField();
    EXPECT_EQ(Nav().CalculatePath({-10, 0, 0}, {80, 0, 0}, corners), NavPathStatus::Invalid);
    EXPECT_TRUE(corners.empty());
    EXPECT_EQ(Nav().CalculatePath({-10, 40, 0}, {10, 0, 0}, corners), NavPathStatus::Invalid);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Nav().CalculatePath({nan, 0, 0}, {10, 0, 0}, corners), NavPathStatus::Invalid);
}

TEST_F(NavigationWorldTest, UnreachableDestinationGivesAPartialPathToTheNearestPoint) {
    BuildField({Wall(12.0f)});
    std::vector<Vector3> corners;
    // The wall cuts the two sides apart, so the answer is Partial and still carries corners,
    // unlike Invalid, which leaves none.
    ASSERT_EQ(Nav().CalculatePath({-10, 0, 0}, {10, 0, 3}, corners), NavPathStatus::Partial);
    ASSERT_FALSE(corners.empty());
    // At the wall, on the near side: as near as the search gets.
    EXPECT_LT(corners.back().x, 0.0f);
    EXPECT_GT(corners.back().x, -1.6f);
}

TEST_F(NavigationWorldTest, CarvedObstacleChangesPathsOnceTheTilesAreRebuilt) {
    BuildField();
    std::vector<Vector3> corners;
    ASSERT_EQ(Nav().CalculatePath({-10, 0, 0}, {10, 0, 0}, corners), NavPathStatus::Complete);
    EXPECT_NEAR(PathLength(corners), 20.0f, 0.01f);

    const NavObstacleHandle h = Nav().AddObstacle({0, 0, 0}, 3.0f, 2.0f, "tower");
    ASSERT_TRUE(h);
    EXPECT_EQ(Nav().obstacleCount(), 1);
    // The obstacle is counted as soon as it is added, but the mesh changes only when the touched
    // tiles are rebuilt here.
    Nav().FlushObstacles();
    ASSERT_EQ(Nav().CalculatePath({-10, 0, 0}, {10, 0, 0}, corners), NavPathStatus::Complete);
    // The shortest way round a circle of radius 3 is about 20.9 long, and about 21.2 once the
    // agent radius of 0.5 is added. A limit of 21 therefore also shows that paths keep their
    // distance.
    EXPECT_GT(PathLength(corners), 21.0f);
    for (const Vector3& c : corners) EXPECT_GT(Flat(c, {0, 0, 0}), 3.0f);

    EXPECT_TRUE(Nav().RemoveObstacle(h));
    // The first removal uses up the handle, so a second one must fail and not touch another
    // obstacle.
    EXPECT_FALSE(Nav().RemoveObstacle(h)) << "stale handle";
    Nav().FlushObstacles();
    ASSERT_EQ(Nav().CalculatePath({-10, 0, 0}, {10, 0, 0}, corners), NavPathStatus::Complete);
    EXPECT_NEAR(PathLength(corners), 20.0f, 0.01f);
}

TEST_F(NavigationWorldTest, BadObstaclesAreLoggedAndRefused) {
    NavMeshBuildSettings s = Field();
    s.tileSize = 16;  // small tiles, so a big obstacle covers more than the tile cache marks
    ASSERT_TRUE(Nav().Build(s));
    struct Case {
        Vector3 position;
        float radius;
        float height;
        const char* message;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The negative height shares its message with the zero radius. The last row is valid in itself
    // and is refused only for covering too many of the small tiles.
    const Case cases[] = {
        {{0, 0, 0}, 0.0f, 2.0f, "positive radius"},
        {{0, 0, 0}, 1.0f, -1.0f, "positive radius"},
        {{nan, 0, 0}, 1.0f, 2.0f, "finite position"},
        {{0, 0, 0}, 12.0f, 2.0f, "tiles"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(Nav().AddObstacle(c.position, c.radius, c.height, "castle"));
        EXPECT_TRUE(log.HasError(c.message)) << c.message;
        EXPECT_TRUE(log.HasError("castle"));
    }
    // A refused obstacle must not occupy a slot in the table.
    EXPECT_EQ(Nav().obstacleCount(), 0);
    EXPECT_FALSE(Nav().RemoveObstacle({}));
}

TEST_F(NavigationWorldTest, ObstacleTableFullIsLogged) {
    NavMeshBuildSettings s = Field();
    // The three obstacles stand 5 apart with radius 1, so nothing but the limit of 2 can refuse
    // the third.
    s.maxObstacles = 2;
    ASSERT_TRUE(Nav().Build(s));
    EXPECT_TRUE(Nav().AddObstacle({-5, 0, 0}, 1.0f, 2.0f));
    EXPECT_TRUE(Nav().AddObstacle({0, 0, 0}, 1.0f, 2.0f));
    LogCapture log;
    EXPECT_FALSE(Nav().AddObstacle({5, 0, 0}, 1.0f, 2.0f, "third"));
    EXPECT_TRUE(log.HasError("at most 2 obstacles"));
    EXPECT_EQ(Nav().obstacleCount(), 2);
}

TEST_F(NavigationWorldTest, ObstaclesAddedBeforeTheBuildAreCarvedByIt) {
    const NavObstacleHandle h = Nav().AddObstacle({0, 0, 0}, 3.0f, 2.0f);
    ASSERT_TRUE(h);
    BuildField();
    std::vector<Vector3> corners;
    // There is no FlushObstacles call before this query: the build alone has to carve the waiting
    // obstacle.
    ASSERT_EQ(Nav().CalculatePath({-10, 0, 0}, {10, 0, 0}, corners), NavPathStatus::Complete);
    EXPECT_GT(PathLength(corners), 21.0f);
    // And a rebuild keeps it.
    BuildField();
    ASSERT_EQ(Nav().CalculatePath({-10, 0, 0}, {10, 0, 0}, corners), NavPathStatus::Complete);
    EXPECT_GT(PathLength(corners), 21.0f);
}

TEST_F(NavigationWorldTest, EngineResetDropsMeshAndObstacles) {
    BuildField();
    Nav().AddObstacle({0, 0, 0}, 1.0f, 2.0f);
    // Differs from the default of 2, so the check after the reset can tell a restored value from
    // an untouched one.
    Nav().SetAvoidancePredictionTime(0.5f);
    Engine::Reset();
    EXPECT_FALSE(Nav().isBuilt());
    EXPECT_EQ(Nav().obstacleCount(), 0);
    EXPECT_EQ(Nav().bodyCount(), 0);
    EXPECT_EQ(Nav().pathsPlanned(), 0);
    EXPECT_FLOAT_EQ(Nav().avoidancePredictionTime(), 2.0f);
}

TEST_F(NavigationWorldTest, BadPredictionTimeIsRefused) {
    LogCapture log;
    // A valid value goes in first; finding 0.5 afterwards shows that the refused call neither
    // stored -1 nor fell back to the default.
    Nav().SetAvoidancePredictionTime(0.5f);
    Nav().SetAvoidancePredictionTime(-1.0f);
    EXPECT_TRUE(log.HasError("SetAvoidancePredictionTime"));
    EXPECT_FLOAT_EQ(Nav().avoidancePredictionTime(), 0.5f);
}

}  // namespace
