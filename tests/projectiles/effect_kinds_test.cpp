/*
 * Loads the real asset directory into a database and checks that effect configs build the expected
 * C++ classes, and that finished effects return to a pool kept for their own class. A test finds a
 * config by name, registers a prefab with the wanted component under the template name that config
 * holds, and then calls CreateAs; the prefab has to be registered first. The pool tests start
 * effects, step frames until they run out, and look at what the pool counts and hands out next.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "core/pool.h"
#include "data/asset_kinds.h"
#include "data/config_factory_fixture.h"
#include "engine/storage/asset_database.h"
#include "engine/core/world.h"
#include "match/game_assets.h"
#include "projectiles/effect_kinds.h"
#include "projectiles/fallen_soul_effect_lvl2.h"
#include "projectiles/fallen_soul_effect_lvl3.h"
#include "projectiles/hammer_effect_lvl2.h"
#include "projectiles/hammer_effect_lvl3.h"
#include "projectiles/instant_death_effect.h"
#include "projectiles/reaper_crit_effect.h"
#include "projectiles/unit_defense_effect.h"
#include "projectiles/vampirism_effect.h"
#include "support/paths.h"

using namespace Torvane;

namespace {

class EffectKindsTest : public Testing::ConfigFactoryFixture {
protected:
    void SetUp() override {
        ConfigFactoryFixture::SetUp();
        // Both registrations come before Load, so the database knows the kinds when it reads the
        // asset files.
        RegisterGameAssetKinds(db);
        RegisterEffectKinds(db);
        // The message is built only when Load fails, so an empty fault list is not indexed on
        // success. A fatal failure here also keeps the test body from running.
        ASSERT_TRUE(db.Load(Testing::SourceDir() / "assets")) << db.faults().at(0).ToString();
    }

    // Templated configs name their prefab in templatePrefab and the others in baseTemplate, so the
    // cast decides which field gives the name to register.
    static std::string TemplateOf(const EffectConfig& config) {
        if (auto* templated = dynamic_cast<const TemplatedEffectConfig*>(&config)) return templated->templatePrefab;
        return config.baseTemplate;
    }

    template <class TEffect>
    void ExpectCreates(const char* asset) {
        // A failed ASSERT returns from this helper alone, so the next asset is still tried; the
        // trace tells which one failed.
        SCOPED_TRACE(asset);
        auto* config = db.Find<EffectConfig>(asset);
        ASSERT_NE(config, nullptr);
        RegisterPrefabWith<TEffect>(TemplateOf(*config));
        auto* effect = config->CreateAs<TEffect>();
        ASSERT_NE(effect, nullptr);
        // typeid of the dereferenced pointer gives the dynamic type, so an object of a class
        // derived from TEffect fails here too.
        EXPECT_EQ(typeid(*effect), typeid(TEffect));
        EXPECT_EQ(effect->Config(), config);
        EXPECT_FLOAT_EQ(effect->Duration(), config->Duration());
    }

    Engine::AssetDatabase db;
};

}  // namespace

TEST_F(EffectKindsTest, EveryShippedEffectCreatesItsOwnClass) {
    ExpectCreates<VampirismEffect>("VampirismEffect");
    ExpectCreates<InstantDeathEffect>("InstantDeathEffect");
    ExpectCreates<ReaperCritEffect>("ReaperCritEffect");
    ExpectCreates<Effects::UnitDefenseEffect>("UnitDefenseEffect");
    ExpectCreates<FallenSoulEffect>("FallenSoulEffect1");
    ExpectCreates<FallenSoulEffectLvl2>("FallenSoulEffect2");
    ExpectCreates<FallenSoulEffectLvl3>("FallenSoulEffect3");
    ExpectCreates<HammerEffectLvl1>("HammerEffect1");
    ExpectCreates<HammerEffectLvl2>("HammerEffect2");
    ExpectCreates<HammerEffectLvl3>("HammerEffect3");
}

TEST_F(EffectKindsTest, EveryEffectKindIsBound) {
    for (const auto* kinds : {&Data::TemplatedEffectConfigKinds(), &Data::GenericEffectConfigKinds()}) {
        for (std::string_view kind : *kinds) {
            bool found = false;
            for (const auto& asset : db.assets()) {
                if (asset->assetKind() != kind) continue;
                found = true;
                // An asset whose exact type is one of the two general config classes means its
                // kind has no class of its own.
                EXPECT_NE(typeid(*asset), typeid(EffectConfig)) << kind;
                EXPECT_NE(typeid(*asset), typeid(TemplatedEffectConfig)) << kind;
            }
            // Without this check a kind with no asset would pass, as the inner loop would compare
            // nothing.
            EXPECT_TRUE(found) << kind;
        }
    }
}

TEST_F(EffectKindsTest, TwoEffectsEndingInTheSameFrameAreTwoPoolEntriesHandedOutOnce) {
    auto* config = db.Find<EffectConfig>("HammerEffect1");
    ASSERT_NE(config, nullptr);
    RegisterPrefabWith<HammerEffectLvl1>(config->baseTemplate);
    auto* a = config->CreateAs<HammerEffectLvl1>();
    auto* b = config->CreateAs<HammerEffectLvl1>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    a->StartEffect();
    b->StartEffect();
    // Frames at 60 a second, with 2 extra for the truncated fraction and the ending itself: a
    // duration of 1.5 s gives 92.
    Step(static_cast<int>(config->Duration() * 60) + 2);
    ASSERT_EQ(Core::Pool::I().CountOf<HammerEffectLvl1>(), 2u);
    auto* first = config->CreateAs<HammerEffectLvl1>();
    auto* second = config->CreateAs<HammerEffectLvl1>();
    auto* third = config->CreateAs<HammerEffectLvl1>();
    // The entries come back in the order a, b. Had a been stored twice, second would equal a; with
    // both taken, third has to be a new object.
    EXPECT_EQ(first, a);
    EXPECT_EQ(second, b);
    EXPECT_NE(third, a);
    EXPECT_NE(third, b);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
}

TEST_F(EffectKindsTest, LevelsOfAFamilyKeepSeparatePools) {
    auto* level1 = db.Find<EffectConfig>("FallenSoulEffect1");
    auto* level2 = db.Find<EffectConfig>("FallenSoulEffect2");
    RegisterPrefabWith<FallenSoulEffect>(level1->baseTemplate);
    RegisterPrefabWith<FallenSoulEffectLvl2>(level2->baseTemplate);
    auto* soul = level1->CreateAs<FallenSoulEffect>();
    // A zero duration lets the effect end within the single step below.
    soul->SetDuration(0);
    soul->StartEffect();
    Step();
    EXPECT_EQ(Core::Pool::I().CountOf<FallenSoulEffect>(), 1u);
    auto* other = level2->CreateAs<FallenSoulEffectLvl2>();
    // The cast to the base class makes the pointers comparable. The pooled level 1 object must not
    // be served as a level 2 effect.
    EXPECT_NE(static_cast<FallenSoulEffect*>(other), soul);
}
