#pragma once

#include "data/unit_type.h"
#include "engine/core/behaviour.h"
#include "data/team.h"

namespace Torvane {

class Unit;

/// A unit placed in the scene by hand: before its first frame it initialises itself with
/// the match's configuration of its unit type and announces itself.
class PrePlacedUnit : public Engine::Behaviour {
public:
    Torvane::Team team = Torvane::Team::Team1;                 // editor
    Data::UnitType unitType = Data::UnitType::Skeleton1;       // editor

    void Start() override;

private:
    Unit* unit = nullptr;
};

}  // namespace Torvane
