#include "content/prefabs/building_prefabs.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "buildings/attacking_building.h"
#include "buildings/building.h"
#include "buildings/building_behavior.h"
#include "buildings/building_health_bar.h"
#include "buildings/building_income.h"
#include "buildings/building_stats.h"
#include "buildings/castle.h"
#include "buildings/castle_behaviour.h"
#include "buildings/damageable_building.h"
#include "buildings/melee_building_attack.h"
#include "buildings/range_building_attack.h"
#include "content/looks/building_looks.h"
#include "content/looks/unit_sounds.h"
#include "content/looks/unit_team_color.h"
#include "content/prefabs/battle_ui_prefab.h"
#include "content/prefabs/prefab_parts.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_upgraded_event.h"
#include "data/effect_config.h"
#include "data/projectile_config.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/render/material.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/animation/particle_system.h"
#include "engine/core/prefab.h"
#include "engine/core/prefab_registry.h"
#include "engine/render/procedural_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/routine.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/physics/sphere_collider.h"
#include "engine/core/tags.h"
#include "engine/core/world.h"
#include "engine/storage/xml_serializer.h"
#include "match/game_assets.h"
#include "projectiles/area_affector.h"
#include "projectiles/blow_barrel.h"
#include "projectiles/dirt_barrel.h"
#include "projectiles/gold_barrel.h"
#include "ui/building_canvas.h"
#include "ui/building_level_label.h"
#include "ui/building_upgrade_arrow.h"
#include "buildings/unit_spawn.h"

