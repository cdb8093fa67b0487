/*
 * Gives affector tests a running battle and short helpers to fill it. SetUp registers the prefabs
 * first, because MakeUnit, MakeArea and MakeCastle create their objects from them, then adds the
 * unit registry and the match and runs one frame. Run rounds seconds to the nearest whole number
 * of frames, and the stat readers show a unit's values as they stand after those frames.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "buildings/building_fixture.h"
#include "buildings/building_stats.h"
#include "buildings/castle.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "data/base_castle_config.h"
#include "engine/physics/box_collider.h"
#include "engine/animation/particle_system.h"
#include "engine/physics/sphere_collider.h"
#include "engine/core/world.h"
#include "data/warleader_stats.h"
#include "projectiles/area_affector.h"
#include "buildings/unit_manager.h"

namespace Torvane::Testing {

/// A battle for affectors: the building fixture's state, gold and buildings, plus the unit
/// registry, a match controller that holds the pause flag, units that carry an armour stat,
/// and a castle template.
class AffectorFixture : public BuildingFixture {
protected:
    static constexpr const char* kAreaPrefab = "AffectorFixture/Area";
    static constexpr const char* kCastlePrefab = "AffectorFixture/Castle";
    static constexpr float kAreaRadius = 2.0f;

    // Adds nothing to Unit, so the units in these tests behave as the base class does.
    class Trooper final : public Unit {};

    void SetUp() override {
        BuildingFixture::SetUp();
        RegisterUnitPrefab<Trooper>({}, "AffectorFixture/Trooper");
        RegisterUnitPrefab<Trooper>({.type = TargetType::AirUnit}, "AffectorFixture/Flyer");
        Engine::PrefabRegistry::Register(Engine::Prefab(kAreaPrefab, [](Engine::GameObject& root) {
            auto& trigger = root.AddComponent<Engine::SphereCollider>();
            trigger.SetRadius(kAreaRadius);
            trigger.SetIsTrigger(true);
            auto& area = root.AddComponent<Affectors::AreaAffector>();
            // The null beside the real particle system makes each area of this template meet an
            // empty entry when its duration is set.
            area.effects = {&root.AddComponent<Engine::ParticleSystem>(), nullptr};
        }));
        RegisterTestCastle(kCastlePrefab, castleConfig, "TestCastle");
        // The castle freeze test counts down from this figure: one hit of 25 leaves 475.
        warleader.CastleHP = 500;
        warleader.CastleAttackDistance = 1;
        warleader.CastleAttackSpeed = 1;
        warleader.MoneyGainSpeed = 5;

        // Created before a test can call MakeUnit, since each unit is announced once and a
        // registry added later would miss it.
        unitManager = &Engine::World::CreateGameObject("UnitManager").AddComponent<UnitManager>();
        match = &StartMatch(false);
        Step(1);
    }

    /// Health 100, Speed 3, Armor 0 and the rest of the basic stats.
    static std::vector<Stat> TrooperStats() {
        std::vector<Stat> stats = BasicStats();
        stats.push_back(Stat(0, Data::StatType::Armor));
        return stats;
    }

    /// A unit of `team` at `position`, announced to the registry.
    Trooper& MakeUnit(Torvane::Team team, Engine::Vector3 position, bool flying = false) {
        // Both configs carry the same stats, so a flyer differs from a trooper in its prefab,
        // which sets the target type to AirUnit.
        Trooper& unit = Spawn(flying ? flyerConfig : trooperConfig, team);
        // The position is set before the event goes out, so a handler already sees the unit in its
        // final place.
        unit.transform().SetPosition(position);
        Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(unit));
        return unit;
    }

    /// A bare area of the template at `position`: no modifiers yet, `seconds` long.
    Affectors::AreaAffector& MakeArea(Engine::Vector3 position, float seconds,
                                      Torvane::Team target = Torvane::Team::Team2) {
        Engine::GameObject& object = Engine::World::Instantiate(*Engine::PrefabRegistry::Find(kAreaPrefab), position,
                                                                Engine::Quaternion::identity());
        auto& area = *object.GetComponent<Affectors::AreaAffector>();
        area.TargetTeam = target;
        area.SetDuration(seconds);
        return area;
    }

    // Creates a castle from castleConfig, then places it and sets its team layer before Init hands
    // over the warleader's stats. Throws std::logic_error if the template yields nothing, which
    // ends the test with a message instead of a null dereference.
    Castle& MakeCastle(Torvane::Team team = Torvane::Team::Team2, Engine::Vector3 position = {40, 0, 0}) {
        Engine::GameObject* root = castleConfig.Create();
        if (!root) throw std::logic_error("AffectorFixture: the template made no castle");
        root->transform().SetPosition(position);
        root->SetLayer(static_cast<int>(team));
        Castle& castle = *root->GetComponent<Castle>();
        castle.Init(castleConfig, warleader);
        return castle;
    }

    // Returns -1 when the unit lacks the stat. That keeps a missing stat apart from one that
    // stands at 0, as Armor does at first and Speed does under a slow of 3.
    static float StatOf(Unit& unit, Data::StatType type) {
        const Stat* stat = unit.Stats().FindStat(type);
        return stat ? stat->Value : -1.0f;
    }
    static float Speed(Unit& unit) { return StatOf(unit, Data::StatType::Speed); }
    static float Armor(Unit& unit) { return StatOf(unit, Data::StatType::Armor); }
    static float Hp(Unit& unit) { return unit.Stats().HP().Value; }

    /// Runs frames for `seconds` of game time.
    static void Run(float seconds, float dt = kDt) { Step(static_cast<int>(seconds / dt + 0.5f), dt); }

    // Neither pointer owns its object. Both are null until SetUp fills them.
    UnitManager* unitManager = nullptr;
    RigGameController* match = nullptr;
    // The configs are built with the fixture, before SetUp registers any prefab, so they hold the
    // prefab's name, which must match the name registered there.
    ConfigOf<Trooper> trooperConfig{TrooperStats(), "AffectorFixture/Trooper"};
    ConfigOf<Trooper> flyerConfig{TrooperStats(), "AffectorFixture/Flyer"};
    CastleConfig castleConfig;
    Warleaders::WarleaderStats warleader;
};

}  // namespace Torvane::Testing
