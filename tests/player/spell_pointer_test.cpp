/*
 * Checks that the spell pointer turns a size into its projector's field of view, scaled by a
 * multiplier, and puts the named texture on the projector's material.
 */
#include "player/spell_pointer.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/render/projector.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"

namespace Torvane {
namespace {

class SpellPointerTest : public Testing::EngineFixture {};

TEST_F(SpellPointerTest, TheConeGrowsWithTheSizeAndShowsTheTexture) {
    Engine::GameObject& object = Engine::World::CreateGameObject("Pointer");
    auto& pointer = object.AddComponent<SpellPointer>();
    pointer.projector = &object.AddComponent<Engine::Projector>();
    pointer.SetSize(4.5f, "SpellMarkerBolt");
    EXPECT_FLOAT_EQ(pointer.projector->fieldOfView(), 90.0f);
    EXPECT_EQ(pointer.projector->material().GetTexture("_ShadowTex"), "SpellMarkerBolt");
    // The angle is size times multiplier: 3 * 10 = 30 below, while 90 for size 4.5 above matches a
    // factor of 20.
    pointer.sizeMultiplyer = 10.0f;
    pointer.SetSize(3.0f, "SpellMarkerRing");
    EXPECT_FLOAT_EQ(pointer.projector->fieldOfView(), 30.0f);
}

TEST_F(SpellPointerTest, WithoutAProjectorItSaysSo) {
    // Echo is off just for the expected error. The check below is an EXPECT, which does not end
    // the test on failure, so the line that switches echo back on still runs.
    Engine::Debug::SetEcho(false);
    auto& pointer = Engine::World::CreateGameObject("Pointer").AddComponent<SpellPointer>();
    Engine::LogCapture log;
    pointer.SetSize(3.0f, "SpellMarkerRing");
    EXPECT_TRUE(log.HasError("projector"));
    Engine::Debug::SetEcho(true);
}

}  // namespace
}  // namespace Torvane