namespace Torvane::Content {

namespace {

using Config::BuildingType;
using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;

namespace Events = Core::EventsBus::Events;

enum class Role { Producer, RangeTower, MeleeTower, GoldBarrel, DirtBarrel, BlowBarrel };

// One row per building type: what it does and, for towers, what each level fires.
struct TypeRow {
    BuildingType type;
    Role role;
    std::vector<std::string> shots;  // per level: projectile (range) or effect (melee) asset names
};

const std::vector<TypeRow>& Rows() {
    static const std::vector<TypeRow> rows = {
        {BuildingType::Tent, Role::Producer, {}},
        {BuildingType::GryphonAviary, Role::Producer, {}},
        {BuildingType::AltarOfKings, Role::Producer, {}},
        {BuildingType::BallistaAngar, Role::Producer, {}},
        {BuildingType::AxeBarrack, Role::Producer, {}},
        {BuildingType::AltarOfDarkness, Role::Producer, {}},
        {BuildingType::FallenSoulAviary, Role::Producer, {}},
        {BuildingType::Graveyard, Role::Producer, {}},
        {BuildingType::SpiritTower, Role::Producer, {}},
        {BuildingType::GoldBarrel, Role::GoldBarrel, {}},
        {BuildingType::DirtBarrel, Role::DirtBarrel, {}},
        {BuildingType::BlowBarrel, Role::BlowBarrel, {}},
        {BuildingType::Hammer, Role::MeleeTower, {"HammerEffect1", "HammerEffect2", "HammerEffect3"}},
        {BuildingType::MageTower, Role::RangeTower, {"MageSphere", "MageSphere", "MageSphere"}},
        {BuildingType::RocketScience, Role::RangeTower, {"Rocket1", "Rocket2", "Rocket3"}},
    };
    return rows;
}

const TypeRow& RowOf(BuildingType type) {
    for (const TypeRow& row : Rows())
        if (row.type == type) return row;
    throw std::invalid_argument(fmt::format("BuildingPrefabs: building type {} has no row", static_cast<int>(type)));
}

// One row per race's castle.
struct CastleRow {
    Torvane::Race race;
    const char* projectile;
};

constexpr CastleRow kCastles[] = {
    {Torvane::Race::Kingdom, "CannonBall"},
    {Torvane::Race::Immortals, "CannonBall"},
};

constexpr Vector3 kCastleSize{6.6f, 5.0f, 6.6f};

template <class E>
std::string EnumText(E value) {
    auto name = Engine::XmlSerializer::EnumName(value);
    return name ? std::string(*name) : std::to_string(static_cast<int>(value));
}

// The computer's towers: darker stone with a violet cast, the turning parts likewise.
Engine::Material ImmortalMaterial(const char* name, Color color) {
    Engine::Material material(std::string(Engine::Material::kDefaultShader), name);
    material.SetColor(color);
    return material;
}

// A sound of the template, kept silent until played.
Engine::AudioSource& Sound(GameObject& object, std::shared_ptr<const Engine::AudioClip> clip) {
    Engine::AudioSource& source = object.AddComponent<Engine::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(std::move(clip));
    return source;
}

// The world-space bar over a building or castle: a dark back and a filled front.
BuildingHealthBar& BuildHealthBar(GameObject& root, float y, float width) {
    GameObject& object = PrefabParts::Child(root, BuildingPrefabs::kHealthBar, {0, y, 0});
    BuildingHealthBar& bar = object.AddComponent<BuildingHealthBar>();
    const WorldBar parts = PrefabParts::AddWorldBar(object, {160, 18}, 0.012f * width);
    bar.progressBar = &parts.fill;
    bar.canvas = &parts.canvas;
    return bar;
}

// The crowns over the building: a world-space canvas facing the main camera with a row the
// label fills with lit and dark crowns.
UI::BuildingLevelLabel& BuildLevelLabel(GameObject& root, float y) {
    GameObject& object = PrefabParts::Child(root, BuildingPrefabs::kLevelLabel, {0, y, 0});
    Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
    rect.sizeDelta = {140, 28};
    rect.SetLocalScale({0.03f, 0.03f, 0.03f});
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::WorldSpace;
    object.AddComponent<BuildingCanvas>().canvas = &canvas;
    GameObject& row = PrefabParts::Child(object, "Crowns");
    row.AddComponent<Engine::RectTransform>().sizeDelta = {140, 28};
    UI::BuildingLevelLabel& label = object.AddComponent<UI::BuildingLevelLabel>();
    label.crownOn = BattleUIPrefab::Crown(true);
    label.crownOff = BattleUIPrefab::Crown(false);
    label.crownParrent = &row.transform();
    label.layoutGroup = &row.AddComponent<Engine::HorizontalLayoutGroup>();
    label.canvas = &canvas;
    return label;
}

// The arrow that says an upgrade can be bought; it shows by activating its graphic, so the
// arrow's own object stays active.
void BuildUpgradeArrow(GameObject& root, float y) {
    GameObject& object = PrefabParts::Child(root, BuildingPrefabs::kUpgradeArrow, {0, y, 0});
    object.AddComponent<Engine::RectTransform>().sizeDelta = {40, 40};
    object.transform().SetLocalScale({0.03f, 0.03f, 0.03f});
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::RenderMode::WorldSpace;
    object.AddComponent<BuildingCanvas>().canvas = &canvas;
    GameObject& view = PrefabParts::Child(object, "Graphic");
    view.AddComponent<Engine::RectTransform>().sizeDelta = {40, 40};
    Engine::SkeletonGraphic& graphic = view.AddComponent<Engine::SkeletonGraphic>();
    graphic.SetSkeletonData({{BuildingUpgradeArrow::kAnimation, 1.0f}});
    view.SetActive(false);
    object.AddComponent<BuildingUpgradeArrow>().graphic = &graphic;
}

// The look the upgrades swap ("View") with its team parts inside, tinted by BuildingTeamColor.
struct View {
    Engine::MeshRenderer* body;
    Engine::MeshFilter* bodyFilter;
    Engine::MeshRenderer* team;
};

View BuildView(GameObject& root, const BuildingLooks::Look& look) {
    GameObject& view = PrefabParts::Child(root, BuildingPrefabs::kView);
    Engine::MeshFilter& filter = view.AddComponent<Engine::MeshFilter>(look.body);
    Engine::MeshRenderer& body = view.AddComponent<Engine::MeshRenderer>();
    GameObject& teamParts = PrefabParts::Child(view, BuildingPrefabs::kTeamParts);
    teamParts.AddComponent<Engine::MeshFilter>(look.team);
    Engine::MeshRenderer& team = teamParts.AddComponent<Engine::MeshRenderer>();
    team.material().SetColor(BuildingTeamColor::ColorOf(Torvane::Team::Team1));
    return {&body, &filter, &team};
}

template <class TConfig>
TConfig* FindAsset(const std::string& prefab, const std::string& field, const std::string& name, const char* what) {
    if (TConfig* config = GameAssets::I().Find<TConfig>(name)) return config;
    Engine::Debug::LogError("{}: {}: {} configuration \"{}\" is not loaded", prefab, field, what, name);
    return nullptr;
}

// The hammer's swing: the trigger starts it, the hit lands half-way through.
std::shared_ptr<const Engine::AnimatorController> StrikeAnimations() {
    static std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto c = std::make_shared<Engine::AnimatorController>("Hammer tower");
        c->AddTrigger(MeleeBuildingAttack::kStartAttackTrigger);
        c->AddState("Idle", {"idle", 1.0f, true});
        c->AddState("Strike", {"strike", 0.8f, false, {{0.5f, "OnAttacked"}}});
        c->AddTransition("Idle", "Strike").OnTrigger(MeleeBuildingAttack::kStartAttackTrigger);
        c->AddTransition("Strike", "Idle").AtExitTime(1.0f);
        return c;
    }();
    return controller;
}

// The turning parts and the attack of a tower.
void BuildTowerParts(GameObject& root, const std::string& prefab, const TypeRow& row, AttackingBuilding& tower,
                     BuildingBehavior& behavior, float height) {
    const BuildingType type = row.type;
    GameObject& handle =
        PrefabParts::MeshChild(root, BuildingPrefabs::kGunHandle, BuildingLooks::GunHandleMeshName(type),
                               {0, row.role == Role::MeleeTower ? 2.1f : height - 0.3f, 0});
    const Vector3 gunAt = row.role == Role::MeleeTower ? Vector3{0, 0, 1.8f} : Vector3{0, 0.5f, 0};
    GameObject& gun = PrefabParts::MeshChild(handle, BuildingPrefabs::kGun, BuildingLooks::GunMeshName(type), gunAt);
    GameObject& launch = PrefabParts::Child(gun, BuildingPrefabs::kLaunchPoint, {0, 0.2f, 0.6f});
    behavior.renderers.push_back(handle.GetComponent<Engine::MeshRenderer>());
    behavior.renderers.push_back(gun.GetComponent<Engine::MeshRenderer>());
    tower.gunHandle = &handle.transform();
    tower.gun = &gun.transform();
    tower.immortalTowerMaterial = ImmortalMaterial("Material/Tower/Immortals", {0.62f, 0.52f, 0.78f, 1.0f});
    tower.immortalMaterial = ImmortalMaterial("Material/Tower/Immortals/Parts", {0.5f, 0.4f, 0.65f, 1.0f});

    GameObject& audio = PrefabParts::Child(root, "ShotAudio", {0, height, 0});
    Engine::AudioSource& shot = Sound(
        audio, UnitSounds::Blow(row.role == Role::MeleeTower ? UnitSounds::Family::Steel : UnitSounds::Family::Siege));
    BuildingAttack* attack = nullptr;
    if (row.role == Role::MeleeTower) {
        Engine::Animator& animator = root.AddComponent<Engine::Animator>();
        animator.SetController(StrikeAnimations());
        MeleeBuildingAttack& strike = root.AddComponent<MeleeBuildingAttack>();
        strike.animator = &animator;
        strike.hammer = &gun.transform();
        for (std::size_t i = 0; i < row.shots.size(); ++i)
            strike.effectConfigs.push_back(
                FindAsset<EffectConfig>(prefab, fmt::format("effectConfigs[{}]", i), row.shots[i], "effect"));
        animator.BindEvent("OnAttacked", Engine::Delegate<void()>(&strike, &MeleeBuildingAttack::OnAttacked));
        attack = &strike;
    } else {
        RangeBuildingAttack& shoot = root.AddComponent<RangeBuildingAttack>();
        shoot.launchPoint = &launch.transform();
        for (std::size_t i = 0; i < row.shots.size(); ++i)
            shoot.projectileConfigs.push_back(FindAsset<ProjectileConfig>(
                prefab, fmt::format("projectileConfigs[{}]", i), row.shots[i], "projectile"));
        attack = &shoot;
    }
    attack->building = &tower;
    attack->audioSource = &shot;
    tower.buildingAttack = attack;
}

void BuildBarrel(GameObject& root, const TypeRow& row, Building& building) {
    auto prefabOf = [](const char* name) {
        const Engine::Prefab* found = Engine::PrefabRegistry::TryFind(name);
        return found ? *found : Engine::Prefab();
    };
    switch (row.role) {
        case Role::GoldBarrel: {
            auto& barrel = root.AddComponent<Buildings::GoldBarrel>();
            barrel.building = &building;
            barrel.destroyEffectTemplate = prefabOf(BuildingPrefabs::kGoldBurstPrefab);
            break;
        }
        case Role::DirtBarrel: {
            auto& barrel = root.AddComponent<Buildings::DirtBarrel>();
            barrel.building = &building;
            barrel.dirtTemplate = prefabOf(BuildingPrefabs::kDirtPrefab);
            break;
        }
        case Role::BlowBarrel: {
            auto& barrel = root.AddComponent<Buildings::BlowBarrel>();
            barrel.building = &building;
            barrel.destroyEffectTemplate = prefabOf(BuildingPrefabs::kBlastPrefab);
            break;
        }
        default:
            break;
    }
}

void BuildBuilding(GameObject& root, const std::string& prefab, const TypeRow& row) {
    const BuildingType type = row.type;
    const BuildingLooks::Footprint site = BuildingLooks::FootprintOf(type);
    const float half = site.halfSize, height = site.height;
    const bool tower = row.role == Role::RangeTower || row.role == Role::MeleeTower;

    root.tag = std::string(Engine::Tags::Building);
    Engine::BoxCollider& col = root.AddComponent<Engine::BoxCollider>();
    col.SetSize({2 * half, height, 2 * half});
    col.SetCenter({0, height / 2, 0});
    col.SetIsTrigger(true);  // in hand it only feels what it touches; placing makes it solid
    BuildingStats& stats = root.AddComponent<BuildingStats>();
    Engine::LocalAvoidance& avoidance = root.AddComponent<Engine::LocalAvoidance>();
    avoidance.radius = half;
    avoidance.height = height;

    Building& building = tower ? root.AddComponent<AttackingBuilding>() : root.AddComponent<Building>();
    BuildingBehavior& behavior = root.AddComponent<BuildingBehavior>();
    DamageableBuilding& damageable = root.AddComponent<DamageableBuilding>();
    BuildingIncome& income = root.AddComponent<BuildingIncome>();
    if (row.role == Role::Producer) root.AddComponent<UnitSpawn>().building = &building;
    damageable.stats = &stats;
    damageable.building = &building;
    income.building = &building;

    const View view = BuildView(root, BuildingLooks::Register(type, 1));
    behavior.renderers = {view.body};
    behavior.col = &col;
    behavior.building = &building;
    behavior.sizeOfSphereCollider = half;

    GameObject& shadow = PrefabParts::MeshChild(root, BuildingPrefabs::kShadow, BuildingLooks::kShadow,
                                                {0.3f, 0.02f, -0.3f}, {0, 0, 0, 0.35f});
    shadow.transform().SetLocalScale({half * 2.6f, 1, half * 2.6f});
    GameObject& reversed = PrefabParts::MeshChild(
        root, BuildingPrefabs::kReversedShadow, BuildingLooks::kReversedShadow, {-0.3f, 0.02f, 0.3f}, {0, 0, 0, 0.35f});
    reversed.transform().SetLocalScale({half * 2.6f, 1, half * 2.6f});
    reversed.SetActive(false);
    behavior.shadow = &shadow;
    behavior.reversedShadow = &reversed;

    GameObject& circle = PrefabParts::MeshChild(root, BuildingPrefabs::kSelectCircle, BuildingLooks::kSelectCircle,
                                                {0, 0.04f, 0}, {1.0f, 0.95f, 0.4f, 0.9f});
    circle.transform().SetLocalScale({half * 2.8f, 1, half * 2.8f});
    circle.SetActive(false);

    GameObject& spawn =
        PrefabParts::Child(root, BuildingPrefabs::kSpawnPoint, {0, 0, half + BuildingPrefabs::kSpawnClearance});
    GameObject& audio = PrefabParts::Child(root, BuildingPrefabs::kAudio, {0, height / 2, 0});
    UI::BuildingLevelLabel& label = BuildLevelLabel(root, height + 1.6f);
    BuildUpgradeArrow(root, height + 2.6f);

    building.spawnPoint = &spawn.transform();
    building.behavior = &behavior;
    building.stats = &stats;
    building.healthBar = &BuildHealthBar(root, height + 0.8f, half);
    building.col = &col;
    building.destroySource = &Sound(audio, UnitSounds::Death(UnitSounds::Family::Siege));
    building.selectCircle = &circle;
    building.levelLabel = &label;

    if (tower) BuildTowerParts(root, prefab, row, static_cast<AttackingBuilding&>(building), behavior, height);
    BuildBarrel(root, row, building);

    BuildingTeamColor& tint = root.AddComponent<BuildingTeamColor>();
    tint.building = &building;
    tint.body = view.bodyFilter;
    tint.team = view.team;
}

void BuildCastle(GameObject& root, const std::string& prefab, const CastleRow& row) {
    BuildingStats& stats = root.AddComponent<BuildingStats>();
    Engine::BoxCollider& collider = root.AddComponent<Engine::BoxCollider>();
    collider.SetSize(kCastleSize);
    collider.SetCenter({0, kCastleSize.y / 2, 0});
    Engine::NavMeshObstacle& obstacle = root.AddComponent<Engine::NavMeshObstacle>();
    obstacle.radius = kCastleSize.x / 2;
    obstacle.height = kCastleSize.y;

    const View view = BuildView(root, BuildingLooks::RegisterCastle(row.race));
    GameObject& shadow = PrefabParts::MeshChild(root, BuildingPrefabs::kShadow, BuildingLooks::kShadow,
                                                {1.0f, 0.02f, -1.0f}, {0, 0, 0, 0.35f});
    shadow.transform().SetLocalScale({kCastleSize.x * 1.3f, 1, kCastleSize.z * 1.3f});
    GameObject& launch = PrefabParts::Child(root, BuildingPrefabs::kLaunchPoint, {0, 6.5f, 1.0f});

    Castle& castle = root.AddComponent<Castle>();
    castle.stats = &stats;
    castle.collider = &collider;
    castle.obstacle = &obstacle;
    castle.projectileConfig = FindAsset<ProjectileConfig>(prefab, "projectileConfig", row.projectile, "projectile");
    castle.launchPoint = &launch.transform();
    castle.meshRenderers = {view.body};
    castle.shadowObject = &shadow;
    root.AddComponent<CastleBehaviour>().castle = &castle;
    // Hidden until the first hit, as a building's is (a building hides its own when it wakes).
    BuildHealthBar(root, kCastleSize.y + 3.5f, 2.5f).canvas->SetEnabled(false);

    BuildingTeamColor& tint = root.AddComponent<BuildingTeamColor>();
    tint.body = view.bodyFilter;
    tint.team = view.team;
}

// Removes a barrel's blast once it has played.
class ExpiringEffect : public Engine::Behaviour {
public:
    float lifetime = BuildingPrefabs::kEffectLifetime;
    void Start() override { StartCoroutine(Expire()); }

private:
    Engine::Routine Expire() {
        co_await Engine::WaitForSeconds(lifetime);
        Engine::World::Destroy(gameObject());
    }
};

void BuildBurst(GameObject& root, Color color, Color sparks) {
    root.AddComponent<ExpiringEffect>();
    ParticleLook burst;
    burst.color = color;
    burst.size = 0.7f;
    burst.speed = 6.0f;
    burst.lifetime = 0.8f;
    burst.rate = 0;
    burst.burst = 40;
    burst.radius = 0.5f;
    burst.loop = false;
    ParticleLook bits = burst;
    bits.color = sparks;
    bits.size = 0.2f;
    bits.speed = 9.0f;
    bits.burst = 30;
    for (auto [name, look] : {std::pair{"Burst", burst}, std::pair{"Bits", bits}}) {
        Engine::ParticleSystem& system = PrefabParts::Effect(root, name, look, {0, 0.5f, 0});
        system.playOnAwake = true;
        system.gameObject().SetActive(true);
    }
}

void BuildDirt(GameObject& root) {
    Affectors::AreaAffector& area = root.AddComponent<Affectors::AreaAffector>();
    Engine::SphereCollider& trigger = root.AddComponent<Engine::SphereCollider>();
    trigger.SetRadius(BuildingPrefabs::kDirtRadius);
    trigger.SetIsTrigger(true);
    GameObject& patch = PrefabParts::MeshChild(root, "Patch", BuildingLooks::kDirt, {0, 0.02f, 0});
    patch.transform().SetLocalScale({BuildingPrefabs::kDirtRadius * 2, 1, BuildingPrefabs::kDirtRadius * 2});
    ParticleLook dust;
    dust.color = {0.45f, 0.33f, 0.2f, 0.8f};
    dust.size = 0.5f;
    dust.speed = 0.3f;
    dust.lifetime = 1.5f;
    dust.rate = 8.0f;
    dust.radius = BuildingPrefabs::kDirtRadius * 0.8f;
    Engine::ParticleSystem& system = PrefabParts::Effect(root, "Dust", dust, {0, 0.2f, 0});
    system.playOnAwake = true;
    system.gameObject().SetActive(true);
    area.effects.push_back(&system);
}

void RegisterOnce(const std::string& name, Engine::Prefab::Builder builder) {
    if (!Engine::PrefabRegistry::Contains(name))
        Engine::PrefabRegistry::Register(Engine::Prefab(name, std::move(builder)));
}

}  // namespace

