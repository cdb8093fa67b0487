#include "content/prefabs/battle_prefabs.h"

#include "content/prefabs/battle_hud_prefab.h"
#include "content/prefabs/building_prefabs.h"
#include "content/prefabs/effect_prefabs.h"
#include "content/prefabs/projectile_prefabs.h"
#include "content/prefabs/spell_prefabs.h"
#include "content/prefabs/unit_prefabs.h"

namespace Torvane::Content {

void RegisterBattlePrefabs() {
    ProjectilePrefabs::Register();
    EffectPrefabs::Register();
    UnitPrefabs::Register();
    BuildingPrefabs::Register();
    SpellPrefabs::Register();
    RegisterBattleHudPrefabs();
}

}  // namespace Torvane::Content
