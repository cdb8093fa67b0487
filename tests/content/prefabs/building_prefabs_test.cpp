/*
 * Makes the shipped buildings and castles from their templates inside a battle sandbox and checks
 * their wiring, their looks for each level and side, and what some of them do when they fight or
 * break. SetUp builds the scene and runs one frame, after which a test either creates a building
 * straight from its configuration, as it is before placement, or places it on a site for a team
 * and reads the result, often after further steps. Several tests end by asking for an empty error
 * log, which catches faults that no single check looks for. The last test needs no scene and
 * covers names and refused arguments.
 */
#include "content/prefabs/building_prefabs.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "buildings/attacking_building.h"
#include "buildings/building.h"
#include "buildings/building_attack.h"
#include "buildings/building_behavior.h"
#include "buildings/building_health_bar.h"
#include "buildings/building_stats.h"
#include "buildings/castle.h"
#include "buildings/damageable_building.h"
#include "buildings/melee_building_attack.h"
#include "buildings/range_building_attack.h"
#include "content/harness/sandbox_fixture.h"
#include "content/looks/building_looks.h"
#include "data/asset_check.h"
#include "data/base_castle_config.h"
#include "data/effect_config.h"
#include "data/projectile_config.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/core/transform.h"
#include "projectiles/area_affector.h"
#include "projectiles/blow_barrel.h"
#include "projectiles/dirt_barrel.h"
#include "projectiles/gold_barrel.h"
#include "ui/building_level_label.h"
#include "ui/building_upgrade_arrow.h"
#include "units/agent.h"
#include "buildings/unit_spawn.h"

namespace Torvane::Content {
namespace {

using Config::BuildingType;
using Config::BuildingUpgradeNode;
using Engine::GameObject;

// Base of the sandbox tests. Its helpers reach into an object through the child names that
// BuildingPrefabs declares, so the tests follow the templates when a name changes there.
class BuildingPrefabsTest : public Testing::SandboxFixture {
protected:
    void SetUp() override {
        SandboxFixture::SetUp();
        scene = BattleSandbox::Build();
        // One frame passes before a test touches the scene, so the first updates of the sandbox's
        // own objects are over by then.
        Step(1);
    }

    // Gives null when there is no child of that name. ViewMesh and TeamParts use the result
    // directly, so they are meant for objects that are known to have a view.
    static GameObject* ChildOf(Engine::Component& component, const char* name) {
        Engine::Transform* child = component.transform().Find(name);
        return child ? &child->gameObject() : nullptr;
    }

    // Name of the mesh on the view child at this moment. An upgrade changes it, so it tells which
    // level's look is showing.
    static std::string ViewMesh(Building& building) {
        return ChildOf(building, BuildingPrefabs::kView)->GetComponent<Engine::MeshFilter>()->meshName();
    }
    // Takes any component as owner, so it serves castles as well as buildings. The team parts hang
    // below the view, not directly below the owner.
    static GameObject& TeamParts(Engine::Component& owner) {
        return ChildOf(owner, BuildingPrefabs::kView)->transform().Find(BuildingPrefabs::kTeamParts)->gameObject();
    }
    // Colour of the team parts alone; the body's material is a separate matter, checked through
    // the renderers.
    static Engine::Color TeamTint(Engine::Component& owner) {
        return TeamParts(owner).GetComponent<Engine::MeshRenderer>()->material().color();
    }

    /// Lit crowns and all crowns over the building.
    static std::pair<int, int> LitCrowns(Building& building) {
        // The label is held through a more general type, so the cast is needed to reach the
        // crowns. Whether a crown is lit is read from its object's name: "CrownOn" counts as lit,
        // any other name only towards the total. A Tent at level 1 gives {1, 5}.
        auto* label = dynamic_cast<UI::BuildingLevelLabel*>(building.levelLabel);
        int lit = 0, all = 0;
        for (const auto& crown : label->CrownsList()) {
            ++all;
            if (crown->name == "CrownOn") ++lit;
        }
        return {lit, all};
    }

    // True as soon as this node or one below it names a unit. Looking at the root alone would not
    // do, because a building may begin to produce only after an upgrade, while its template has to
    // carry the spawn part from the start.
    static bool AnyLevelProduces(const BuildingUpgradeNode& node) {
        if (node.Config.Unit.get()) return true;
        for (const BuildingUpgradeNode& child : node.Nodes)
            if (AnyLevelProduces(child)) return true;
        return false;
    }

