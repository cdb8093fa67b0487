/*
 * Runs the registration step of each content group in one call: projectiles and effects first,
 * then units, buildings and spells, with the battle HUD templates last.
 */
#include "content/battle_prefabs.h"

#include "content/battle_hud_prefab.h"
#include "content/building_prefabs.h"
#include "content/effect_prefabs.h"
#include "content/projectile_prefabs.h"
#include "content/spell_prefabs.h"
#include "content/unit_prefabs.h"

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
