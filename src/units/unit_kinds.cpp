/*
 * Links configuration kind names to C++ configuration classes in one flat run of calls on the
 * given database. Each string repeats its class name without the namespace, and the template
 * argument picks the class bound to it. The calls pass nothing to one another, and a new kind
 * needs its own line here.
 */
#include "units/unit_kinds.h"

#include "data/asset_kinds.h"
#include "units/angel.h"
#include "units/angel_level2.h"
#include "units/angel_level3.h"
#include "units/ballista_lvl1.h"
#include "units/death_level1.h"
#include "units/death_level2.h"
#include "units/fallen_soul1.h"
#include "units/fallen_soul2.h"
#include "units/fallen_soul3.h"
#include "units/plain_unit_kinds.h"

namespace Torvane {

void RegisterUnitKinds(Engine::AssetDatabase& database) {
    using Data::BindUnitConfig;
    // The compiler checks the class but not the text beside it: a misspelt string still builds and
    // binds the class under the wrong name.
    BindUnitConfig<Config::SkeletonLvl1Config>(database, "SkeletonLvl1Config");
    BindUnitConfig<Config::SkeletonLvl2Config>(database, "SkeletonLvl2Config");
    BindUnitConfig<Config::SkeletonLvl3Config>(database, "SkeletonLvl3Config");
    BindUnitConfig<Config::SkeletonKingConfig>(database, "SkeletonKingConfig");
    BindUnitConfig<Config::GryphonLevel1Config>(database, "GryphonLevel1Config");
    BindUnitConfig<Config::GryphonLevel2Config>(database, "GryphonLevel2Config");
    BindUnitConfig<Config::GryphonLevel3Config>(database, "GryphonLevel3Config");
    // A separate kind from GryphonLevel3Config above, despite the similar name. Both strings are
    // bound, each to its own class, so neither line can stand in for the other.
    BindUnitConfig<GryphonLvl3Config>(database, "GryphonLvl3Config");
    BindUnitConfig<Config::KnightLevel1Config>(database, "KnightLevel1Config");
    BindUnitConfig<Config::KnightLevel2Config>(database, "KnightLevel2Config");
    BindUnitConfig<Config::KnightLevel3Config>(database, "KnightLevel3Config");
    BindUnitConfig<Config::KnightLevel4Config>(database, "KnightLevel4Config");
    BindUnitConfig<Config::KnightLevel5Config>(database, "KnightLevel5Config");
    BindUnitConfig<Config::Ballista1Config>(database, "Ballista1Config");
    BindUnitConfig<Config::AngelConfig>(database, "AngelConfig");
    // The second angel is bound under the Lvl spelling only, while the third uses Level; data that
    // names the kind has to match the string exactly.
    BindUnitConfig<AngelLvl2Config>(database, "AngelLvl2Config");
    BindUnitConfig<Config::AngelLevel3Config>(database, "AngelLevel3Config");
    BindUnitConfig<Config::DeathLevel1Config>(database, "DeathLevel1Config");
    BindUnitConfig<Config::DeathLevel2Config>(database, "DeathLevel2Config");
    BindUnitConfig<Config::GhostLevel1Config>(database, "GhostLevel1Config");
    BindUnitConfig<Config::GhostLevel2Config>(database, "GhostLevel2Config");
    BindUnitConfig<Config::GhostLevel3Config>(database, "GhostLevel3Config");
    BindUnitConfig<Config::AxeGirl1Config>(database, "AxeGirl1Config");
    BindUnitConfig<Config::AxeGirl2Config>(database, "AxeGirl2Config");
    BindUnitConfig<Config::AxeGirl3Config>(database, "AxeGirl3Config");
    BindUnitConfig<Config::FallenSoul1Config>(database, "FallenSoul1Config");
    BindUnitConfig<Config::FallenSoul2Config>(database, "FallenSoul2Config");
    BindUnitConfig<Config::FallenSoul3Config>(database, "FallenSoul3Config");
}

}  // namespace Torvane