std::string BuildingPrefabs::PrefabName(BuildingType type) { return "Building/" + EnumText(type); }
std::string BuildingPrefabs::CastlePrefabName(Torvane::Race race) { return "Castle/" + EnumText(race); }

std::vector<std::string> BuildingPrefabs::LevelShotNames(BuildingType type) { return RowOf(type).shots; }

std::string BuildingPrefabs::CastleProjectileName(Torvane::Race race) {
    for (const CastleRow& row : kCastles)
        if (row.race == race) return row.projectile;
    throw std::invalid_argument(
        fmt::format("BuildingPrefabs::CastleProjectileName: race {} has no castle", EnumText(race)));
}

void BuildingPrefabs::Register() {
    BuildingLooks::RegisterAll();
    RegisterOnce(kBlastPrefab, [](GameObject& root) {
        BuildBurst(root, {1.0f, 0.55f, 0.15f, 1}, {0.3f, 0.3f, 0.3f, 1});
    });
    RegisterOnce(kGoldBurstPrefab, [](GameObject& root) { BuildBurst(root, {1.0f, 0.85f, 0.3f, 1}, {1, 1, 0.7f, 1}); });
    RegisterOnce(kDirtPrefab, BuildDirt);
    for (const TypeRow& row : Rows()) {
        const std::string prefab = PrefabName(row.type);
        RegisterOnce(prefab, [prefab, &row](GameObject& root) { BuildBuilding(root, prefab, row); });
    }
    for (const CastleRow& row : kCastles) {
        const std::string prefab = CastlePrefabName(row.race);
        RegisterOnce(prefab, [prefab, row](GameObject& root) { BuildCastle(root, prefab, row); });
    }
}

