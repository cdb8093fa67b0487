/*
 * Answers destroyed-building events from the shared bus with a destruction effect chosen by the
 * building's race. Start subscribes, OnBuildingDestroyed picks the effect class together with its
 * template index, and Show takes an instance from the pool or builds one from the template, then
 * hands it the building's transform through Init.
 */
#include "projectiles/effects_manager.h"

#include "buildings/building.h"
#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/building_destroyed_event.h"
#include "core/pool.h"
#include "data/base_building_config.h"
#include "data/destroy_effects_config.h"
#include "data/template_factory.h"
#include "engine/core/debug.h"
#include "units/aliance_destroy_effect.h"
#include "units/undead_destroy_effect.h"

namespace Torvane {

using Core::EventsBus::EventBusController;

void EffectsManager::Start() {
    EventBusController::I().Bus().Subscribe<BuildingDestroyedEvent>(
        Engine::Delegate(this, &EffectsManager::OnBuildingDestroyed));
    subscribed = true;
}

void EffectsManager::OnDestroy() {
    // An object destroyed before its Start ran has no subscription to undo.
    if (!subscribed) return;
    EventBusController::I().Bus().Unsubscribe<BuildingDestroyedEvent>(
        Engine::Delegate(this, &EffectsManager::OnBuildingDestroyed));
}

void EffectsManager::OnBuildingDestroyed(const BuildingDestroyedEvent& destroyed) {
    Building* building = destroyed.building;
    if (!building || !building->Config()) return;
    switch (building->Config()->Race()) {
        // The index must match the template order in effectsConfig, because nothing ties the
        // effect class to its template.
        case Race::Kingdom: Show<AlianceDestroyEffect>(0, building->transform()); break;
        case Race::Immortals: Show<UndeadDestroyEffect>(1, building->transform()); break;
        default: break;
    }
}

template <class TEffect>
void EffectsManager::Show(std::size_t templateIndex, Engine::Transform& at) {
    TEffect* effect = Core::Pool::I().Get<TEffect>();
    if (!effect) {
        // Only a pool miss needs the configuration. With a single template, index 1 gives 1 <= 1
        // and is logged instead of read past the end.
        if (!effectsConfig || effectsConfig->DestroyEffects().size() <= templateIndex) {
            Engine::Debug::LogError("EffectsManager \"{}\": effectsConfig has no destruction template {}", name(),
                                    templateIndex);
            return;
        }
        effect = Config::InstantiateTemplate<TEffect>(effectsConfig->DestroyEffects()[templateIndex],
                                                     "EffectsManager effectsConfig");
    }
    if (effect) effect->Init(at);
}

}  // namespace Torvane
