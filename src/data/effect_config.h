#pragma once

#include <string>
#include <type_traits>

#include "data/projectile_config.h"
#include "engine/storage/asset_database.h"

namespace Torvane {

class EffectConfig;

/// What an effect configuration's factory calls to set an effect up: it keeps the
/// configuration and takes its duration. The visual effect class implements it.
class IConfigurableEffect {
public:
    virtual ~IConfigurableEffect() = default;
    virtual void Init(const EffectConfig& config) = 0;
};

/// A visual effect: duration and the base template. The generic families (fallen-soul and
/// hammer effects) create from baseTemplate; see EffectConfigOf.
class EffectConfig : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "EffectConfig";

    float duration = 0;        // seconds
    std::string baseTemplate;  // prefab name, "Effect/FallenSoul1"

    float Duration() const { return duration; }

    /// An effect of the configuration's class; this base class has none and answers null
    /// after logging an error: bind the kind to its EffectConfigOf subclass.
    virtual IConfigurableEffect* Create();
    template <class TEffect>
    TEffect* CreateAs() {
        return dynamic_cast<TEffect*>(Create());
    }

protected:
    template <class TEffect>
    IConfigurableEffect* CreateFrom(const std::string& prefab) {
        static_assert(std::is_base_of_v<IConfigurableEffect, TEffect>,
                      "an effect class must implement IConfigurableEffect");
        return CreatePooled<TEffect>(prefab, *this, SetUp::NewOnly, [this](TEffect& effect) { effect.Init(*this); });
    }
};

/// An effect with a template of its own class (vampirism, instant death, reaper crit, unit
/// defence); it creates from `template`, not from baseTemplate.
class TemplatedEffectConfig : public EffectConfig {
public:
    static constexpr std::string_view kAssetTypeName = "TemplatedEffectConfig";

    std::string templatePrefab;  // "template": prefab name, "Effect/Vampirism"
};

void ReadAssetRecord(Engine::AssetReader& reader, EffectConfig& config);
void ReadAssetRecord(Engine::AssetReader& reader, TemplatedEffectConfig& config);

/// A generic-family effect configuration: creates TEffect from baseTemplate, new only. The
/// effect tasks declare `class FallenSoulEffectConfig1 : public EffectConfigOf<FallenSoulEffect>
/// {};` and so on.
template <class TEffect>
class EffectConfigOf : public EffectConfig {
public:
    IConfigurableEffect* Create() override { return CreateFrom<TEffect>(baseTemplate); }
};

/// An effect configuration with its own template: creates TEffect from `template`, new only.
/// `class VampirismEffectConfig : public TemplatedEffectConfigOf<VampirismEffect> {};`
template <class TEffect>
class TemplatedEffectConfigOf : public TemplatedEffectConfig {
public:
    IConfigurableEffect* Create() override { return CreateFrom<TEffect>(templatePrefab); }
};

}  // namespace Torvane