Color BuildingTeamColor::ColorOf(Torvane::Team side) { return UnitTeamColor::ColorOf(side); }

void BuildingTeamColor::Awake() {
    if (building) {
        building->OnReady.Subscribe(Engine::Delegate(this, &BuildingTeamColor::OnBuildingReady));
        subscribedToReady = true;
    }
}

void BuildingTeamColor::Start() {
    if (!building) {
        // A castle: its creator put it on its side's layer before its first frame.
        const int layer = gameObject().layer();
        if (layer == static_cast<int>(Torvane::Team::Team1) || layer == static_cast<int>(Torvane::Team::Team2))
            Apply(static_cast<Torvane::Team>(layer));
        return;
    }
    Core::EventsBus::EventBusController::I().Bus().Subscribe<Events::BuildingUpgradedEvent>(
        Engine::Delegate(this, &BuildingTeamColor::OnUpgraded));
    subscribedToUpgrades = true;
}

void BuildingTeamColor::OnDestroy() {
    if (subscribedToReady && building)
        building->OnReady.Unsubscribe(Engine::Delegate(this, &BuildingTeamColor::OnBuildingReady));
    if (subscribedToUpgrades)
        Core::EventsBus::EventBusController::I().Bus().Unsubscribe<Events::BuildingUpgradedEvent>(
            Engine::Delegate(this, &BuildingTeamColor::OnUpgraded));
}

void BuildingTeamColor::Apply(Torvane::Team side) {
    if (team) team->material().SetColor(ColorOf(side));
}

void BuildingTeamColor::OnBuildingReady() {
    const int layer = gameObject().layer();
    Apply(layer == static_cast<int>(Torvane::Team::Team2) ? Torvane::Team::Team2 : Torvane::Team::Team1);
}

void BuildingTeamColor::OnUpgraded(const Events::BuildingUpgradedEvent& event) {
    if (event.building != building || !body || !team) return;
    const std::string mesh = BuildingLooks::TeamMeshName(body->meshName());
    if (auto* filter = team->GetComponent<Engine::MeshFilter>(); filter && Engine::ProceduralMesh::Find(mesh))
        filter->SetMesh(mesh);
}

void RegisterBuildingPrefabs() { BuildingPrefabs::Register(); }

}  // namespace Torvane::Content
