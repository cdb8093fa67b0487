/*
 * Tints a unit's renderers whenever the unit raises OnInit. Awake gathers the renderers and
 * subscribes, OnUnitInit passes the current team to Apply, and OnDestroy undoes the subscription.
 */
#include "content/looks/unit_team_color.h"

#include "engine/core/delegate.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "units/unit.h"

namespace Torvane::Content {

void UnitTeamColor::Awake() {
    renderers = (paint ? *paint : gameObject()).GetComponentsInChildren<Engine::Renderer>(true);
    // The flag keeps a second Awake from subscribing twice and tells OnDestroy whether there is
    // anything to undo.
    if (unit && !subscribed) {
        unit->OnInit.Subscribe(Engine::Delegate<void()>(this, &UnitTeamColor::OnUnitInit));
        subscribed = true;
    }
}

void UnitTeamColor::OnDestroy() {
    if (unit && subscribed) unit->OnInit.Unsubscribe(Engine::Delegate<void()>(this, &UnitTeamColor::OnUnitInit));
    subscribed = false;
    // These are plain pointers that this component does not own, so they are only forgotten.
    renderers.clear();
}

void UnitTeamColor::Apply(Torvane::Team team) {
    // A unit set up before its tree woke (inside a scene builder) still gets its colour.
    if (renderers.empty()) renderers = (paint ? *paint : gameObject()).GetComponentsInChildren<Engine::Renderer>(true);
    const Engine::Color color = ColorOf(team);
    for (Engine::Renderer* renderer : renderers) renderer->material().SetColor(color);
}

void UnitTeamColor::OnUnitInit() {
    if (unit) Apply(unit->Team());
}

}  // namespace Torvane::Content
