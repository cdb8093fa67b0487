/*
 * Makes a new building from the chosen configuration and answers its behaviour; a product that is
 * not a Building also gives null.
 */
#include "buildings/events/building_chosen_event.h"

#include "buildings/building.h"
#include "data/base_building_config.h"
#include "data/i_configurable_building.h"

namespace Torvane::Core::EventsBus::Events {

Torvane::BuildingBehavior* BuildingChosenEvent::GetBehavior() const {
    auto* building = dynamic_cast<Torvane::Building*>(buildingConfig->Create());
    return building ? building->Behavior() : nullptr;
}

}  // namespace Torvane::Core::EventsBus::Events
