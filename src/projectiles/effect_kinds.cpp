/*
 * Registers effect configuration classes with the asset database, one BindEffectConfig call per
 * class, each pairing the class with the name it is bound under. A new effect configuration of
 * this sort needs its header included above and its own line in RegisterEffectKinds.
 */
#include "projectiles/effect_kinds.h"

#include "data/asset_kinds.h"
#include "projectiles/fallen_soul_effect.h"
#include "projectiles/fallen_soul_effect_lvl2.h"
#include "projectiles/fallen_soul_effect_lvl3.h"
#include "projectiles/hammer_effect_lvl1.h"
#include "projectiles/hammer_effect_lvl2.h"
#include "projectiles/hammer_effect_lvl3.h"
#include "projectiles/instant_death_effect.h"
#include "projectiles/reaper_crit_effect.h"
#include "projectiles/unit_defense_effect.h"
#include "projectiles/vampirism_effect.h"

namespace Torvane {

void RegisterEffectKinds(Engine::AssetDatabase& database) {
    using Data::BindEffectConfig;
    BindEffectConfig<VampirismEffectConfig>(database, "VampirismEffectConfig");
    BindEffectConfig<InstantDeathConfig>(database, "InstantDeathConfig");
    BindEffectConfig<ReaperCritEffectConfig>(database, "ReaperCritEffectConfig");
    // The name is a separate string, so renaming a class leaves the bound name as it was.
    BindEffectConfig<Config::UnitDefensEffectConfig>(database, "UnitDefensEffectConfig");
    BindEffectConfig<FallenSoulEffectConfig1>(database, "FallenSoulEffectConfig1");
    BindEffectConfig<FallenSoulEffectConfig2>(database, "FallenSoulEffectConfig2");
    BindEffectConfig<FallenSoulEffectConfig3>(database, "FallenSoulEffectConfig3");
    // The first hammer level has no suffix, while the first fallen soul level ends in 1, so a name
    // cannot be built from the level number alone.
    BindEffectConfig<HammerEffectConfig>(database, "HammerEffectConfig");
    BindEffectConfig<HammerEffectConfigLvl2>(database, "HammerEffectConfigLvl2");
    BindEffectConfig<HammerEffectConfigLvl3>(database, "HammerEffectConfigLvl3");
}

}  // namespace Torvane
