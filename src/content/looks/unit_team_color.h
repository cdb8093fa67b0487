#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "data/team.h"

namespace Torvane {
class Unit;
}

namespace Torvane::Engine {
class GameObject;
class Renderer;
}  // namespace Torvane::Engine

namespace Torvane::Content {

/// Paints a unit in its side's colour each time the unit raises OnInit (a pooled unit may
/// change sides between lives). Every renderer below `paint` (the component's own object
/// when none is set) is tinted through "_Color"; the body, the shadow and everything else
/// outside it keep their colours.
class UnitTeamColor : public Engine::Behaviour {
public:
    static constexpr Engine::Color kTeam1Color{0.15f, 0.35f, 1.0f, 1.0f};  // blue, west
    static constexpr Engine::Color kTeam2Color{1.0f, 0.2f, 0.12f, 1.0f};   // red, east

    static Engine::Color ColorOf(Torvane::Team team) { return team == Torvane::Team::Team2 ? kTeam2Color : kTeam1Color; }

    Unit* unit = nullptr;               // editor: the unit of this object tree
    Engine::GameObject* paint = nullptr;  // editor: the team-coloured parts of the model

    void Awake() override;
    void OnDestroy() override;

    /// Tints every renderer below the object. Renderers that change their own material
    /// afterwards (the outline on pointer-over) keep the colour, as it is a property.
    void Apply(Torvane::Team team);

private:
    void OnUnitInit();
    std::vector<Engine::Renderer*> renderers;
    bool subscribed = false;
};

}  // namespace Torvane::Content
