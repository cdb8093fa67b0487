/*
 * Sets up a small battle in which building tests can create, place, upgrade and sell buildings
 * without the game's assets. SetUp registers the unit and building templates, creates the
 * managers, subscribes recorders to the event bus and fills config with a three-level upgrade
 * chain. MakeBuilding then has the factory build from that config, and the building template adds
 * the components and wires them to each other. Tests read the results from the recorded events,
 * the recording label and arrow, and the managers.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/audio_manager.h"
#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/building_health_bar.h"
#include "buildings/building_income.h"
#include "buildings/building_stats.h"
#include "buildings/buildings_limit_manager.h"
#include "buildings/castle.h"
#include "buildings/damageable_building.h"
#include "buildings/i_building_level_label.h"
#include "buildings/i_building_stop_affect.h"
#include "buildings/i_building_upgrade_arrow.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_deselected_event.h"
#include "core/events_bus/events/building_destroyed_event.h"
#include "core/events_bus/events/building_earn_money_event.h"
#include "core/events_bus/events/building_placed_event.h"
#include "core/events_bus/events/building_upgraded_event.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "data/base_building_config.h"
#include "data/base_castle_config.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "player/gold_manager.h"
#include "units/unit_fixture.h"
#include "buildings/unit_spawn.h"

namespace Torvane::Testing {

namespace Events = ::Torvane::Core::EventsBus::Events;

/// A stand-in for the battle interface's crowns: remembers what it was told.
class RecordingLevelLabel : public Engine::Behaviour, public IBuildingLevelLabel {
public:
    // Resets the levels as well as counting the call, so a test can tell cleared crowns from ones
    // that were set again afterwards.
    void ClearParrent() override {
        ++clears;
        level = 0;
        maxLevel = 0;
    }
    void InstanceCrowns(int lvl, int maxLvl) override {
        level = lvl;
        maxLevel = maxLvl;
    }
    void Show(bool status) override { shown = status; }

    int clears = 0;
    int level = 0;
    int maxLevel = 0;
    // Starts as true, unlike the arrow's flag, so a test sees a change only once the label has
    // been told to hide.
    bool shown = true;
};

/// A stand-in for the upgrade arrow.
class RecordingArrow : public Engine::Behaviour, public IBuildingUpgradeArrow {
public:
    void Show(bool status) override {
        shown = status;
        ++calls;
    }
    bool shown = false;
    // Counts every Show call, including those that repeat the same status, so a test can notice
    // needless updates.
    int calls = 0;
};

/// A freeze effect as the stop effect attaches itself: freeze first, then register.
class FakeStopAffect : public Engine::Behaviour, public IBuildingStopAffect {
public:
    void Attach(Building& building) {
        // The building is already frozen when AddAffector runs, so tests see the same order of
        // calls as with a real effect.
        building.Freeze();
        building.AddAffector(*this);
    }
};

/// What the test template puts on a building.
struct BuildingRigOptions {
    bool producer = true;  // a UnitSpawn
    bool shadows = true;
    bool label = true;
    bool arrow = true;
};

/// A battle for buildings: a state with a gold manager, a limit manager and an audio
/// manager, a building template with every part wired, a three-level upgrade chain whose
/// levels produce two unit configurations, and records of the building and unit events.
class BuildingFixture : public UnitFixture {
protected:
    static constexpr const char* kBuildingPrefab = "BuildingFixture/Building";
    // Where the template puts its spawn point, relative to the building: 3 units along z, outside
    // the 2 x 2 x 2 collider.
    static constexpr Engine::Vector3 kSpawnOffset{0.0f, 0.0f, 3.0f};

    // The two classes add nothing to Unit. They exist so that each has its own type and
    // configuration, which lets a test tell which level's unit was spawned.
    class Soldier final : public Unit {};
    class Veteran final : public Unit {};

    void SetUp() override {
        UnitFixture::SetUp();
        RegisterUnitPrefab<Soldier>();
        // The path must be the same string that the veteran configuration below is given, or the
        // factory would not find the template.
        RegisterUnitPrefab<Veteran>({}, "BuildingFixture/Veteran");
        RegisterBuildingPrefab();

        gold = &Engine::World::CreateGameObject("GoldManager").AddComponent<GoldManager>();
        limits = &Engine::World::CreateGameObject("Limits").AddComponent<BuildingsLimitManager>();
        // A low limit, so that a test reaches it with three buildings.
        limits->buildingLimitConfig.maxBuildingsPerTeam = 3;
        audio = &Engine::World::CreateGameObject("AudioManager").AddComponent<AudioManager>(AllSounds(), nullptr);

        auto& bus = Core::EventsBus::EventBusController::I().Bus();
        // The recorders capture this and append in the order the events are published. The lists
        // hold plain pointers and do not keep a building or unit alive.
        bus.Subscribe<BuildingDestroyedEvent>(Engine::Delegate<void(const BuildingDestroyedEvent&)>(
            [this](const BuildingDestroyedEvent& e) { destroyed.push_back(e.building); }));
        bus.Subscribe<Events::BuildingPlacedEvent>(Engine::Delegate<void(const Events::BuildingPlacedEvent&)>(
            [this](const Events::BuildingPlacedEvent& e) { placed.push_back(e.behavior); }));
        bus.Subscribe<Events::BuildingUpgradedEvent>(Engine::Delegate<void(const Events::BuildingUpgradedEvent&)>(
            [this](const Events::BuildingUpgradedEvent& e) { upgraded.push_back(e.building); }));
        bus.Subscribe<Events::BuildingDeselectedEvent>(Engine::Delegate<void(const Events::BuildingDeselectedEvent&)>(
            [this](const Events::BuildingDeselectedEvent&) { ++deselects; }));
        bus.Subscribe<Events::UnitSpawnedEvent>(Engine::Delegate<void(const Events::UnitSpawnedEvent&)>(
            [this](const Events::UnitSpawnedEvent& e) { spawned.push_back(e.Unit); }));

        config.SetAssetIdentity("TestBarracks", "BarracksConfig");
        config.templatePrefab = kBuildingPrefab;
        // The root node is level 1, its first child level 2 and that one's first child level 3.
        // The arguments are level, hit points, delay, unit, cost, sale sum, gold per second and
        // mesh, so level 2 costs 120 and sells for 135.
        config.levelUpgradesTree = Level(1, 100, 5, &soldier, 0, 50, 8, "Box");
        config.levelUpgradesTree.Nodes.push_back(Level(2, 200, 3, &veteran, 120, 135, 9, "Sphere"));
        // Nodes[0] exists only after the push_back above, so the levels have to be added from the
        // top down.
        config.levelUpgradesTree.Nodes[0].Nodes.push_back(Level(3, 300, 2, &veteran, 180, 225, 10, "Cylinder"));
        Step(1);  // managers register before their first frame
    }

    // Builds a node without children; the caller links it into the tree. Every level is marked as
    // available for upgrade, so a test of a locked level has to clear that flag itself.
    static Config::BuildingUpgradeNode Level(int level, int maxHp, int delay, Config::BaseUnitConfig* unit, int cost,
                                            int sumForSale, int goldPerSecond, const std::string& mesh) {
        Config::BuildingUpgradeNode node;
        Config::BuildingLevelConfig& c = node.Config;
        c.Level = level;
        c.MaxHp = maxHp;
        c.Delay = delay;
        c.Unit = unit;
        c.Cost = cost;
        c.SumForSale = sumForSale;
        c.GoldPerSecond = goldPerSecond;
        c.renderers = {mesh};
        c.UpdateAvialable = true;
        return node;
    }

    std::vector<Sound> AllSounds() const {
        std::vector<Sound> sounds;
        // Goes through every value from 0 to kAudioNameCount - 1, so a lookup by any name finds an
        // entry with a clip.
        for (int v = 0; v < kAudioNameCount; ++v) {
            Sound s;
            s.audioName = static_cast<AudioName>(v);
            s.clip = Clip("sound", 1.0f);
            sounds.push_back(s);
        }
        return sounds;
    }

    bool Playing(AudioName name) {
        // A sound without a source counts as not playing.
        Engine::AudioSource* source = audio->FindSound(name).source.Get();
        return source && source->isPlaying();
    }

    /// Registers a castle template under `prefab` (a 4 x 4 x 4 box, its stats and the castle)
    /// and points `config`, named `asset`, at it.
    static void RegisterTestCastle(const char* prefab, CastleConfig& config, const char* asset) {
        // The builder wires the castle to its own stats and collider. It sets no spawn point,
        // health bar or label.
        Engine::PrefabRegistry::Register(Engine::Prefab(prefab, [](Engine::GameObject& root) {
            auto& col = root.AddComponent<Engine::BoxCollider>();
            col.SetSize({4, 4, 4});
            auto& stats = root.AddComponent<BuildingStats>();
            auto& castle = root.AddComponent<Castle>();
            castle.stats = &stats;
            castle.collider = &col;
        }));
        config.SetAssetIdentity(asset, "CastleConfig");
        config.templatePrefab = prefab;
    }

    // The options are copied into the builder, so the template does not depend on the caller's
    // object. A test that needs a different rig can register one under another path and point its
    // config there.
    static void RegisterBuildingPrefab(BuildingRigOptions options = {}, const std::string& prefab = kBuildingPrefab) {
        Engine::PrefabRegistry::Register(
            Engine::Prefab(prefab, [options](Engine::GameObject& root) { BuildBuilding(root, options); }));
    }

    // Adds the components first and connects them afterwards, because several of them point at
    // each other and need the others to exist.
    static void BuildBuilding(Engine::GameObject& root, const BuildingRigOptions& options) {
        root.tag = "Building";
        auto& col = root.AddComponent<Engine::BoxCollider>();
        col.SetSize({2, 2, 2});
        col.SetIsTrigger(true);  // in the cursor it only feels what it touches
        root.AddComponent<Engine::MeshFilter>("Box");
        auto& renderer = root.AddComponent<Engine::MeshRenderer>();
        auto& stats = root.AddComponent<BuildingStats>();
        root.AddComponent<Engine::LocalAvoidance>();
        auto& building = root.AddComponent<Building>();
        auto& behavior = root.AddComponent<BuildingBehavior>();
        auto& damageable = root.AddComponent<DamageableBuilding>();
        auto& income = root.AddComponent<BuildingIncome>();
        // Without the producer option the building has no UnitSpawn, and SpawnOf must not be used
        // on it.
        if (options.producer) root.AddComponent<UnitSpawn>().building = &building;

        damageable.stats = &stats;
        damageable.building = &building;
        income.building = &building;
        behavior.renderers = {&renderer};
        behavior.col = &col;
        behavior.building = &building;

        Engine::GameObject& spawn = Child(root, "SpawnPoint", kSpawnOffset);
        // The quarter turn makes the spawn point's rotation differ from the building's, so a test
        // can tell which of the two a unit was given.
        spawn.transform().SetLocalEulerAngles({0, 90, 0});

        auto& bar = HealthBar<BuildingHealthBar>(root, {0, 3, 0});

        Engine::GameObject& circle = Child(root, "SelectCircle", {0, 0, 0});
        // Starts hidden, so a test can see selection switch it on.
        circle.SetActive(false);
        Engine::GameObject& sounds = Child(root, "DestroySound", {0, 0, 0});
        auto& destroySource = sounds.AddComponent<Engine::AudioSource>();
        // Otherwise the destruction sound would start as soon as the building was created.
        destroySource.SetPlayOnAwake(false);
        destroySource.SetClip(Clip("destroy", 0.5f));

        building.spawnPoint = &spawn.transform();
        building.behavior = &behavior;
        building.stats = &stats;
        building.healthBar = &bar;
        building.col = &col;
        building.destroySource = &destroySource;
        building.selectCircle = &circle;
        // Without this option levelLabel is left as it was, which lets tests run a building that
        // has no label.
        if (options.label) {
            Engine::GameObject& label = Child(root, "LevelLabel", {0, 4, 0});
            building.levelLabel = &label.AddComponent<RecordingLevelLabel>();
        }
        // No field is set for the arrow here; ArrowOf reaches it through the building's
        // UpgradeArrow().
        if (options.arrow) Child(root, "Arrow", {0, 5, 0}).AddComponent<RecordingArrow>();
        if (options.shadows) {
            behavior.shadow = &Child(root, "Shadow", {0, 0, 0});
            behavior.reversedShadow = &Child(root, "ReversedShadow", {0, 0, 0});
            // The normal shadow starts visible and the reversed one hidden, so at most one shows
            // until the behavior switches them.
            behavior.reversedShadow->SetActive(false);
        }
    }

    /// A building of the test configuration, created by the factory and, when asked, placed
    /// for `team` at `position`; one frame has run, so it has started.
    Building& MakeBuilding(Torvane::Team team = Torvane::Team::Team1, Engine::Vector3 position = {},
                           bool place = true) {
        auto* building = config.CreateAs<Building>();
        // Stops the test with a clear message instead of dereferencing null when the config or
        // template does not produce a Building.
        if (!building) throw std::logic_error("BuildingFixture: the factory made no building");
        // The building is moved before Place, so the placing and its event happen at the final
        // position.
        building->Behavior()->MoveTo(position);
        if (place) building->Behavior()->Place(team);
        Step(1);
        return *building;
    }

    // Needs a building made with the label option: without a RecordingLevelLabel the cast gives
    // null, which is dereferenced unchecked. The same goes for ArrowOf and the arrow option.
    static RecordingLevelLabel& LabelOf(Building& b) { return *dynamic_cast<RecordingLevelLabel*>(b.levelLabel); }
    static RecordingArrow& ArrowOf(Building& b) { return *dynamic_cast<RecordingArrow*>(b.UpgradeArrow()); }
    static DamageableBuilding& TargetOf(Building& b) { return *b.GetComponent<DamageableBuilding>(); }
    static UnitSpawn& SpawnOf(Building& b) { return *b.Spawn(); }

    /// Sets the user's gold to `amount` through the gold manager.
    void SetUserGold(int amount) { gold->MakeGoldChange(amount - gold->UserGoldAmount(), Torvane::Team::Team1); }

    // Triggers one round of income directly, so income tests need not step through the time
    // between two payments.
    static void EarnTick() { Core::EventsBus::EventBusController::I().Bus().Publish(BuildingEarnMoneyEvent()); }

    ConfigOf<Soldier> soldier{BasicStats()};
    ConfigOf<Veteran> veteran{BasicStats(), "BuildingFixture/Veteran"};
    Config::BaseBuildingConfig config;

    // The three managers belong to the world, not to the fixture, and are null until SetUp has
    // created them.
    GoldManager* gold = nullptr;
    BuildingsLimitManager* limits = nullptr;
    AudioManager* audio = nullptr;

    // After a building is gone its pointer stays in these lists. Compare such entries, but do not
    // dereference them.
    std::vector<Building*> destroyed;
    std::vector<BuildingBehavior*> placed;
    std::vector<Building*> upgraded;
    std::vector<Unit*> spawned;
    int deselects = 0;
};

}  // namespace Torvane::Testing
