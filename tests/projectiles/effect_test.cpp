/*
 * Checks that Effect switches its whole list of particle systems on and off together, using a
 * hand-built root with two child systems and one null entry.
 */
#include <gtest/gtest.h>

#include "engine/animation/particle_system.h"
#include "engine/core/world.h"
#include "projectiles/effect.h"
#include "support/game_fixture.h"

using namespace Torvane;

using EffectTest = Testing::GameFixture;

TEST_F(EffectTest, ToggleRunsAndStopsEverySystemAndSkipsMissingOnes) {
    Engine::GameObject& root = Engine::World::CreateGameObject("Effect");
    auto& effect = root.AddComponent<Effect>();
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject& child = Engine::World::CreateGameObject("Particles");
        child.transform().SetParent(&root.transform(), false);
        // The children start switched off, so the activeSelf check after ToggleEffects(true)
        // proves that toggling activates the object as well as playing the system.
        child.SetActive(false);
        effect.effects.push_back(&child.AddComponent<Engine::ParticleSystem>());
    }
    effect.effects.push_back(nullptr);
    effect.ToggleEffects(true);
    Step(5);
    // Index 2 holds the null entry, so the loop names the two real systems instead of walking the
    // list.
    for (auto* system : {effect.effects[0], effect.effects[1]}) {
        EXPECT_TRUE(system->gameObject().activeSelf());
        EXPECT_TRUE(system->isPlaying());
    }
    // Running again rewinds.
    effect.RunEffect(effect.effects[0]);
    EXPECT_FLOAT_EQ(effect.effects[0]->time(), 0.0f);
    effect.ToggleEffects(false);
    for (auto* system : {effect.effects[0], effect.effects[1]}) {
        EXPECT_FALSE(system->gameObject().activeSelf());
        EXPECT_EQ(system->particleCount(), 0);
    }
}
