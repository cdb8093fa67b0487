/*
 * Ties fourteen projectile configuration classes to their kind names in the asset database, one
 * binding call each. A new projectile configuration needs its header included above and a line of
 * its own here.
 */
#include "projectiles/projectile_kinds.h"

#include "data/asset_kinds.h"
#include "projectiles/arrow_projectile.h"
#include "units/axe_projectile.h"
#include "projectiles/ballista_arrow_projectile.h"
#include "projectiles/cannon_ball.h"
#include "projectiles/electric_ball.h"
#include "projectiles/fire_ball.h"
#include "projectiles/mage_sphere.h"
#include "projectiles/meteor_projectile.h"
#include "projectiles/normal_splesh.h"
#include "projectiles/rocket_lvl1.h"
#include "projectiles/rocket_lvl2.h"
#include "projectiles/rocket_lvl3.h"

namespace Torvane {

void RegisterProjectileKinds(Engine::AssetDatabase& database) {
    using Data::BindProjectileConfig;
    // The kind name is a plain string that the compiler does not compare with the class, so a
    // misspelling still builds.
    BindProjectileConfig<ArrowConfig>(database, "ArrowConfig");
    BindProjectileConfig<BallistaArrowProjectileConfig>(database, "BallistaArrowProjectileConfig");
    BindProjectileConfig<CannonBallConfig>(database, "CannonBallConfig");
    BindProjectileConfig<ElectricBallConfig>(database, "ElectricBallConfig");
    BindProjectileConfig<FireBallConfig>(database, "FireBallConfig");
    BindProjectileConfig<MageSphereConfig>(database, "MageSphereConfig");
    BindProjectileConfig<MeteorProjectileConfig>(database, "MeteorProjectileConfig");
    BindProjectileConfig<NormalSpleshConfig>(database, "NormalSpleshConfig");
    // The axe configurations live in the Config namespace, but their kind names leave it out.
    BindProjectileConfig<Config::Axe1Config>(database, "Axe1Config");
    BindProjectileConfig<Config::Axe2Config>(database, "Axe2Config");
    BindProjectileConfig<Config::Axe3Config>(database, "Axe3Config");
    // Each rocket level needs its own binding because its configuration names a different class:
    // RocketConfigLvl2 is tied to RocketLvl2, which inherits its hit behaviour from RocketLvl1.
    BindProjectileConfig<RocketConfigLvl1>(database, "RocketConfigLvl1");
    BindProjectileConfig<RocketConfigLvl2>(database, "RocketConfigLvl2");
    BindProjectileConfig<RocketConfigLvl3>(database, "RocketConfigLvl3");
}

}  // namespace Torvane
