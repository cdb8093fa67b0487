/*
 * Builds small worlds in which a test can fire a skill, look at what was launched and decide when
 * it lands. SkillArena registers the prefabs, points its configs at them and puts the effect set
 * into the manager holder of a new app state. Its helpers then make attackers, recording targets
 * and soldiers. The held projectile and the held axe keep the callback they get in Launch, so
 * control returns to the test until it calls Arrive, which runs the hit. A test that needs the
 * unit registry makes it before the soldiers and before the skill's Init.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/state/app_state.h"
#include "core/state/app_state_controller.h"
#include "data/effect_config.h"
#include "data/effects_config.h"
#include "data/projectile_config.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "units/projectile.h"
#include "units/visual_effect.h"
#include "support/game_fixture.h"
#include "support/unit_rig.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "data/base_unit_config.h"
#include "units/axe_projectile.h"
#include "units/damageable_unit.h"
#include "units/i_damageable.h"
#include "units/melee_attack_skill.h"
#include "buildings/unit_manager.h"
#include "units/skill.h"
#include "data/stat.h"
#include "units/unit.h"
#include "units/unit_stats.h"

namespace Torvane::Testing {

/// A target that records every hit it takes. With `armorShare` it keeps only that share of
/// each hit, to show what the attacker counts is the damage before the target's armour.
class FakeTarget : public Engine::Behaviour, public IDamageable {
public:
    Torvane::Team team = Torvane::Team::Team2;
    TargetType type = TargetType::GroundUnit;
    float hp = 1000.0f;
    float armorShare = 1.0f;
    bool alive = true;
    // Null unless the test points it at a stats table, so by default the target offers nothing for
    // a modifier to act on. The target does not own the table.
    UnitStats* affectable = nullptr;
    std::vector<float> hits;

    Torvane::Team Team() const override { return team; }
    IAffectable* Affectable() override { return affectable; }
    // Fixed at 1000 whatever hp holds, so a test chooses the health share through hp alone: 250
    // makes a quarter.
    float MaxHp() const override { return 1000.0f; }
    float HP() const override { return hp; }
    bool Alive() const override { return alive; }
    TargetType Type() const override { return type; }
    Engine::Transform& ViewTransform() override { return transform(); }
    // Stores the hit before the share is applied: with armorShare 0.5 a hit of 40 is recorded as
    // 40 while hp falls by 20. It neither stops hp at zero nor clears alive, so the target stays
    // alive until the test says otherwise.
    void TakeDamage(float damage) override {
        hits.push_back(damage);
        hp -= damage * armorShare;
    }
    float TotalDamage() const {
        float sum = 0;
        for (float h : hits) sum += h;
        return sum;
    }
};

/// An attacker whose fields the test sets directly, without the unit's Init and its agent,
/// health bar and sounds.
class SkillTestUnit : public Unit {
public:
    // Empty overrides keep the base versions of Awake and Update from running, so the fields hold
    // what the test put there.
    void Awake() override {}
    void Update() override {}
    // The layer number is the team's enum value, so both are set together; changing the team alone
    // would leave the object on the other side's layer.
    void SetTeam(Torvane::Team side) {
        team = side;
        gameObject().SetLayer(static_cast<int>(side));
    }
    void SetAlive(bool value) { alive = value; }
};

/// A projectile that stays where it was launched until the test lets it arrive.
class HeldProjectile : public Projectiles::Projectile {
public:
    // Leaves aimPoint as it was. The overload with a point clears followedObject instead, so a
    // non-null followedObject tells that the last launch followed an object.
    void Launch(Engine::Vector3 point, Torvane::Team team, Engine::GameObject& followed, ReachCallback callback) override {
        Record(point, team, callback);
        followedObject = &followed;
    }
    void Launch(Engine::Vector3 point, Torvane::Team team, Engine::Vector3 aim, ReachCallback callback) override {
        Record(point, team, callback);
        aimPoint = aim;
        followedObject = nullptr;
    }
    void Update() override {}
    /// The arrival: the launcher's callback, once.
    void Arrive() {
        // The member is emptied before the call, so a callback that launches this same object
        // again can store a new callback without having it wiped afterwards. Each arrival needs a
        // launch before it, since there is nothing to call otherwise.
        ReachCallback callback = reach;
        reach = {};
        callback(*this);
    }

    Engine::Vector3 startPoint;
    Engine::Vector3 aimPoint;
    Engine::GameObject* followedObject = nullptr;
    Torvane::Team launchTeam = Torvane::Team::Team1;
    // Nothing in this class resets the count, so an object that is launched again goes on
    // counting.
    int launches = 0;

private:
    void Record(Engine::Vector3 point, Torvane::Team team, ReachCallback callback) {
        startPoint = point;
        launchTeam = team;
        reach = callback;
        ++launches;
    }
    ReachCallback reach;
};

class HeldProjectileConfig : public ProjectileConfigOf<HeldProjectile, SetUp::Always> {};

/// An axe that stays where it was thrown until the test lets it arrive.
class HeldAxe : public Projectiles::AxeProjectile {
public:
    void Launch(Engine::Vector3 point, Torvane::Team team, Engine::GameObject& followed, ReachCallback callback) override {
        (void)point;
        (void)team;
        followedObject = &followed;
        // The rate is copied at launch, so a later change to the axe does not alter what the test
        // reads; -1 means that it has not been launched.
        launchedRate = Rate();
        reach = callback;
    }
    void Update() override {}
    void Arrive() {
        ReachCallback callback = reach;
        reach = {};
        callback(*this);
    }

    Engine::GameObject* followedObject = nullptr;
    int launchedRate = -1;

private:
    ReachCallback reach;
};

class HeldAxeConfig : public ProjectileConfigOf<HeldAxe, SetUp::Always> {};

/// An effect that only marks that it was started.
class MarkEffect : public VisualEffect {
public:
    void OnEnd() override { ended = true; }
    bool ended = false;
};

class MarkEffectConfig : public TemplatedEffectConfigOf<MarkEffect> {};

// The least a state needs in order to become current; its manager holder is the one that Registry
// returns.
class SkillArenaState : public Core::State::AppState {
public:
    const char* Name() const override { return "SkillArenaState"; }
};

/// A match state with the effect set in its registry, a held projectile and helpers that
/// build attackers and targets.
class SkillArena : public GameFixture {
protected:
    static constexpr const char* kShotPrefab = "SkillArena/Shot";
    static constexpr const char* kOtherShotPrefab = "SkillArena/OtherShot";
    static constexpr const char* kEffectPrefab = "SkillArena/Effect";
    static constexpr const char* kAxePrefab = "SkillArena/Axe";

    void SetUp() override {
        GameFixture::SetUp();
        // The prefab registry is static and shared between tests, so it is emptied before this
        // fixture adds its own names.
        Engine::PrefabRegistry::Clear();
        Engine::PrefabRegistry::Register(Engine::Prefab(kShotPrefab, [](Engine::GameObject& root) {
            root.AddComponent<HeldProjectile>();
        }));
        // Builds the same component as the first shot under another name, so two configs can have
        // different templates with one projectile class.
        Engine::PrefabRegistry::Register(Engine::Prefab(kOtherShotPrefab, [](Engine::GameObject& root) {
            root.AddComponent<HeldProjectile>();
        }));
        Engine::PrefabRegistry::Register(Engine::Prefab(kAxePrefab, [](Engine::GameObject& root) {
            root.AddComponent<HeldAxe>();
        }));
        axe.templatePrefab = kAxePrefab;
        axe.SetAssetIdentity("Axe", "HeldAxeConfig");
        // Health and MaxHealth both start at 100, so a soldier begins unhurt and its loss can be
        // read directly: 80 left means 20 taken.
        soldierConfig.stats = {Stat(100, Data::StatType::Health), Stat(100, Data::StatType::MaxHealth),
                               Stat(1, Data::StatType::Damage), Stat(1, Data::StatType::AttackDelay),
                               Stat(0, Data::StatType::Speed)};
        soldierConfig.SetAssetIdentity("Soldier", "BaseUnitConfig");
        Engine::PrefabRegistry::Register(Engine::Prefab(kEffectPrefab, [](Engine::GameObject& root) {
            root.AddComponent<MarkEffect>();
        }));
        shot.templatePrefab = kShotPrefab;
        shot.SetAssetIdentity("Shot", "HeldProjectileConfig");
        otherShot.templatePrefab = kOtherShotPrefab;
        otherShot.SetAssetIdentity("OtherShot", "HeldProjectileConfig");
        // The three effect configs share one prefab, so the component type of a live effect does
        // not tell which config produced it.
        for (MarkEffectConfig* config : {&vampirismEffect, &instantDeathEffect, &reaperCritEffect}) {
            config->templatePrefab = kEffectPrefab;
            config->duration = 5.0f;
        }
        effects.vampirism = &vampirismEffect;
        effects.instantDeath = &instantDeathEffect;
        effects.reaperCrit = &reaperCritEffect;

        // The order matters: the controller component has to exist before I() is asked for it, and
        // the state has to be current before Registry can reach its holder. The holder receives
        // the address of a fixture member, not an object of its own.
        Engine::World::CreateGameObject("AppState").AddComponent<Core::State::AppStateController>();
        Core::State::AppStateController::I()->ChangeState(std::make_unique<SkillArenaState>());
        Registry().AddManager(&effects);
    }

    // The base teardown runs while the prefabs are still registered; the shared registry is
    // emptied after that.
    void TearDown() override {
        GameFixture::TearDown();
        Engine::PrefabRegistry::Clear();
    }

    static Core::ManagerHolder& Registry() {
        return Core::State::AppStateController::I()->CurrentState()->GetManagerHolder();
    }

    // Plain pointers to components that belong to the created game object, so they are valid just
    // as long as that object is.
    template <class TSkill>
    struct Attacker {
        SkillTestUnit* unit;
        UnitStats* stats;
        TSkill* skill;
    };

    /// An attacker of `team` with the stats given and one skill of class TSkill, not yet
    /// initialised (so the test may wire the skill's editor fields first).
    template <class TSkill>
    Attacker<TSkill> MakeAttacker(std::vector<Stat> stats, Torvane::Team team = Torvane::Team::Team1) {
        Engine::GameObject& go = Engine::World::CreateGameObject("Attacker");
        auto& table = go.AddComponent<UnitStats>();
        auto& unit = go.AddComponent<SkillTestUnit>();
        // Wired by hand, because the test unit's Awake does nothing.
        unit.stats = &table;
        unit.SetTeam(team);
        Engine::GameObject& point = Engine::World::CreateGameObject("EffectPoint");
        point.transform().SetParent(&go.transform(), false);
        // Set relative to the attacker after parenting, so the point stays 1.5 above the
        // attacker's origin when the attacker moves.
        point.transform().SetLocalPosition({0, 1.5f, 0});
        unit.effectPoint = &point.transform();
        auto& skill = go.AddComponent<TSkill>();
        unit.attackSkill = &skill;
        // The table is filled before the attacker is returned, so the test can call the skill's
        // Init straight away and find the stats there.
        table.Init(stats);
        return {&unit, &table, &skill};
    }

    // Publishes no spawn event, unlike MakeSoldier, so the target is not announced to the unit
    // registry. Tests hand it to a skill directly; for a skill that searches an area, use
    // soldiers.
    FakeTarget& MakeTarget(TargetType type = TargetType::GroundUnit, Torvane::Team team = Torvane::Team::Team2,
                           Engine::Vector3 position = {5, 0, 0}) {
        Engine::GameObject& go = Engine::World::CreateGameObject("Target");
        go.transform().SetPosition(position);
        auto& target = go.AddComponent<FakeTarget>();
        target.type = type;
        target.team = team;
        return target;
    }

    /// The match's unit registry, before any skill looks for it.
    UnitManager& MakeRegistry() {
        return Engine::World::CreateGameObject("Units").AddComponent<UnitManager>();
    }

    /// A real unit with 100 health, announced to the registry.
    DamageableUnit& MakeSoldier(Torvane::Team team, Engine::Vector3 position, TargetType type = TargetType::GroundUnit,
                                const Config::BaseUnitConfig* config = nullptr) {
        Unit* unit = nullptr;
        DamageableUnit* body = nullptr;
        // Soldiers only stand and take hits.
        Engine::World::Instantiate(Engine::Prefab("Soldier", [&](Engine::GameObject& root) {
            auto rig = WireUnit<Unit, StillAgent, Skills::MeleeAttackSkill>(root);
            unit = &rig.unit;
            body = &rig.body;
            body->type = type;
        }));
        // Position, team and stats are settled before the event goes out, so a listener sees a
        // complete unit in its final place. A null config means the shared soldier config.
        unit->transform().SetPosition(position);
        unit->Init(config ? *config : soldierConfig, team);
        Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(*unit));
        return *body;
    }

    template <class T>
    static std::vector<T*> Live() {
        return Engine::World::FindObjectsOfType<T>(false);
    }

    HeldProjectileConfig shot;
    HeldProjectileConfig otherShot;
    HeldAxeConfig axe;
    Config::BaseUnitConfig soldierConfig;
    MarkEffectConfig vampirismEffect;
    MarkEffectConfig instantDeathEffect;
    MarkEffectConfig reaperCritEffect;
    EffectsConfig effects;
};

}  // namespace Torvane::Testing
