/*
 * Reads the two kinds of effect record and gives the base configuration a factory that only logs
 * and returns null.
 */
#include "data/effect_config.h"

#include "engine/core/debug.h"

namespace Torvane {

IConfigurableEffect* EffectConfig::Create() {
    Engine::Debug::LogError("{}: no effect class is bound to kind \"{}\", so it cannot create effects",
                            Config::DescribeAsset(*this), assetKind());
    return nullptr;
}

void ReadAssetRecord(Engine::AssetReader& reader, EffectConfig& config) {
    reader.Required("duration", config.duration);
    reader.Required("baseTemplate", config.baseTemplate);
}

void ReadAssetRecord(Engine::AssetReader& reader, TemplatedEffectConfig& config) {
    reader.Required("duration", config.duration);
    // Optional here because these effects are created from templatePrefab, so the record can leave
    // baseTemplate out.
    reader.Optional("baseTemplate", config.baseTemplate);
    reader.Required("template", config.templatePrefab);
}

}  // namespace Torvane
