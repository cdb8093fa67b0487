#pragma once

#include "data/unit_config_of.h"
#include "units/unit.h"

// The unit kinds that add nothing to the base unit: each exists so that every kind and level
// has its own class, its own configuration and its own queue in the pool.

namespace Torvane {

class KnightLevel1 final : public Unit {};
class KnightLevel2 final : public Unit {};
class KnightLevel3 final : public Unit {};
class KnightLevel4 final : public Unit {};
class KnightLevel5 final : public Unit {};
class GryphonLevel1 final : public Unit {};
class GryphonLevel2 final : public Unit {};
class GryphonLevel3 final : public Unit {};
class GryphonLvl3 final : public Unit {};
class GhostLevel1 final : public Unit {};
class GhostLevel2 final : public Unit {};
class GhostLevel3 final : public Unit {};
class SkeletonLvl1 final : public Unit {};
class SkeletonLvl2 final : public Unit {};
class SkeletonLvl3 final : public Unit {};
class SkeletonKing final : public Unit {};
class Skeleton final : public Unit {};  // no configuration of its own

}  // namespace Torvane

namespace Torvane::Units {

class AxeGirl1 final : public Unit {};  // the axe thrower's skill makes the difference
class AxeGirl2 final : public Unit {};
class AxeGirl3 final : public Unit {};

}  // namespace Torvane::Units

namespace Torvane::Config {

class KnightLevel1Config : public UnitConfigOf<KnightLevel1> {};
class KnightLevel2Config : public UnitConfigOf<KnightLevel2> {};
class KnightLevel3Config : public UnitConfigOf<KnightLevel3> {};
class KnightLevel4Config : public UnitConfigOf<KnightLevel4> {};
class KnightLevel5Config : public UnitConfigOf<KnightLevel5> {};
class GryphonLevel1Config : public UnitConfigOf<GryphonLevel1> {};
class GryphonLevel2Config : public UnitConfigOf<GryphonLevel2> {};
class GryphonLevel3Config : public UnitConfigOf<GryphonLevel3> {};
class GhostLevel1Config : public UnitConfigOf<GhostLevel1> {};
class GhostLevel2Config : public UnitConfigOf<GhostLevel2> {};
class GhostLevel3Config : public UnitConfigOf<GhostLevel3> {};
class SkeletonLvl1Config : public UnitConfigOf<SkeletonLvl1> {};
class SkeletonLvl2Config : public UnitConfigOf<SkeletonLvl2> {};
class SkeletonLvl3Config : public UnitConfigOf<SkeletonLvl3> {};
class SkeletonKingConfig : public UnitConfigOf<SkeletonKing> {};
class AxeGirl1Config : public UnitConfigOf<Units::AxeGirl1> {};
class AxeGirl2Config : public UnitConfigOf<Units::AxeGirl2> {};
class AxeGirl3Config : public UnitConfigOf<Units::AxeGirl3> {};

}  // namespace Torvane::Config

namespace Torvane {

class GryphonLvl3Config : public Config::UnitConfigOf<GryphonLvl3> {};

}  // namespace Torvane
