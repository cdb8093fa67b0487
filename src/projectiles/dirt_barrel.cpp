/*
 * When the building is destroyed, spawns the dirt area at the barrel's position and sets it up
 * from the current level: target side, lifetime and slowdown. From then on the area runs and
 * removes itself.
 */
#include "projectiles/dirt_barrel.h"

#include "buildings/building.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "projectiles/area_affector.h"
#include "data/stat_modifier.h"

namespace Torvane::Buildings {

void DirtBarrel::Start() { SubscribeToBuilding(); }

void DirtBarrel::OnBuildingDestroyed() {
    if (dirtTemplate.empty()) {
        Engine::Debug::LogError("DirtBarrel '{}': the field dirtTemplate is not set; no dirt", gameObject().name);
        return;
    }
    Engine::GameObject& dirt =
        Engine::World::Instantiate(dirtTemplate, transform().position(), Engine::Quaternion::identity());
    auto* area = dirt.GetComponent<Affectors::AreaAffector>();
    if (!area) {
        Engine::Debug::LogError("DirtBarrel '{}': dirtTemplate '{}' has no AreaAffector", gameObject().name,
                                dirtTemplate.name());
        // An area would end its own object; without one it is removed here.
        Engine::World::Destroy(dirt);
        return;
    }
    const Config::BuildingLevelConfig& level = building->CurrentLevelConfig().Config;
    area->TargetTeam = Torvane::Team::Team2;
    area->SetDuration(static_cast<float>(level.Delay));
    // The minus sign turns the increase into a slowdown: a level Damage of 2 gives a Speed
    // modifier of -2.
    area->SetStatModifier(StatModifier(Data::StatType::Speed, ModifierType::Increase, -level.Damage));
}

}  // namespace Torvane::Buildings
