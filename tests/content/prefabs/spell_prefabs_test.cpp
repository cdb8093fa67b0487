/*
 * Instantiates spell templates from the prefab registry and checks that they are wired to the
 * right components, assets and sibling templates. Before a test body runs, the fixture registers
 * the spell templates on top of the base fixture's setup and puts a GameContext holding the loaded
 * spell configurations into the world. Tests then get objects through Make, which looks a name up
 * in the registry and instantiates what it finds. References are compared by pointer, so a field
 * must hold the registered template or loaded asset itself.
 */
#include "content/prefabs/spell_prefabs.h"

#include <string>

#include <gtest/gtest.h>

#include "battle_prefabs_fixture.h"
#include "content/prefabs/battle_prefabs.h"
#include "data/asset_kinds.h"
#include "data/game_config_data.h"
#include "data/local_xml_game_config_provider.h"
#include "data/spell_asset.h"
#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/animation/particle_system.h"
#include "engine/core/prefab_registry.h"
#include "engine/render/projector.h"
#include "engine/physics/sphere_collider.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "match/game_context.h"
#include "player/arrows_spell.h"
#include "player/cold_bolt_spell.h"
#include "player/coruption_spell.h"
#include "player/defense_spell.h"
#include "player/lighthing_spell.h"
#include "player/meteor_spell.h"
#include "player/spell_pointer.h"
#include "projectiles/building_stop_affect.h"
#include "projectiles/defense_spell_effect.h"
#include "projectiles/effect_kinds.h"
#include "projectiles/meteor_projectile.h"
#include "projectiles/periodic_area_affector.h"
#include "projectiles/projectile_kinds.h"
#include "projectiles/radius_affector.h"
#include "projectiles/unit_defense_effect.h"
#include "support/paths.h"
#include "units/unit_kinds.h"

namespace Torvane::Content {
namespace {

using Engine::GameObject;

// The shipped assets and documents, every battle template and the spell templates.
class SpellPrefabsTest : public Testing::BattlePrefabsFixture {
protected:
    void SetUp() override {
        BattlePrefabsFixture::SetUp();
        // A fatal assertion only returns from the function it stands in, so a failure in the base
        // SetUp has to be checked here before going on.
        if (HasFatalFailure()) return;
        RegisterSpellPrefabs();

        Data::GameConfigData config;
        auto spells = Services::LocalXMLGameConfigProvider::LoadSpellConfigs(Services::LocalXMLGameConfigProvider::kSpellDefaultsFolder);
        ASSERT_TRUE(spells);
        config.SpellsConfigsData = spells;
        // The context is created last, once the configurations are known to be loaded, and it must
        // exist before a test instantiates a spell.
        Engine::World::CreateGameObject("GameContext").AddComponent<GameContext>().SetGameConfig(std::move(config));
    }

