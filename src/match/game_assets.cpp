/*
 * Owns the single asset database of the process and fills it. Load makes sure the asset kinds are
 * registered, reads the files under the root and then logs each fault the database collected.
 */
#include "match/game_assets.h"

#include "data/asset_kinds.h"
#include "engine/core/debug.h"
#include "engine/storage/json_record_loader.h"
#include "progression/warleaders_config.h"
#include "projectiles/effect_kinds.h"
#include "projectiles/projectile_kinds.h"
#include "progression/awards_view_config.h"
#include "units/unit_kinds.h"

namespace Torvane {

void RegisterGameAssetKinds(Engine::AssetDatabase& database) {
    Data::RegisterAssetKinds(database);
    RegisterUnitKinds(database);
    RegisterProjectileKinds(database);
    RegisterEffectKinds(database);
    database.RegisterKind("WarleadersConfig", Engine::MakeJsonRecordLoader<Warleaders::WarleadersConfig>());
    database.RegisterKind("AwardsViewConfig", Engine::MakeJsonRecordLoader<Awards::AwardsViewConfig>());
}

Engine::AssetDatabase& GameAssets::I() {
    static Engine::AssetDatabase database;
    return database;
}

bool GameAssets::Load(const std::filesystem::path& root) {
    Engine::AssetDatabase& database = I();
    // This one kind stands for the whole set, since RegisterGameAssetKinds registers them
    // together. Dropping or renaming it there without changing this test would register everything
    // again at each Load.
    if (!database.HasKind("WarleadersConfig")) RegisterGameAssetKinds(database);
    const bool ok = database.Load(root);
    for (const Engine::AssetFault& fault : database.faults()) Engine::Debug::LogError("asset: {}", fault.ToString());
    return ok;
}

}  // namespace Torvane
