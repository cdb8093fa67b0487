/*
 * Supplies unit tests with real units whose movement and attacks are recorded instead of carried
 * out. A test registers a template with RegisterUnitPrefab, describes the unit with ConfigOf and
 * makes it with Spawn, which goes through the configuration's factory. BuildUnit then wires the
 * body, sounds, health bar and optional animator together. SetUp must have run first, because it
 * clears the prefab registry and installs the app state that Registry reads. The AgentOf, SkillOf
 * and BarOf helpers reach back into the parts BuildUnit attached.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_died_event.h"
#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/unit_config_of.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "match/game_controller.h"
#include "support/game_fixture.h"
#include "support/unit_rig.h"
#include "units/agent.h"
#include "units/damageable_unit.h"
#include "units/skill.h"
#include "data/stat.h"
#include "units/unit.h"
#include "units/unit_animation_controller.h"
#include "units/unit_health_bar.h"
#include "units/unit_stats.h"

namespace Torvane::Testing {

/// A movement agent that only records what it is told.
class RigAgent : public Agent {
public:
    // Reports whatever the test put in currentSpeed; MoveTo and Stop leave that value alone, so a
    // test that wants movement has to set it.
    float Speed() const override { return currentSpeed; }
    bool IsStopped() const override { return stopped; }
    void MoveTo(Engine::Vector3 position) override {
        // Kept in order, so the last entry is the current destination. The position of the object
        // is not touched.
        destinations.push_back(position);
        stopped = false;
    }
    void LookAt(Engine::Transform& targetTransform) override { lookedAt.push_back(&targetTransform); }
    void Stop() override {
        ++stops;
        stopped = true;
    }
    void Disable() override { ++disables; }
    void Enable() override { ++enables; }
    // Reads the speed value held by the Agent base, as opposed to Speed(), which reports
    // currentSpeed.
    float TakenSpeed() const { return speed.Value; }

    float currentSpeed = 0.0f;
    bool stopped = false;
    int stops = 0;
    int disables = 0;
    int enables = 0;
    std::vector<Engine::Vector3> destinations;
    std::vector<Engine::Transform*> lookedAt;
};

/// An attack skill that records every execution and the target it had.
class RigSkill : public Skills::Skill {
public:
    void Init(Unit& owner) override {
        // The base needs the owner before the skill is used; the count lets a test tell one Init
        // from a repeated one.
        Skill::Init(owner);
        ++inits;
    }
    void Execute() override {
        // Recorded before any damage is dealt, and also when there is no target. An execution
        // without one therefore counts in Executions and leaves a null entry.
        targets.push_back(Target());
        if (damage > 0 && Target()) Target()->TakeDamage(damage);
    }
    int Executions() const { return static_cast<int>(targets.size()); }

    float damage = 0.0f;  // dealt to the target on every execution when above 0
    int inits = 0;
    std::vector<IDamageable*> targets;
};

/// A match controller that does nothing but hold the pause flag.
class RigGameController : public Core::GameController {
public:
    void StartGame() override {}
};

// The smallest state the controller accepts, there so that CurrentState() has a manager holder to
// hand out.
class RigState : public Core::State::AppState {
public:
    const char* Name() const override { return "RigState"; }
};

/// What the test template puts on a unit.
struct UnitRigOptions {
    // Also a condition for the unit's animationController, which BuildUnit sets in the same
    // branch.
    bool animator = false;      // an animator and an animation controller
    // When false, BuildUnit does not assign the unit's deathClip at all.
    bool deathClip = false;
    bool falldownView = false;
    TargetType type = TargetType::GroundUnit;
};

/// Builds units from a test template through their configuration's factory (pool first),
/// inside a match state with an audio-free registry, and records every UnitDiedEvent.
class UnitFixture : public GameFixture {
protected:
    static constexpr const char* kUnitPrefab = "UnitFixture/Unit";

    void SetUp() override {
        GameFixture::SetUp();
        // Templates left by an earlier test would otherwise remain available under the same names.
        Engine::PrefabRegistry::Clear();
        // The controller has to exist before I() is used on the next line, and the state has to be
        // set before anything asks for Registry().
        Engine::World::CreateGameObject("AppState").AddComponent<Core::State::AppStateController>();
        Core::State::AppStateController::I()->ChangeState(std::make_unique<RigState>());
        // The handler captures this and writes to deaths, so events are expected only while the
        // fixture is alive.
        Core::EventsBus::EventBusController::I().Bus().Subscribe<UnitDiedEvent>(
            Engine::Delegate<void(const UnitDiedEvent&)>([this](const UnitDiedEvent& e) { deaths.push_back(e.Unit); }));
    }

    void TearDown() override {
        GameFixture::TearDown();
        Engine::PrefabRegistry::Clear();
    }

    // Goes through the current state each time, so it follows a change of state and must not be
    // called before SetUp has set one.
    static Core::ManagerHolder& Registry() {
        return Core::State::AppStateController::I()->CurrentState()->GetManagerHolder();
    }

    /// Health 100 (max 100), Speed 3, Damage 10, AttackDelay 1, ranges 10 and 2, AttackSpeed 1.
    static std::vector<Stat> BasicStats() {
        using Data::StatType;
        return {Stat(100, StatType::Health),         Stat(100, StatType::MaxHealth), Stat(3, StatType::Speed),
                Stat(10, StatType::Damage),          Stat(1, StatType::AttackDelay),
                Stat(10, StatType::EnemyDetectRange), Stat(2, StatType::AttackRange), Stat(1, StatType::AttackSpeed)};
    }

    static std::shared_ptr<const Engine::AudioClip> Clip(const std::string& name, float seconds) {
        // One frame per millisecond: 0.1 s makes 100 silent samples, 0.5 s makes 500. Fractions of
        // a millisecond are cut off.
        const int frames = static_cast<int>(seconds * 1000.0f);
        return std::make_shared<const Engine::AudioClip>(name, std::vector<float>(static_cast<std::size_t>(frames), 0.0f), 1,
                                                        1000);
    }

    static std::shared_ptr<const Engine::AnimatorController> UnitAnimations() {
        auto c = std::make_shared<Engine::AnimatorController>("TestUnit");
        c->AddFloat("Speed").AddFloat("AttackSpeed", 1.0f).AddFloat("WalkAnimationSpeed", 1.0f);
        c->AddTrigger("Attack").AddTrigger("Kill");
        c->AddState("Idle", {"idle", 1.0f, true});
        // The hit event comes before the end event, at 0.5 and 0.9 of a clip of length 1.
        // AttackSpeed drives the playback, so both events move with the stat.
        c->AddState("Attack", {"attack", 1.0f, false, {{0.5f, "AttackAnimCallback"}, {0.9f, "AttackAnimEndCallback"}}})
            .SpeedParameter("AttackSpeed");
        c->AddState("Death", {"death", 1.0f, false});
        // Entered from any state, so a kill can cut an attack short without waiting for its exit
        // time.
        c->AddAnyStateTransition("Death").OnTrigger("Kill");
        c->AddTransition("Idle", "Attack").OnTrigger("Attack");
        c->AddTransition("Attack", "Idle").AtExitTime(1.0f);
        return c;
    }

    /// Registers the test template for unit class TUnit under `prefab`.
    template <class TUnit>
    static void RegisterUnitPrefab(UnitRigOptions options = {}, const std::string& prefab = kUnitPrefab) {
        // The options are captured by value because the builder runs later, when a unit is made,
        // and by then the argument of this call is gone.
        Engine::PrefabRegistry::Register(Engine::Prefab(prefab, [options](Engine::GameObject& root) {
            BuildUnit<TUnit>(root, options);
        }));
    }

    // Fills an empty root with everything a test unit needs. WireUnit adds the unit, its agent,
    // skill and body; the rest hangs visible parts and sounds on children and points the unit's
    // fields at them.
    template <class TUnit>
    static void BuildUnit(Engine::GameObject& root, const UnitRigOptions& options) {
        auto rig = WireUnit<TUnit, RigAgent, RigSkill>(root, {.collider = true});
        TUnit& unit = rig.unit;
        rig.body.type = options.type;

        Engine::GameObject& view = Child(root, "View", {0, 1, 0});
        Engine::GameObject& shadow = Child(root, "Shadow", {0, 0, 0});
        Engine::GameObject& sounds = Child(root, "Sounds", {0, 0, 0});
        auto& hit = sounds.AddComponent<Engine::AudioSource>();
        // Keeps a freshly made unit silent, so a playing source means that the unit itself started
        // it.
        hit.SetPlayOnAwake(false);
        hit.SetClip(Clip("hit", 0.1f));
        Engine::GameObject& weapon = Child(root, "Weapon", {0, 0, 0});
        auto& weaponSource = weapon.AddComponent<Engine::AudioSource>();
        weaponSource.SetPlayOnAwake(false);
        weaponSource.SetClip(Clip("weapon", 0.1f));

        auto& bar = HealthBar<UnitHealthBar>(root, {0.5f, 2, 0});

        unit.healthBarCanvas = &bar;
        unit.hitSound = &hit;
        unit.weaponSound = &weaponSource;
        unit.unitView = &view;
        unit.shadow = &shadow;
        // Effects are anchored to the view, which sits 1 above the root, not to the root on the
        // ground.
        unit.effectPoint = &view.transform();
        unit.weaponTransform = &weapon.transform();
        unit.pitchRange = 0.1f;
        unit.falldownView = options.falldownView;
        if (options.deathClip) unit.deathClip = Clip("death", 0.5f);

        // The links go both ways: the controller needs its unit and animator, and the unit needs
        // the controller to start animations. Units built without this option have none of the
        // three.
        if (options.animator) {
            auto& animator = root.AddComponent<Engine::Animator>();
            animator.SetController(UnitAnimations());
            auto& controller = root.AddComponent<UnitAnimationController>();
            controller.unit = &unit;
            controller.animator = &animator;
            unit.animationController = &controller;
        }
    }

    static Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name, Engine::Vector3 local) {
        Engine::GameObject& child = Engine::World::CreateGameObject(name);
        // Passing false drops the world position, and the line below then places the child
        // relative to its parent.
        child.transform().SetParent(&parent.transform(), false);
        child.transform().SetLocalPosition(local);
        return child;
    }

    /// A world-space bar of class TBar on a child "HealthBar" at `local`, with its filled image.
    template <class TBar>
    static TBar& HealthBar(Engine::GameObject& root, Engine::Vector3 local) {
        Engine::GameObject& barObject = Child(root, "HealthBar", local);
        barObject.AddComponent<Engine::RectTransform>();
        auto& canvas = barObject.AddComponent<Engine::Canvas>();
        canvas.renderMode = Engine::RenderMode::WorldSpace;
        auto& bar = barObject.AddComponent<TBar>();
        Engine::GameObject& fill = Child(barObject, "Fill", {0, 0, 0});
        fill.AddComponent<Engine::RectTransform>();
        auto& image = fill.AddComponent<Engine::Image>();
        image.type = Engine::ImageType::Filled;
        // The bar changes this image to show health, so it is assigned here along with the canvas,
        // before the bar is returned.
        bar.progressBar = &image;
        bar.canvas = &canvas;
        return bar;
    }

    /// A configuration of unit class TUnit over the fixture's template.
    template <class TUnit>
    struct ConfigOf : Config::UnitConfigOf<TUnit> {
        // The members are reached through this-> because the base class depends on TUnit, and the
        // compiler would not look them up there otherwise.
        explicit ConfigOf(std::vector<Stat> stats, const std::string& prefab = kUnitPrefab) {
            this->stats = std::move(stats);
            this->templatePrefab = prefab;
            this->goldDmgPercent = 10.0f;
            this->SetAssetIdentity("TestUnit", "KnightLevel1Config");
        }
    };

    // Creates through the pool, so the reference may be a unit that has died before. A null from
    // the factory becomes a logic_error here, which keeps null checks out of the tests.
    template <class TUnit>
    static TUnit& Spawn(Config::UnitConfigOf<TUnit>& config, Torvane::Team team = Torvane::Team::Team1) {
        TUnit* unit = config.template CreateAs<TUnit>(team);
        if (!unit) throw std::logic_error("UnitFixture: the factory made no unit");
        return *unit;
    }

    // These helpers dereference without a check, so they suit only units that BuildUnit made with
    // the rig agent and rig skill.
    static RigAgent& AgentOf(Unit& unit) { return *unit.GetComponent<RigAgent>(); }
    static RigSkill& SkillOf(Unit& unit) { return *unit.GetComponent<RigSkill>(); }
    static DamageableUnit& DamageOf(Unit& unit) { return *unit.GetComponent<DamageableUnit>(); }
    static UnitHealthBar& BarOf(Unit& unit) { return *unit.healthBarCanvas; }

    /// A bare target: a unit of another side that takes hits, built like the attackers.
    template <class TUnit>
    IDamageable& Target(Config::UnitConfigOf<TUnit>& config, Engine::Vector3 position = {3, 0, 0}) {
        // Uses the caller's config, so the target has the same stats as the attacker, 100 HP with
        // BasicStats. Only the side differs.
        TUnit& target = Spawn(config, Torvane::Team::Team2);
        target.transform().SetPosition(position);
        return *target.DamageBehaviour();
    }

    /// Starts a match controller in the state's registry, paused when asked.
    RigGameController& StartMatch(bool paused) {
        auto& controller = Engine::World::CreateGameObject("GameController").AddComponent<RigGameController>();
        // The pause is set directly, with no StartGame call, so the match begins in the paused
        // state before any step runs.
        if (paused) controller.PauseGame();
        return controller;
    }

    // Units in the order their death events arrived. The pointers are not owned, and a unit that
    // comes back from the pool and dies again is listed twice.
    std::vector<Unit*> deaths;
};

}  // namespace Torvane::Testing
