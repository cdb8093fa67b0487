/*
 * Brings a unit already in the scene into the match: Start takes the Unit on its own object, finds
 * the first configuration of unitType, initialises the unit and publishes its spawn.
 */
#include "units/pre_placed_unit.h"

#include "core/events_bus/event_bus_controller.h"
#include "core/events_bus/events/unit_spawned_event.h"
#include "data/base_unit_config.h"
#include "data/i_game_context.h"
#include "engine/core/debug.h"
#include "engine/storage/xml_serializer.h"
#include "units/unit.h"

namespace Torvane {

void PrePlacedUnit::Start() {
    unit = GetComponent<Unit>();
    if (!unit) {
        Engine::Debug::LogError("PrePlacedUnit on \"{}\": no unit on the object", gameObject().name);
        return;
    }
    const Config::BaseUnitConfig* config = nullptr;
    // Without a current context config stays null, which ends in the same error as an unmatched
    // type.
    if (const IGameContext* context = IGameContext::Current())
        for (const Config::BaseUnitConfig* candidate : context->UnitsConfig())
            if (candidate && candidate->UnitType() == unitType) {
                config = candidate;
                break;
            }
    if (!config) {
        // Without a configuration the unit cannot be initialised; it stays out of the match.
        Engine::Debug::LogError("PrePlacedUnit on \"{}\": the game context has no unit configuration of type {}",
                                gameObject().name, Engine::XmlSerializer::EnumName(unitType).value_or("?"));
        return;
    }
    unit->Init(*config, team, 1);
    // Published after Init, so subscribers receive a unit that has already been given its
    // configuration and team.
    Core::EventsBus::EventBusController::I().Bus().Publish(Core::EventsBus::Events::UnitSpawnedEvent(*unit));
}

}  // namespace Torvane
