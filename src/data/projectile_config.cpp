/*
 * Base-class fallback of the projectile factory, plus the reader that fills a configuration's
 * template name and flight numbers from its asset record.
 */
#include "data/projectile_config.h"

#include "engine/core/debug.h"

namespace Torvane {

IConfigurableProjectile* ProjectileConfig::Create() {
    Engine::Debug::LogError("{}: no projectile class is bound to kind \"{}\", so it cannot create projectiles",
                            Config::DescribeAsset(*this), assetKind());
    // CreateAs passes this null through its dynamic_cast, so its callers have to handle null too.
    return nullptr;
}

void ReadAssetRecord(Engine::AssetReader& reader, ProjectileConfig& config) {
    reader.Required("template", config.templatePrefab);
    reader.Required("speed", config.speed);
    reader.Required("hitDistance", config.hitDistance);
    reader.Required("destroyDelay", config.destroyDelay);
}

}  // namespace Torvane