    // Throws on an unknown name because ASSERT macros need a void function and this one returns a
    // reference. The exception fails the calling test and carries the missing name.
    static GameObject& Make(const char* prefab) {
        const Engine::Prefab* found = Engine::PrefabRegistry::Find(prefab);
        if (!found) throw std::logic_error(std::string("not registered: ") + prefab);
        return Engine::World::Instantiate(*found);
    }
};

TEST_F(SpellPrefabsTest, EveryShippedSpellAssetNamesATemplateWhoseSpellHasItsTypeAndItsNumbers) {
    const auto assets = GameAssets::I().All<Engine::RecordAsset<SpellAsset>>();
    // Pins the number of shipped spells. Without it an empty asset list would skip the loop and
    // the test would pass having checked nothing.
    ASSERT_EQ(assets.size(), 6u);
    for (const auto* asset : assets) {
        const SpellAsset& spellAsset = asset->record;
        SCOPED_TRACE(spellAsset.Spell);
        // Opened before Make, so errors logged while the template is being instantiated are caught
        // as well, and reopened for each asset so they are reported under the right spell.
        Engine::LogCapture log;
        GameObject& object = Make(spellAsset.Spell.c_str());
        auto* spell = object.GetComponent<Spells::Spell>();
        ASSERT_NE(spell, nullptr);
        // The type is stated twice, in the asset record and in the spell component the template
        // builds, and the two must agree.
        EXPECT_EQ(spell->SpellType(), spellAsset.SpellType);
        EXPECT_GT(spell->ManaCost(), 0);
        EXPECT_GT(spell->Radius(), 0.0f);
        EXPECT_TRUE(log.Errors().empty()) << (log.Errors().empty() ? "" : log.Errors()[0]);
    }
}

TEST_F(SpellPrefabsTest, TheVolleyAndTheLightningCarryTheirLooksOnHiddenOrigins) {
    auto& volley = *Make(SpellPrefabs::kVolley).GetComponent<Spells::ArrowsSpell>();
    ASSERT_NE(volley.origin, nullptr);
    // The origin is the parent of the looks and has to start inactive, otherwise the effects would
    // show as soon as the spell object exists.
    EXPECT_FALSE(volley.origin->activeSelf());
    EXPECT_EQ(volley.effects.size(), 2u);
    // The size check above says nothing about the entries, so each slot is checked for null
    // separately.
    for (auto* effect : volley.effects) ASSERT_NE(effect, nullptr);
    ASSERT_NE(volley.hitAudio, nullptr);
    EXPECT_NE(volley.hitAudio->clip(), nullptr);

    auto& lightning = *Make(SpellPrefabs::kLightning).GetComponent<Spells::LighthingSpell>();
    ASSERT_NE(lightning.origin, nullptr);
    EXPECT_FALSE(lightning.origin->activeSelf());
    EXPECT_EQ(lightning.effects.size(), 2u);
    EXPECT_FLOAT_EQ(lightning.soundDelay, 0.5f);
}

TEST_F(SpellPrefabsTest, TheSpellsPointAtTheirAreasAndConfigurations) {
    auto& meteor = *Make(SpellPrefabs::kMeteor).GetComponent<Spells::MeteorSpell>();
    // Pointer comparison: the spell must refer to the loaded asset, not to an equal copy of it.
    EXPECT_EQ(meteor.meteorConfig, GameAssets::I().Find<MeteorProjectileConfig>("MeteorProjectile"));
    EXPECT_GT(meteor.startOffset.y, 0.0f);
    EXPECT_FLOAT_EQ(meteor.startOffset.x, 0.0f);  // straight down: the blast centres on the point
    EXPECT_FLOAT_EQ(meteor.startOffset.z, 0.0f);

    auto& bolt = *Make(SpellPrefabs::kColdBolt).GetComponent<Spells::ColdBoltSpell>();
    // Holds the template and not an instance, so the expected value comes from the registry and
    // nothing has to be spawned to compare it.
    EXPECT_EQ(bolt.coldTemplate, Engine::PrefabRegistry::Find(SpellPrefabs::kColdAffector));
    auto& corruption = *Make(SpellPrefabs::kCorruptionArea).GetComponent<Spells::CoruptionSpell>();
    EXPECT_EQ(corruption.periodicAreaAffector, Engine::PrefabRegistry::Find(SpellPrefabs::kCorruptionAffector));
    auto& defence = *Make(SpellPrefabs::kDefenceArea).GetComponent<Spells::DefenseSpell>();
    EXPECT_EQ(defence.radiusAffectorTemplate, Engine::PrefabRegistry::Find(SpellPrefabs::kDefenceAffector));
    EXPECT_EQ(defence.defenseSpellEffectTemplate, Engine::PrefabRegistry::Find(SpellPrefabs::kDefenceFlash));
    EXPECT_EQ(defence.unitDefensEffectConfig, GameAssets::I().Find<Config::UnitDefensEffectConfig>("UnitDefenseEffect"));
}

TEST_F(SpellPrefabsTest, TheAreasCarryTheirAffectorsAndLooks) {
    GameObject& cloud = Make(SpellPrefabs::kCorruptionAffector);
    auto* trigger = cloud.GetComponent<Engine::SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    // The cloud's sphere marks out an area, so it must be a trigger and not a solid collider.
    EXPECT_TRUE(trigger->isTrigger());
    auto* area = cloud.GetComponent<Affectors::PeriodicAreaAffector>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->effects.size(), 2u);
    // The template brings no stat modifiers of its own; an instance starts with an empty list.
    EXPECT_TRUE(area->statModifiers.empty());

    EXPECT_NE(Make(SpellPrefabs::kDefenceAffector).GetComponent<Affectors::RadiusAffector>(), nullptr);

    auto* cold = Make(SpellPrefabs::kColdAffector).GetComponent<BuildingStopAffect>();
    ASSERT_NE(cold, nullptr);
    EXPECT_EQ(cold->particles.size(), 2u);
    // The null test comes first in the condition, so an empty slot fails the expectation instead
    // of being dereferenced. Unlike the hidden origins of the volley and the lightning, these
    // systems must be active from the start.
    for (auto* system : cold->particles) EXPECT_TRUE(system && system->gameObject().activeSelf());

    auto* flash = Make(SpellPrefabs::kDefenceFlash).GetComponent<Effects::DefenseSpellEffect>();
    ASSERT_NE(flash, nullptr);
    EXPECT_NE(flash->particleSystem, nullptr);
}

TEST_F(SpellPrefabsTest, ThePointerProjectsDownFromAboveItsPoint) {
    GameObject& object = Make(SpellPrefabs::kPointer);
    // Moved after instantiation and kept at y = 0, so the height read below is the lens's offset
    // above the pointer, and a lens that did not follow its parent in x and z is left to other
    // checks.
    object.transform().SetPosition({5, 0, 5});
    auto* pointer = object.GetComponent<SpellPointer>();
    ASSERT_NE(pointer, nullptr);
    ASSERT_NE(pointer->projector, nullptr);
    const Engine::Transform& lens = pointer->projector->transform();
    EXPECT_NEAR(lens.position().y, SpellPrefabs::kPointerHeight, 1e-4f);
    // Forward is a unit vector, so a y of -1 leaves nothing for x and z: the lens looks straight
    // down.
    EXPECT_NEAR(lens.forward().y, -1.0f, 1e-4f);
    EXPECT_EQ(pointer->projector->material().GetTexture("_ShadowTex"), "SpellMarkerRing");
}

TEST_F(SpellPrefabsTest, RegisteringAgainLeavesTheTemplatesAsTheyAre) {
    // Remembered before the second registration. The same address afterwards shows the template
    // was neither rebuilt nor replaced, which keeps pointers held by other templates valid.
    const Engine::Prefab* volley = Engine::PrefabRegistry::Find(SpellPrefabs::kVolley);
    Engine::LogCapture log;
    RegisterSpellPrefabs();
    EXPECT_EQ(Engine::PrefabRegistry::Find(SpellPrefabs::kVolley), volley);
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace Torvane::Content
