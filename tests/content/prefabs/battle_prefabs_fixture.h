#pragma once

#include <gtest/gtest.h>

#include "content/prefabs/battle_prefabs.h"
#include "engine/storage/asset_database.h"
#include "engine/core/prefab_registry.h"
#include "match/game_assets.h"
#include "projectiles/effect_kinds.h"
#include "projectiles/projectile_kinds.h"
#include "support/game_fixture.h"
#include "support/paths.h"
#include "units/unit_kinds.h"

namespace Torvane::Testing {

/// The shipped assets with every configuration kind bound to the class that creates its
/// objects, as the game runs them, and every battle template registered.
class BattlePrefabsFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Engine::AssetDatabase& assets = GameAssets::I();
        if (!assets.HasKind("WarleadersConfig")) RegisterGameAssetKinds(assets);
        RegisterUnitKinds(assets);
        RegisterProjectileKinds(assets);
        RegisterEffectKinds(assets);
        ASSERT_TRUE(GameAssets::Load(SourceDir() / "assets"));
        Engine::PrefabRegistry::Clear();
        Content::RegisterBattlePrefabs();
    }
    void TearDown() override {
        GameFixture::TearDown();
        Engine::PrefabRegistry::Clear();
    }
};

}  // namespace Torvane::Testing
