/*
 * Tests which tag names count as defined, with exact case, and how a lookup treats one that is
 * not. An unknown tag is reported as an error, yet the search still runs and can find an object
 * carrying it.
 */
#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

using namespace Torvane::Engine;
using Torvane::Testing::EngineFixture;

namespace {

TEST(Tags, KnowsTheGamesTags) {
    for (const char* tag : {"Untagged", "MainCamera", "Building", "Unit", "Map"}) EXPECT_TRUE(Tags::IsDefined(tag)) << tag;
    EXPECT_FALSE(Tags::IsDefined("building"));
    EXPECT_FALSE(Tags::IsDefined(""));
}

class TagLookups : public EngineFixture {};

TEST_F(TagLookups, FindWithTagLogsAnUnknownTagAndStillSearches) {
    GameObject& odd = World::CreateGameObject("odd");
    odd.tag = "Bulding";
    GameObject& building = World::CreateGameObject("building");
    building.tag = "Building";
    LogCapture log;
    Debug::SetEcho(false);
    // The defined tag comes first, while the log is still empty, so the error checked at the end
    // can stem only from the misspelt one.
    EXPECT_EQ(World::FindWithTag("Building"), &building);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(World::FindWithTag("Bulding"), &odd);
    Debug::SetEcho(true);
    EXPECT_TRUE(log.HasError("World::FindWithTag: tag 'Bulding' is not defined"));
}

}  // namespace
