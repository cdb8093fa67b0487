/*
 * Tests the health bar's colour rule and the bar a unit carries. The colour is a pure function of
 * the health share and a threshold, so it is checked alone. The unit tests spawn a Footman, change
 * its health through damage or its stat table and read the canvas, fill and colour that result.
 * Others cover mirroring for the second team across reuse and turning to the camera.
 */
#include "units/health_bar.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "units/unit_fixture.h"
#include "units/unit_health_bar.h"

using namespace Torvane;
using Data::StatType;

namespace {

// Compares red, green and blue with a small tolerance for blending in floats; alpha is not
// checked.
void ExpectColor(Engine::Color actual, Engine::Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
}

class Footman final : public Unit {};

class UnitHealthBarTest : public Testing::UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        RegisterUnitPrefab<Footman>();
    }
    ConfigOf<Footman> config{BasicStats()};
};

}  // namespace

TEST(HealthBarColor, BlendsRedYellowGreenAroundTheThreshold) {
    const Engine::Color halfYellowGreen = Engine::Color::Lerp(HealthBar::kYellow, HealthBar::kGreen, 0.5f);
    const Engine::Color halfRedYellow = Engine::Color::Lerp(HealthBar::kRed, HealthBar::kYellow, 0.5f);
    ExpectColor(HealthBar::ColorAt(0.75f, 0.5f), halfYellowGreen, "0.75");
    ExpectColor(HealthBar::ColorAt(0.25f, 0.5f), halfRedYellow, "0.25");
    ExpectColor(HealthBar::ColorAt(0.5f, 0.5f), HealthBar::kYellow, "0.5");
    ExpectColor(HealthBar::ColorAt(1.0f, 0.5f), HealthBar::kGreen, "1");
    ExpectColor(HealthBar::ColorAt(0.0f, 0.5f), HealthBar::kRed, "0");
    ExpectColor(HealthBar::ColorAt(-0.3f, 0.5f), HealthBar::kRed, "below 0");
}

TEST_F(UnitHealthBarTest, StaysHiddenUntilTheHealthFirstChangesThenShowsItsShare) {
    Footman& unit = Spawn(config);
    UnitHealthBar& bar = BarOf(unit);
    EXPECT_FALSE(bar.canvas->enabled());
    // 75 of 100 leaves a share of 0.25. This first change is also what turns the canvas on.
    DamageOf(unit).TakeDamage(75);
    EXPECT_TRUE(bar.canvas->enabled());
    EXPECT_FLOAT_EQ(bar.progressBar->fillAmount(), 0.25f);
    ExpectColor(bar.progressBar->color, HealthBar::ColorAt(0.25f, 0.5f), "after the hit");
}

TEST_F(UnitHealthBarTest, AUnitHealedToFullShowsAFullGreenBar) {
    Footman& unit = Spawn(config);
    DamageOf(unit).TakeDamage(60);
    // 40 + 500 is far past the maximum of 100, yet the fill must end at exactly 1.
    unit.Stats().AddStatValue(StatType::Health, 500);
    EXPECT_FLOAT_EQ(BarOf(unit).progressBar->fillAmount(), 1.0f);
    ExpectColor(BarOf(unit).progressBar->color, HealthBar::kGreen, "healed");
}

TEST_F(UnitHealthBarTest, ATeam2BarIsMirroredOnceHoweverOftenTheUnitIsReused) {
    Footman& unit = Spawn(config, Team::Team2);
    Engine::Transform& bar = BarOf(unit).canvas->transform();
    EXPECT_FLOAT_EQ(bar.localPosition().x, -0.5f);
    // A mirror that flipped the sign on every spawn would put the bar back at 0.5 on the second
    // life. The loop catches that by reusing one unit several times.
    for (int life = 0; life < 3; ++life) {
        unit.Kill();
        // Gives the dead unit time to become available again; the assertion below proves that the
        // next spawn is the same object.
        Step(200);
        Footman& again = Spawn(config, Team::Team2);
        ASSERT_EQ(&again, &unit);
        EXPECT_FLOAT_EQ(bar.localPosition().x, -0.5f) << "life " << life;
    }
    unit.Kill();
    Step(200);
    // The same object now serves the other team, so the mirroring has to be undone as well.
    Spawn(config, Team::Team1);
    EXPECT_FLOAT_EQ(bar.localPosition().x, 0.5f);
}

TEST_F(UnitHealthBarTest, AMaxHealthOfZeroShowsAnEmptyBarInsteadOfFailing) {
    ConfigOf<Footman> hollow{{Stat(10, StatType::Health), Stat(0, StatType::MaxHealth), Stat(3, StatType::Speed),
                              Stat(10, StatType::Damage), Stat(1, StatType::AttackDelay), Stat(1, StatType::AttackSpeed)}};
    // With a maximum of 0 the share cannot be worked out by dividing, so the bar has to settle on
    // empty.
    Footman& unit = Spawn(hollow);
    EXPECT_NO_THROW(DamageOf(unit).TakeDamage(1));
    EXPECT_FLOAT_EQ(BarOf(unit).progressBar->fillAmount(), 0.0f);
}

TEST_F(UnitHealthBarTest, TurnsTowardsTheMainCameraKeepingItsDepth) {
    Footman& unit = Spawn(config);
    Engine::GameObject& eye = Engine::World::CreateGameObject("Camera");
    eye.tag = "MainCamera";
    eye.AddComponent<Engine::Camera>();
    eye.transform().SetPosition({0, 20, -10});
    Step(1);
    Engine::Transform& bar = BarOf(unit).transform();
    const Engine::Vector3 forward = bar.forward();
    // The bar aims at the camera's height but at its own depth, so the camera's z of -10 must not
    // tilt it. The direction is then almost straight up.
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);  // looks at (0, 20, its own z)
    EXPECT_GT(forward.y, 0.9f);
}
