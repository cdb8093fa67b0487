/*
 * Holds three references to effect configurations and hands them out as plain pointers.
 * ReadAssetRecord takes the references from the record and Link resolves them through the linker,
 * so use the accessors after linking.
 */
#pragma once

#include "data/effect_config.h"
#include "engine/storage/asset_database.h"

namespace Torvane {

/// The match's effect set that attack skills use.
class EffectsConfig : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "EffectsConfig";

    Engine::AssetRef<EffectConfig> vampirism;
    Engine::AssetRef<EffectConfig> instantDeath;
    Engine::AssetRef<EffectConfig> reaperCrit;

    EffectConfig* Vampirism() const { return vampirism.get(); }
    EffectConfig* InstantDeath() const { return instantDeath.get(); }
    EffectConfig* ReaperCrit() const { return reaperCrit.get(); }

    // Each name repeats the key that ReadAssetRecord reads for that field; rename both together.
    void Link(Engine::AssetLinker& linker) override {
        linker.Resolve("vampirism", vampirism);
        linker.Resolve("instantDeath", instantDeath);
        linker.Resolve("reaperCrit", reaperCrit);
    }
};

inline void ReadAssetRecord(Engine::AssetReader& reader, EffectsConfig& config) {
    reader.Required("vampirism", config.vampirism);
    reader.Required("instantDeath", config.instantDeath);
    reader.Required("reaperCrit", config.reaperCrit);
}

}  // namespace Torvane