    BattleSandboxScene scene;
};

// Every building configuration the game ships makes its template, and the template carries
// what its type needs, without a single error.
TEST_F(BuildingPrefabsTest, EveryShippedBuildingMakesAWiredTemplate) {
    // The loop would pass without a word over an asset that failed to load, so the count is fixed
    // first. Shipping another building means raising this number.
    ASSERT_EQ(AllBuildings().size(), 15u);
    for (Config::BaseBuildingConfig* config : AllBuildings()) {
        SCOPED_TRACE(config->assetName());
        // The asset names its template as text, and that text must equal the name worked out from
        // the building's type, so the two can't drift apart.
        EXPECT_EQ(config->templatePrefab, BuildingPrefabs::PrefabName(config->buildingType));
        auto* building = config->CreateAs<Building>();
        ASSERT_NE(building, nullptr);
        EXPECT_EQ(building->Lvl(), 1);
        EXPECT_EQ(building->gameObject().tag, "Building");
        ASSERT_NE(building->col, nullptr);
        EXPECT_TRUE(building->col->isTrigger());  // in hand it only feels what it touches
        EXPECT_NE(building->GetComponent<Engine::LocalAvoidance>(), nullptr);
        ASSERT_NE(building->behavior, nullptr);
        ASSERT_FALSE(building->behavior->renderers.empty());
        // The first renderer shows the body. On a new building it must carry the first mesh of the
        // tree's root node, which is the look of level 1.
        EXPECT_EQ(building->behavior->renderers[0]->GetComponent<Engine::MeshFilter>()->meshName(),
                  config->levelUpgradesTree.Config.renderers.at(0));
        EXPECT_NE(building->behavior->shadow, nullptr);
        // There are two shadows and one is in use at a time: the reversed one starts switched off
        // and takes over when the computer's building is placed.
        ASSERT_NE(building->behavior->reversedShadow, nullptr);
        EXPECT_FALSE(building->behavior->reversedShadow->activeSelf());
        ASSERT_NE(building->spawnPoint, nullptr);
        // Half the collider's depth is the front edge of the site: for a depth of 4 the spawn
        // point has to lie beyond 2. The static_cast relies on the collider being a box in every
        // template.
        EXPECT_GT(building->spawnPoint->localPosition().z,
                  static_cast<Engine::BoxCollider*>(building->col)->size().z / 2);  // in front of the site
        ASSERT_NE(building->stats, nullptr);
        // Read with no step since creation, so the health of level 1 must already be set when
        // CreateAs returns.
        EXPECT_EQ(building->stats->MaxHp(), config->levelUpgradesTree.Config.MaxHp);
        ASSERT_NE(building->healthBar, nullptr);
        EXPECT_NE(building->healthBar->progressBar, nullptr);
        EXPECT_NE(building->destroySource, nullptr);
        ASSERT_NE(building->selectCircle, nullptr);
        EXPECT_FALSE(building->selectCircle->activeSelf());
        EXPECT_NE(building->GetComponent<DamageableBuilding>(), nullptr);
        EXPECT_NE(dynamic_cast<UI::BuildingLevelLabel*>(building->levelLabel), nullptr);
        EXPECT_NE(dynamic_cast<BuildingUpgradeArrow*>(building->UpgradeArrow()), nullptr);
        // Has to agree in both directions: a tree with a unit at some level needs the spawn part,
        // and a tree without one must not have it.
        EXPECT_EQ(building->Spawn() != nullptr, AnyLevelProduces(config->levelUpgradesTree));

        const BuildingType type = config->buildingType;
        auto* tower = dynamic_cast<AttackingBuilding*>(building);
        // Works both ways as well: a type with a gun must come as an attacking building, and a
        // type without one must not.
        EXPECT_EQ(tower != nullptr, BuildingLooks::HasGun(type));
        if (tower) {
            ASSERT_NE(tower->buildingAttack, nullptr);
            EXPECT_NE(tower->gun, nullptr);
            EXPECT_NE(tower->gunHandle, nullptr);
            EXPECT_TRUE(tower->immortalMaterial.has_value());
            const auto shots = BuildingPrefabs::LevelShotNames(type);
            // One shot per level, so index i below belongs to level i + 1. A shorter list would
            // leave the upper levels without a shot.
            ASSERT_EQ(static_cast<int>(shots.size()), config->GetMaxLevels());
            // Ranged towers hold projectile configurations and melee towers effect configurations,
            // but both are compared with the same list of names in level order. An attack that is
            // neither fails at the second cast.
            if (auto* range = dynamic_cast<RangeBuildingAttack*>(tower->buildingAttack)) {
                EXPECT_NE(range->launchPoint, nullptr);
                ASSERT_EQ(range->projectileConfigs.size(), shots.size());
                for (std::size_t i = 0; i < shots.size(); ++i) {
                    ASSERT_NE(range->projectileConfigs[i], nullptr) << i;
                    EXPECT_EQ(range->projectileConfigs[i]->assetName(), shots[i]);
                }
            } else {
                auto* melee = dynamic_cast<MeleeBuildingAttack*>(tower->buildingAttack);
                ASSERT_NE(melee, nullptr);
                EXPECT_NE(melee->animator, nullptr);
                ASSERT_EQ(melee->effectConfigs.size(), shots.size());
                for (std::size_t i = 0; i < shots.size(); ++i) {
                    ASSERT_NE(melee->effectConfigs[i], nullptr) << i;
                    EXPECT_EQ(melee->effectConfigs[i]->assetName(), shots[i]);
                }
            }
        }
        // Each of the three barrel types has a component of its own that names the template of
        // what it leaves behind when it breaks, and the name must not be empty.
        if (type == BuildingType::GoldBarrel) {
            auto* barrel = building->GetComponent<Buildings::GoldBarrel>();
            ASSERT_NE(barrel, nullptr);
            EXPECT_FALSE(barrel->destroyEffectTemplate.empty());
        }
        if (type == BuildingType::BlowBarrel) {
            auto* barrel = building->GetComponent<Buildings::BlowBarrel>();
            ASSERT_NE(barrel, nullptr);
            EXPECT_FALSE(barrel->destroyEffectTemplate.empty());
        }
        if (type == BuildingType::DirtBarrel) {
            auto* barrel = building->GetComponent<Buildings::DirtBarrel>();
            ASSERT_NE(barrel, nullptr);
            EXPECT_FALSE(barrel->dirtTemplate.empty());
        }
    }
    // The buildings made in the loop are all still in the scene here and run two frames together,
    // so errors from their first updates reach the log too, not only those from their creation.
    Step(2);
    EXPECT_EQ(LoggedErrors(), "");
}

// The assets name a look per level; each must be registered, with its team parts, and each
// level must look different from the one below it.
TEST_F(BuildingPrefabsTest, EveryLevelOfEveryTreeHasARegisteredLookThatDiffersFromTheLevelBelow) {
    for (Config::BaseBuildingConfig* config : AllBuildings()) {
        SCOPED_TRACE(config->assetName());
        // The looks and the asset each keep their own idea of how many levels a type has; this
        // holds them together.
        EXPECT_EQ(BuildingLooks::MaxLevel(config->buildingType), config->GetMaxLevels());
        // Walks the tree with a stack of its own instead of recursion. The order of visits doesn't
        // matter, because each node is compared with its children at the moment it is taken off
        // the stack.
        std::vector<const BuildingUpgradeNode*> open{&config->levelUpgradesTree};
        while (!open.empty()) {
            const BuildingUpgradeNode* node = open.back();
            open.pop_back();
            for (const BuildingUpgradeNode& child : node->Nodes) open.push_back(&child);
            for (const std::string& mesh : node->Config.renderers) {
                SCOPED_TRACE(mesh);
                const auto* body = Engine::ProceduralMesh::Find(mesh);
                ASSERT_NE(body, nullptr);
                // The team parts are a second mesh found by a name made from the body's:
                // "Mesh/Building/Tent/2" leads to "Mesh/Building/Tent/2/Team".
                EXPECT_NE(Engine::ProceduralMesh::Find(BuildingLooks::TeamMeshName(mesh)), nullptr);
                EXPECT_GT(body->Generate().vertexCount(), 0u);
            }
            for (const BuildingUpgradeNode& child : node->Nodes) {
                const auto lower = Engine::ProceduralMesh::Find(node->Config.renderers.at(0))->Generate();
                const auto upper = Engine::ProceduralMesh::Find(child.Config.renderers.at(0))->Generate();
                // Equal vertex counts alone don't make two looks the same, so the positions decide
                // in that case. Only shape counts: a level that differed from the one below in
                // nothing but colour would fail.
                EXPECT_TRUE(lower.vertexCount() != upper.vertexCount() || lower.positions != upper.positions)
                    << child.Config.renderers.at(0) << " looks like the level below";
            }
        }
    }
}

TEST_F(BuildingPrefabsTest, AnUpgradeSwapsTheLookAndItsTeamParts) {
    Config::BaseBuildingConfig& tent = BuildingAsset("Tent");
    Building* building = BattleSandbox::PlaceBuilding(tent, Team::Team1, SandboxLayout::BuildingSite(Team::Team1, 0));
    ASSERT_NE(building, nullptr);
    Step(1);
    EXPECT_EQ(ViewMesh(*building), "Mesh/Building/Tent/1");
    EXPECT_EQ(LitCrowns(*building), (std::pair<int, int>{1, 5}));
    // No step runs between the upgrade and the checks below, so the body, the crowns and the team
    // parts must all have changed by the time the call returns.
    ASSERT_TRUE(building->UpgradeBuilding(0));
    EXPECT_EQ(ViewMesh(*building), "Mesh/Building/Tent/2");
    // The upgrade lights one more crown, while the total stays at five.
    EXPECT_EQ(LitCrowns(*building), (std::pair<int, int>{2, 5}));
    EXPECT_EQ(TeamParts(*building).GetComponent<Engine::MeshFilter>()->meshName(), "Mesh/Building/Tent/2/Team");
    EXPECT_EQ(LoggedErrors(), "");
}

TEST_F(BuildingPrefabsTest, PlacementPaintsTheSideAndTheComputersBuildingTurnsWithItsShadow) {
    Config::BaseBuildingConfig& tent = BuildingAsset("Tent");
    Building* user = BattleSandbox::PlaceBuilding(tent, Team::Team1, SandboxLayout::BuildingSite(Team::Team1, 0));
    Building* bot = BattleSandbox::PlaceBuilding(tent, Team::Team2, SandboxLayout::BuildingSite(Team::Team2, 0));
    ASSERT_TRUE(user && bot);
    Step(1);
    EXPECT_EQ(TeamTint(*user), BuildingTeamColor::ColorOf(Team::Team1));
    // The same configuration was used for both buildings, so the difference in colour can come
    // only from the team given at placement.
    EXPECT_EQ(TeamTint(*bot), BuildingTeamColor::ColorOf(Team::Team2));
    // The template's collider starts as a trigger, as the wiring test shows; placing the building
    // is what makes it solid.
    EXPECT_FALSE(user->col->isTrigger());
    EXPECT_TRUE(user->behavior->shadow->activeSelf());
    // The computer's building swaps its shadows as a pair. Were only one of the two switched, it
    // would show both or none.
    EXPECT_FALSE(bot->behavior->shadow->activeSelf());
    EXPECT_TRUE(bot->behavior->reversedShadow->activeSelf());
    // Both spawn points lie between the building and the enemy.
    EXPECT_GT(user->spawnPoint->position().z, user->transform().position().z);
    // Team1 faces towards larger z and Team2 towards smaller z, hence the opposite comparison.
    EXPECT_LT(bot->spawnPoint->position().z, bot->transform().position().z);
}

TEST_F(BuildingPrefabsTest, TheComputersTowerTakesItsOwnLookAndTheUsersKeepsTheTemplates) {
    Config::BaseBuildingConfig& mage = BuildingAsset("MageTower");
    auto* user = dynamic_cast<AttackingBuilding*>(
        BattleSandbox::PlaceBuilding(mage, Team::Team1, SandboxLayout::BuildingSite(Team::Team1, 0)));
    auto* bot = dynamic_cast<AttackingBuilding*>(
        BattleSandbox::PlaceBuilding(mage, Team::Team2, SandboxLayout::BuildingSite(Team::Team2, 0)));
    ASSERT_TRUE(user && bot);
    // The order of the renderers matters: the first takes the material for the tower, the second
    // the other one. Reordering them in the template would put each material on the wrong part.
    EXPECT_EQ(bot->behavior->renderers[0]->material(), *bot->immortalTowerMaterial);
    EXPECT_EQ(bot->behavior->renderers[1]->material(), *bot->immortalMaterial);
    // The material is set on the user's tower as well, but must not be applied there, since both
    // sides share one template.
    EXPECT_NE(user->behavior->renderers[0]->material(), *user->immortalTowerMaterial);
}

// The hammer's strike lands through its animation's hit event, so this shows the template's
// animator is wired to the attack.
TEST_F(BuildingPrefabsTest, TheHammerTowerStrikesAnEnemyThroughItsAnimation) {
    Config::BaseBuildingConfig& hammer = BuildingAsset("Hammer");
    const Engine::Vector3 site = SandboxLayout::BuildingSite(Team::Team1, 0);
    ASSERT_NE(BattleSandbox::PlaceBuilding(hammer, Team::Team1, site), nullptr);
    Config::BaseUnitConfig* skeleton = GameAssets::I().Find<Config::BaseUnitConfig>("Skeleton1");
    ASSERT_NE(skeleton, nullptr);
    auto* enemy = dynamic_cast<Unit*>(skeleton->Create(Team::Team2));
    ASSERT_NE(enemy, nullptr);
    // Straight in front of the Team1 building, 2.5 units along its facing direction, so the enemy
    // starts close by and need not walk up first.
    enemy->transform().SetPosition(site + Engine::Vector3{0, 0, 2.5f});
    enemy->agent->Disable();  // its crowd body follows the new position
    enemy->agent->Enable();
    // The unit was made directly from its configuration, so the test announces it itself;
    // listeners that keep track of units learn of it through this event.
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(*enemy));
    const float full = enemy->DamageBehaviour()->HP();
    // At 60 steps a second this is one and a half seconds, time for a swing to reach its hit
    // event. The check below asks only for some loss of health, not for an amount.
    Step(90);
    EXPECT_LT(enemy->DamageBehaviour()->HP(), full);
}

TEST_F(BuildingPrefabsTest, ABrokenDirtBarrelLeavesDirtForItsLevelsDelay) {
    Config::BaseBuildingConfig& dirt = BuildingAsset("DirtBarrel");
    Building* barrel = BattleSandbox::PlaceBuilding(dirt, Team::Team1, SandboxLayout::BuildingSite(Team::Team1, 0));
    ASSERT_NE(barrel, nullptr);
    Step(1);
    // One outsized hit breaks the barrel at once, so the scene needs no enemy.
    barrel->Damageable()->TakeDamage(100000.0f);
    Step(1);
    auto areas = Engine::World::FindObjectsOfType<Affectors::AreaAffector>();
    ASSERT_EQ(areas.size(), 1u);
    // The dirt stays as long as the Delay of the tree's root node says, because the barrel was
    // broken at level 1. The value is converted to float for the comparison.
    EXPECT_EQ(areas[0]->Duration(), static_cast<float>(dirt.levelUpgradesTree.Config.Delay));
    // The area is aimed at the other side: a barrel of Team1 leaves dirt meant for Team2.
    EXPECT_EQ(areas[0]->TargetTeam, Team::Team2);
}

TEST_F(BuildingPrefabsTest, ABlownBarrelsBlastGoesAwayAfterItHasPlayed) {
    Config::BaseBuildingConfig& blow = BuildingAsset("BlowBarrel");
    Building* barrel = BattleSandbox::PlaceBuilding(blow, Team::Team1, SandboxLayout::BuildingSite(Team::Team1, 0));
    ASSERT_NE(barrel, nullptr);
    Step(1);
    barrel->Damageable()->TakeDamage(100000.0f);
    Step(1);
    // Counts objects by exact name over the whole world, so a count of 1 and later 0 follows a
    // single blast from its appearance to its removal.
    auto named = [](const char* name) {
        int count = 0;
        for (Engine::Transform* t : Engine::World::FindObjectsOfType<Engine::Transform>(true))
            if (t->gameObject().name == name) ++count;
        return count;
    };
    EXPECT_EQ(named(BuildingPrefabs::kBlastPrefab), 1);
    // The lifetime is in seconds and a second has 60 steps; the product is cut to a whole number
    // and 5 steps are added as slack. A lifetime of 2 would give 125 steps.
    Step(static_cast<int>(BuildingPrefabs::kEffectLifetime * 60) + 5);
    EXPECT_EQ(named(BuildingPrefabs::kBlastPrefab), 0);
}

TEST_F(BuildingPrefabsTest, BothCastlesMakeAWiredCastleThatTakesItsSide) {
    for (Torvane::Race race : {Torvane::Race::Kingdom, Torvane::Race::Immortals}) {
        for (Team team : {Team::Team1, Team::Team2}) {
            SCOPED_TRACE(BuildingPrefabs::CastlePrefabName(race) + (team == Team::Team1 ? " Team1" : " Team2"));
            Castle* castle = BattleSandbox::CreateCastle(race, team, CastleStats());
            ASSERT_NE(castle, nullptr);
            EXPECT_EQ(castle->gameObject().name, BuildingPrefabs::CastlePrefabName(race));
            EXPECT_NE(castle->collider, nullptr);
            EXPECT_NE(castle->obstacle, nullptr);
            ASSERT_NE(castle->projectileConfig, nullptr);
            EXPECT_EQ(castle->projectileConfig->assetName(), BuildingPrefabs::CastleProjectileName(race));
            ASSERT_NE(castle->launchPoint, nullptr);
            EXPECT_GT(castle->launchPoint->position().y, 3.0f);
            ASSERT_EQ(castle->meshRenderers.size(), 1u);
            // The castle's configuration gives its material by name, so names are compared here
            // rather than whole materials.
            EXPECT_EQ(castle->meshRenderers[0]->material().name, castle->Config()->Material());
            EXPECT_EQ(castle->HP(), 4000.0f);
            EXPECT_EQ(castle->Team(), team);
            ASSERT_NE(castle->shadowObject, nullptr);
            // The computer's castle mirrors its shadow.
            EXPECT_EQ(castle->shadowObject->transform().localPosition().x > 0, team == Team::Team1);
            Step(1);
            // Read after the step above, unlike the checks before it, which already hold on the
            // castle as created.
            EXPECT_EQ(TeamTint(*castle), BuildingTeamColor::ColorOf(team));
            auto* bar = castle->GetComponentInChildren<BuildingHealthBar>(true);
            ASSERT_NE(bar, nullptr);
            EXPECT_FALSE(bar->canvas->enabled());  // until the first hit
            castle->TakeDamage(100.0f);
            EXPECT_TRUE(bar->canvas->enabled());
            // 4000 less the hit of 100 leaves 3900, so the bar stands at 0.975. No step runs after
            // the hit, so showing the bar and filling it both happen within TakeDamage.
            EXPECT_FLOAT_EQ(bar->progressBar->fillAmount(), 3900.0f / 4000.0f);
            // Removed at once, so the next round starts without this castle and no two castles of
            // the loop stand in the world together.
            Engine::World::DestroyImmediate(&castle->gameObject());
        }
    }
    EXPECT_EQ(LoggedErrors(), "");
}

// What `torvane --check-data` sees once the building templates are registered: every
// template a building or castle asset names exists.
TEST_F(BuildingPrefabsTest, TheShippedAssetsNameOnlyRegisteredBuildingAndCastlePrefabs) {
    Data::AssetCheckOptions options;
    options.assetsRoot = Testing::SourceDir() / "assets";
    options.registerKinds = RegisterGameAssetKinds;
    options.checkPrefabs = true;
    const Data::AssetCheckResult result = Data::CheckAssets(options);
    for (const auto& fault : result.faults) ADD_FAILURE() << fault.ToString();
}

// Runs without the sandbox, as these calls only make names or throw. For Tent, 0 lies below the
// first level and 6 is one more than its row of five crowns, while BallistaAngar already refuses
// 2. Race::None has no castle look. The names follow fixed patterns: a mesh ends in type and
// level, a building template in its type, a castle template in its race. Assets spell these names
// out, so a changed pattern would break them.
TEST(BuildingLooks, LevelsOutsideATypesLooksAreRefused) {
    EXPECT_THROW(BuildingLooks::Register(BuildingType::Tent, 0), std::invalid_argument);
    EXPECT_THROW(BuildingLooks::Register(BuildingType::Tent, 6), std::invalid_argument);
    EXPECT_THROW(BuildingLooks::Register(BuildingType::BallistaAngar, 2), std::invalid_argument);
    EXPECT_THROW(BuildingLooks::RegisterCastle(Torvane::Race::None), std::invalid_argument);
    EXPECT_EQ(BuildingLooks::MeshName(BuildingType::Graveyard, 4), "Mesh/Building/Graveyard/4");
    EXPECT_EQ(BuildingPrefabs::PrefabName(BuildingType::RocketScience), "Building/RocketScience");
    EXPECT_EQ(BuildingPrefabs::CastlePrefabName(Torvane::Race::Immortals), "Castle/Immortals");
}

}  // namespace
}  // namespace Torvane::Content
