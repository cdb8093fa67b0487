/*
 * Drives an axe projectile through launch, flight, landing and reuse, checking which effect slots
 * play at each stage. MakeAxe builds the axe with a child view object and a rate, and Playing
 * turns a list of particle systems into the indexes of those being shown. The parameterised test
 * runs the whole path once per rate. The reset tests build their own axes, to cover reactivation,
 * spin and a short effect list. Every test launches through the fixture's launcher, whose callback
 * counts arrivals.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/debug.h"
#include "engine/core/transform.h"
#include "units/axe_projectile.h"
#include "projectiles/projectile_fixture.h"

using namespace Torvane;
using Engine::Vector3;
using Projectiles::Axe1Projectile;

namespace {

struct AxeCase {
    int rate;
    std::vector<int> runInFlight;
    std::vector<int> hitOnArrival;
};

class AxeProjectileTest : public Testing::ProjectileFixture, public ::testing::WithParamInterface<AxeCase> {
protected:
    Axe1Projectile& MakeAxe(int rate) {
        // The first two arguments size runEffects and hitEffects. Five of each are needed here,
        // because the rates reach index 4 in both lists.
        auto& axe = MakeProjectile<Axe1Projectile>(5, 5, 10, 0.5f, 1.0f);
        Engine::GameObject& view = Engine::World::CreateGameObject("AxeView");
        view.transform().SetParent(&axe.transform(), false);
        axe.axeView = &view;
        axe.axeRotationSpeed = 90;
        axe.SetRate(rate);
        return axe;
    }

    // Returns slot indexes instead of a count, so a rate that lights the right number of wrong
    // effects still fails.
    static std::vector<int> Playing(const std::vector<Engine::ParticleSystem*>& systems) {
        std::vector<int> out;
        for (std::size_t i = 0; i < systems.size(); ++i)
            if (Shown(systems[i])) out.push_back(static_cast<int>(i));
        return out;
    }
};

}  // namespace

TEST_P(AxeProjectileTest, RatePicksTheEffectsInFlightAndOnArrival) {
    const AxeCase& c = GetParam();
    auto& axe = MakeAxe(c.rate);
    Engine::GameObject& target = MakeTarget(Vector3(2, 0, 0));
    axe.Launch(Vector3(0, 0, 0), Team::Team1, target, launcher->Callback());
    EXPECT_EQ(Playing(axe.runEffects), c.runInFlight);
    EXPECT_TRUE(Playing(axe.hitEffects).empty());
    Step(30);
    ASSERT_EQ(launcher->arrivals, 1);
    EXPECT_EQ(Playing(axe.hitEffects), c.hitOnArrival);
    EXPECT_FALSE(axe.axeView->activeSelf());
    // No base arrival: it stays where it landed, not in the target.
    EXPECT_EQ(axe.transform().parent(), nullptr);
    // The landed axe stays active with its view hidden while the hit effects show, and must have
    // switched itself off by the end of these steps.
    Step(61);
    EXPECT_FALSE(axe.gameObject().activeSelf());
}

// Each case is rate, slots in flight, slots on arrival. Rate 3 runs slot 4 and shows nothing on
// landing; rate 0 shows nothing at all.
INSTANTIATE_TEST_SUITE_P(Rates, AxeProjectileTest,
                         ::testing::Values(AxeCase{1, {}, {0, 1, 2}}, AxeCase{2, {0, 1, 2, 3}, {3, 4}},
                                           AxeCase{3, {4}, {}}, AxeCase{0, {}, {}}));

using AxeProjectileResetTest = Testing::ProjectileFixture;

TEST_F(AxeProjectileResetTest, ActivationStopsEffectsAndShowsTheAxe) {
    auto& axe = MakeProjectile<Axe1Projectile>(5, 5);
    Engine::GameObject& view = Engine::World::CreateGameObject("AxeView");
    view.transform().SetParent(&axe.transform(), false);
    axe.axeView = &view;
    axe.SetRate(2);
    // The target sits on the launch point, so a single step is enough to arrive and hide the view.
    axe.Launch(Vector3(0, 0, 0), Team::Team1, MakeTarget(Vector3(0, 0, 0)), launcher->Callback());
    Step();
    ASSERT_FALSE(view.activeSelf());
    axe.Destroy();
    // Reactivation must undo what the previous flight left behind: a hidden view and the effects
    // of rate 2.
    axe.gameObject().SetActive(true);
    EXPECT_TRUE(view.activeSelf());
    for (auto* system : axe.runEffects) EXPECT_FALSE(system->gameObject().activeSelf());
    for (auto* system : axe.hitEffects) EXPECT_FALSE(system->gameObject().activeSelf());
}

TEST_F(AxeProjectileResetTest, SpinsAboutItsLocalXAxisInFlight) {
    auto& axe = MakeProjectile<Axe1Projectile>(0, 0, 1, 0.1f);
    Engine::GameObject& view = Engine::World::CreateGameObject("AxeView");
    view.transform().SetParent(&axe.transform(), false);
    axe.axeView = &view;
    axe.axeRotationSpeed = 90;
    // The target is 50 units out so that the axe is still flying, and turning, when the angle is
    // read.
    axe.Launch(Vector3(0, 0, 0), Team::Team1, MakeTarget(Vector3(0, 0, 50)), launcher->Callback());
    Step(30, 1.0f / 60);  // half a second: 45 degrees
    EXPECT_NEAR(view.transform().localEulerAngles().x, 45.0f, 0.5f);
}

TEST_F(AxeProjectileResetTest, TooFewEffectsForItsRateAreLoggedAndSkipped) {
    // Two run effects leave indexes 0 and 1, while rate 3 asks for index 4. The gap is logged, and
    // the flight still ends in one arrival.
    auto& axe = MakeProjectile<Axe1Projectile>(2, 1);
    axe.SetRate(3);
    Engine::LogCapture log;
    axe.Launch(Vector3(0, 0, 0), Team::Team1, MakeTarget(Vector3(0, 0, 0)), launcher->Callback());
    EXPECT_TRUE(log.HasError("rate 3 needs runEffects entry 4, but it has 2"));
    Step();
    EXPECT_EQ(launcher->arrivals, 1);
}
