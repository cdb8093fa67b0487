/*
 * Checks which target GetTarget picks when several colliders answer its physics query. Tests place
 * targets through Make and compare the pointer from Get with the one they expect. Candidates are
 * weighed in creation order, so the order of the Make calls is part of the input. Queries are
 * centred on the origin and normally reach 20.
 */
#include "units/target_provider.h"

#include <gtest/gtest.h>

#include "engine/core/layer_mask.h"
#include "engine/physics/sphere_collider.h"
#include "engine/core/world.h"
#include "support/engine_fixture.h"
#include "units/damageable_double.h"

using namespace Torvane;
using Engine::Vector3;
using Testing::DamageableDouble;

namespace {

class TargetProviderTest : public Testing::EngineFixture {
protected:
    // Colliders answer the physics query in the order they are made.
    DamageableDouble& Make(TargetType type, Vector3 position, int layer = 12) {
        Engine::GameObject& object = Engine::World::CreateGameObject("Target");
        object.SetLayer(layer);
        object.transform().SetPosition(position);
        object.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
        auto& target = object.AddComponent<DamageableDouble>();
        target.type = type;
        return target;
    }

    // The mask has bit 12 alone set, matching Make's default layer, so a target made on another
    // layer stays out of the query.
    IDamageable* Get(bool ignoreAir = false, float radius = 20.0f) {
        return provider.GetTarget(Engine::LayerMask(1 << 12), {0, 0, 0}, radius, ignoreAir);
    }

    TargetProvider provider;
};

}  // namespace

TEST_F(TargetProviderTest, AUnitDisplacesABuildingThatCameFirst) {
    Make(TargetType::Building, {2, 0, 0});
    DamageableDouble& unit = Make(TargetType::GroundUnit, {5, 0, 0});
    EXPECT_EQ(Get(), &unit);
}

TEST_F(TargetProviderTest, ANearerBuildingThatComesLaterDisplacesAUnit) {
    Make(TargetType::GroundUnit, {5, 0, 0});
    DamageableDouble& building = Make(TargetType::Building, {2, 0, 0});
    EXPECT_EQ(Get(), &building);
}

TEST_F(TargetProviderTest, NearestInTheGroundPlaneWinsAndTheFirstKeepsATie) {
    Make(TargetType::GroundUnit, {6, 0, 0});
    // Its ground distance is 3, against about 15.3 in 3D, so a 3D comparison would pick the unit
    // at 6 or the one at -3 instead.
    DamageableDouble& high = Make(TargetType::AirUnit, {0, 15, 3});  // far in 3D, near on the ground
    Make(TargetType::GroundUnit, {-3, 0, 0});                         // as near: the first keeps it
    EXPECT_EQ(Get(false, 20.0f), &high);
}

TEST_F(TargetProviderTest, IgnoringAirAnAirUnitNeverWinsOnDistanceButStillDisplacesABuilding) {
    Make(TargetType::AirUnit, {1, 0, 0});
    EXPECT_EQ(Get(true), nullptr);
    DamageableDouble& ground = Make(TargetType::GroundUnit, {4, 0, 0});
    EXPECT_EQ(Get(true), &ground);

    // The second half needs a field without the two earlier targets; the ground unit at 4 would
    // otherwise compete with the flyer.
    Engine::Engine::Reset();
    Make(TargetType::Building, {2, 0, 0});
    // The flyer is farther out than the building, 5 against 2, so only its type can make it win.
    DamageableDouble& flyer = Make(TargetType::AirUnit, {5, 0, 0});
    EXPECT_EQ(Get(true), &flyer);
}

TEST_F(TargetProviderTest, OnlyTheGivenLayersWithinTheRadiusAndOnlyDamageables) {
    Make(TargetType::GroundUnit, {1, 0, 0}, 11);
    Engine::GameObject& plain = Engine::World::CreateGameObject("Rock");
    plain.SetLayer(12);
    plain.AddComponent<Engine::SphereCollider>();
    // At 30 it lies outside the default radius of 20, while the unit made later at 10 lies inside.
    Make(TargetType::GroundUnit, {30, 0, 0});
    EXPECT_EQ(Get(), nullptr);
    DamageableDouble& inside = Make(TargetType::GroundUnit, {10, 0, 0});
    EXPECT_EQ(Get(), &inside);
}
