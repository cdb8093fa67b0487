/*
 * Checks that a unit placed with a PrePlacedUnit component sets itself up from the GameContext
 * configuration matching its type. The fixture registers two configurations, Place builds a unit
 * from the template, and the following Step lets it initialise and reach the manager's counts. An
 * unmatched type ends in a logged error, a null configuration and no count.
 */
#include "units/pre_placed_unit.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/prefab_registry.h"
#include "match/game_context.h"
#include "units/arena_fixture.h"

using namespace Torvane;

namespace {

class PrePlacedUnitTest : public Testing::ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        config.type = Data::UnitType::Knight1;
        other.type = Data::UnitType::Knight2;
        other.stats = config.stats;
        context = &Engine::World::CreateGameObject("GameContext").AddComponent<GameContext>();
        // The configuration the tests expect is second, so taking the first entry without
        // comparing types would fail.
        context->unitConfigs = {&other, &config};
    }

    Testing::FieldUnit& Place(Data::UnitType type, Torvane::Team team) {
        Engine::GameObject& object = Engine::World::Instantiate(*Engine::PrefabRegistry::Find(kTemplate));
        auto& placed = object.AddComponent<PrePlacedUnit>();
        // Set after AddComponent, so the component can use these values only once the object is
        // stepped, not while it is being added.
        placed.unitType = type;
        placed.team = team;
        return *object.GetComponent<Testing::FieldUnit>();
    }

    Testing::FieldUnitConfig other;
    GameContext* context = nullptr;
};

}  // namespace

TEST_F(PrePlacedUnitTest, InitialisesItselfWithTheConfigurationOfItsTypeAndIsAnnounced) {
    Testing::FieldUnit& unit = Place(Data::UnitType::Knight1, Torvane::Team::Team2);
    Step();
    EXPECT_EQ(unit.Config(), &config);
    EXPECT_TRUE(unit.Alive());
    EXPECT_EQ(unit.Team(), Torvane::Team::Team2);
    EXPECT_EQ(unit.gameObject().layer(), 12);
    EXPECT_EQ(manager->EastUnitsCount(), 1);
}

TEST_F(PrePlacedUnitTest, ATypeWithNoConfigurationIsReportedAndNotAnnounced) {
    Engine::LogCapture capture;
    Testing::FieldUnit& unit = Place(Data::UnitType::Skeleton3, Torvane::Team::Team1);
    Step();
    EXPECT_TRUE(capture.HasError("Skeleton3"));
    EXPECT_EQ(unit.Config(), nullptr);
    EXPECT_EQ(manager->WestUnitsCount(), 0);
}
