#pragma once

#include <memory>
#include <vector>

#include "units/castles_pos_provider.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/unit_config_of.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "support/game_fixture.h"
#include "support/unit_rig.h"
#include "units/agent.h"
#include "units/damageable_unit.h"
#include "units/skill.h"
#include "units/unit.h"
#include "units/unit_controller.h"
#include "buildings/unit_manager.h"
#include "units/unit_stats.h"

namespace Torvane::Testing {

class FieldState : public Core::State::AppState {
public:
    const char* Name() const override { return "FieldState"; }
};

/// An agent that only records what the unit asks of it.
class FieldAgent : public Agent {
public:
    float Speed() const override { return 0.0f; }
    bool IsStopped() const override { return stopped; }
    void MoveTo(Engine::Vector3 position) override {
        moves.push_back(position);
        // IsStopped reflects the latest of MoveTo and Stop; Disable and Enable leave it as it was.
        stopped = false;
    }
    void Stop() override {
        ++stops;
        stopped = true;
    }
    void Disable() override {}
    void Enable() override {}

    std::vector<Engine::Vector3> moves;
    int stops = 0;
    bool stopped = false;
};

class FieldSkill : public Skills::Skill {
public:
    // Only counts the calls, so a test can tell how often the unit used its skill.
    void Execute() override { ++executed; }
    int executed = 0;
};

class FieldUnit : public Unit {};
class FieldUnitConfig : public Config::UnitConfigOf<FieldUnit> {};

/// A battle in miniature: a state with its registry, a unit registry, castle positions at
/// x = -50 (player) and x = 50 (bot), and a unit asset whose template has a recording agent
/// and skill, a damage component and a controller.
class ArenaFixture : public GameFixture {
protected:
    static constexpr const char* kTemplate = "Test/FieldUnit";

    void SetUp() override {
        GameFixture::SetUp();
        // The controller has to exist before the next line reaches it through I() to change the
        // state.
        Engine::World::CreateGameObject("AppStateController").AddComponent<Core::State::AppStateController>();
        Core::State::AppStateController::I()->ChangeState(std::make_unique<FieldState>());
        manager = &Engine::World::CreateGameObject("UnitManager").AddComponent<UnitManager>();
        Engine::GameObject& castles = Engine::World::CreateGameObject("Castles");
        Engine::GameObject& user = Engine::World::CreateGameObject("UserCastle");
        Engine::GameObject& bot = Engine::World::CreateGameObject("BotCastle");
        user.transform().SetPosition({-50, 0, 0});
        bot.transform().SetPosition({50, 0, 0});
        auto& provider = castles.AddComponent<CastlesPosProvider>();
        provider.userCastlePos = &user.transform();
        provider.botCastlePos = &bot.transform();
        // The registry is reached through static calls, so the template may still be there from an
        // earlier test in the same process; the check keeps it from being registered twice.
        if (!Engine::PrefabRegistry::Contains(kTemplate))
            Engine::PrefabRegistry::Register(Engine::Prefab(kTemplate, [](Engine::GameObject& root) {
                auto rig = WireUnit<FieldUnit, FieldAgent, FieldSkill>(root);
                // Added after WireUnit because the controller needs the finished unit.
                root.AddComponent<UnitController>().unit = &rig.unit;
            }));
        config.templatePrefab = kTemplate;
        config.SetAssetIdentity("FieldUnit", "FieldUnitConfig");
        // Health equals MaxHealth, so units start undamaged. Other tests rely on these figures:
        // the agent tests expect the Speed of 3 as the mover's top speed.
        config.stats = {
            Stat(100, Data::StatType::Health),       Stat(100, Data::StatType::MaxHealth),
            Stat(3, Data::StatType::Speed),          Stat(2, Data::StatType::AttackRange),
            Stat(10, Data::StatType::EnemyDetectRange), Stat(1, Data::StatType::AttackDelay),
            Stat(5, Data::StatType::Damage),         Stat(1, Data::StatType::AttackSpeed),
        };
    }

    /// A unit of `team` at `position`, initialised and (unless told otherwise) announced.
    FieldUnit& MakeUnit(Torvane::Team team, Engine::Vector3 position, TargetType type = TargetType::GroundUnit,
                        bool announce = true) {
        FieldUnit* unit = config.CreateAs<FieldUnit>(team);
        // Fails the test with a clear message where the lines below would dereference null.
        if (!unit) throw std::logic_error("the arena unit template made no unit");
        // Type and position are set before the announcement, so subscribers to the spawn event
        // already see the final values.
        unit->GetComponent<DamageableUnit>()->type = type;
        unit->transform().SetPosition(position);
        if (announce)
            Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(*unit));
        return *unit;
    }

    // These helpers dereference the lookup unchecked, so the unit must come from a template with
    // that component. A template with another agent kind, as AgentFixture registers, has no
    // FieldAgent.
    static FieldAgent& AgentOf(Unit& unit) { return *unit.GetComponent<FieldAgent>(); }
    static UnitController& ControllerOf(Unit& unit) { return *unit.GetComponent<UnitController>(); }
    static IDamageable& DamageOf(Unit& unit) { return *unit.DamageBehaviour(); }

    UnitManager* manager = nullptr;
    // Google Test creates a new fixture for each test, so changes to the stats or the template
    // name last for one test only.
    FieldUnitConfig config;
};

}  // namespace Torvane::Testing
