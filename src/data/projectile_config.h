#pragma once

#include <string>
#include <type_traits>

#include "core/pool.h"
#include "data/template_factory.h"
#include "engine/storage/asset_database.h"
#include "engine/core/component.h"

namespace Torvane {

class ProjectileConfig;

/// What a projectile configuration's factory calls to give a projectile its parameters
/// (speed, hit distance, destroy delay). The projectile class implements it.
class IConfigurableProjectile {
public:
    virtual ~IConfigurableProjectile() = default;
    virtual void Init(const ProjectileConfig& config) = 0;
};

/// When a factory gives a pooled object the parameters of the configuration that takes it.
enum class SetUp {
    Always,   // new or reused: parameters set, object activated
    NewOnly,  // new: parameters set, as active as its template; reused: only activated
};

/// A projectile: template and flight numbers. The factory subclass is ProjectileConfigOf.
class ProjectileConfig : public Engine::Asset {
public:
    static constexpr std::string_view kAssetTypeName = "ProjectileConfig";

    std::string templatePrefab;  // "template": prefab name, "Projectile/Arrow"
    float speed = 0;
    float hitDistance = 0;
    float destroyDelay = 0;

    float Speed() const { return speed; }
    float HitDistance() const { return hitDistance; }
    float DestroyDelay() const { return destroyDelay; }

    /// A projectile of the configuration's class; this base class has none and answers null
    /// after logging an error: bind the kind to its ProjectileConfigOf subclass.
    virtual IConfigurableProjectile* Create();
    template <class TProjectile>
    TProjectile* CreateAs() {
        return dynamic_cast<TProjectile*>(Create());
    }
};

void ReadAssetRecord(Engine::AssetReader& reader, ProjectileConfig& config);

/// The pooled factory shared by projectiles and effects: a waiting T from the pool, else one
/// from the template (which must make a T). `setUp` says when `init` runs; a reused object is
/// always activated, a new one only under SetUp::Always.
template <class T, class Init>
T* CreatePooled(const std::string& templatePrefab, const Engine::Asset& owner, SetUp setUp, Init init) {
    static_assert(std::is_base_of_v<Engine::Component, T>, "a pooled class must be a scene component");
    if (T* reused = Core::Pool::I().Get<T>()) {
        if (setUp == SetUp::Always) init(*reused);
        reused->gameObject().SetActive(true);
        return reused;
    }
    T* created = Config::InstantiateTemplate<T>(templatePrefab, Config::DescribeAsset(owner));
    if (!created) return nullptr;
    init(*created);
    if (setUp == SetUp::Always) created->gameObject().SetActive(true);
    return created;
}

/// A projectile configuration that creates and pools TProjectile. The projectile tasks declare
/// one per class of the table: `class ArrowConfig : public ProjectileConfigOf<ArrowProjectile,
/// SetUp::NewOnly> {};`. The rocket family derives its level 2 and 3 from level 1's class and
/// names its own projectile class the same way.
template <class TProjectile, SetUp kSetUp>
class ProjectileConfigOf : public ProjectileConfig {
public:
    static_assert(std::is_base_of_v<IConfigurableProjectile, TProjectile>,
                  "a projectile class must implement IConfigurableProjectile");

    IConfigurableProjectile* Create() override {
        return CreatePooled<TProjectile>(templatePrefab, *this, kSetUp,
                                         [this](TProjectile& projectile) { projectile.Init(*this); });
    }
};

}  // namespace Torvane
